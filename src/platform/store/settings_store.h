#pragma once
// The settings store: 32-bit integers by key, over SQLite.
//
// Writes between flushes are batched in one open transaction; flush() commits it with a
// full sync, so once flush() returns the values survive a crash or power loss, and a crash
// during a flush leaves either the old or the new values. A file that cannot be opened or
// read as a store (a file shorter than a store's header included) is renamed aside (never
// overwritten) with a warning, and the store starts empty. A healthy store this run cannot
// write to (read-only file or file system) is copied into memory and used, with one warning
// that progress will not be saved; it is never moved. A new store is built under another
// name and renamed into place, and a store another copy of the game holds busy is waited
// for, so copies starting at once on a new data directory share one healthy store. Destroying a
// store without flushing discards the unflushed writes, exactly as a crash would: only flush()
// makes anything durable.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tl {

class Log;

class SettingsStore {
public:
    // Opens or creates the store at `file` (its directory is created when missing).
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& file, Log& log);
    // A store that keeps nothing on disk; for tests and as the last resort when no file works.
    static std::unique_ptr<SettingsStore> inMemory(Log& log);

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A stored value that is not a 32-bit integer (the file was edited by hand) reads as
    // absent: getInt returns the fallback and hasKey is false.
    std::int32_t getInt(std::string_view key, std::int32_t fallback) const;
    bool hasKey(std::string_view key) const;
    void setInt(std::string_view key, std::int32_t value);
    void deleteAll();
    // Makes every write so far durable. Returns false (and logs a warning) when it could not.
    bool flush();

    const std::filesystem::path& file() const { return file_; }

private:
    struct Db;
    SettingsStore(std::unique_ptr<Db> db, std::filesystem::path file, Log& log);
    std::optional<std::int32_t> read(std::string_view key) const;
    void beginBatch();
    void noteWriteFailure(std::string_view what);

    // Null only when not even an in-memory database could be opened; every call is then a
    // no-op and reads return their fallback.
    std::unique_ptr<Db> db_;
    std::filesystem::path file_;
    Log& log_;
    // A write since the last flush failed, so the next flush cannot promise everything.
    bool writeFailed_ = false;
};

// $XDG_DATA_HOME/timberline, else $HOME/.local/share/timberline, else ./timberline-data.
std::filesystem::path defaultDataDir();
// The store's file name inside a data directory.
inline constexpr std::string_view kSettingsFileName = "settings.db";

}  // namespace tl
