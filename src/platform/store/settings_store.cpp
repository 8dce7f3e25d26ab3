#include "platform/store/settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <vector>

#include "platform/app/log.h"

namespace fs = std::filesystem;

namespace tl {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER)";
constexpr const char* kSelect = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteAll = "DELETE FROM settings";

// SQLite names its journals after the database file; a set-aside copy keeps them under the
// same suffixes so that it still opens with everything that was committed to it.
constexpr std::array<const char*, 3> kSideFileSuffixes = {"-wal", "-shm", "-journal"};

// Another process holding the lock for a long time, or a full disk, would make the game
// wait at start-up; a second is plenty for the short transactions this store makes.
constexpr int kBusyTimeoutMs = 1000;

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, CloseDb>;

struct FinalizeStmt {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

enum class Verdict { Usable, Damaged, Unavailable };

struct Attempt {
    DbHandle handle;
    Verdict verdict = Verdict::Usable;
    std::string reason;
};

// Errors that say nothing about the file itself: setting it aside would not help.
bool isTransient(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
        case SQLITE_FULL:
            return true;
        default:
            return false;
    }
}

std::string errorText(sqlite3* db, int rc) {
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

Attempt reject(Attempt attempt, Verdict verdict, std::string reason) {
    attempt.verdict = verdict;
    attempt.reason = std::move(reason);
    return attempt;
}

Attempt reject(Attempt attempt, int rc) {
    std::string reason = errorText(attempt.handle.get(), rc);
    return reject(std::move(attempt), isTransient(rc) ? Verdict::Unavailable : Verdict::Damaged,
                  std::move(reason));
}

int exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs `sql` to completion and keeps the first column of its first row.
int queryFirstText(sqlite3* db, const char* sql, std::string& first) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Stmt stmt(raw);
    if (rc != SQLITE_OK) return rc;
    first.clear();
    bool haveRow = false;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (!haveRow) {
            const unsigned char* text = sqlite3_column_text(raw, 0);
            if (text != nullptr) first = reinterpret_cast<const char*>(text);
            haveRow = true;
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool equalsIgnoringCase(const unsigned char* text, std::string_view expected) {
    if (text == nullptr) return false;
    const char* s = reinterpret_cast<const char*>(text);
    return std::strlen(s) == expected.size() &&
           sqlite3_strnicmp(s, expected.data(), static_cast<int>(expected.size())) == 0;
}

enum class Layout { Missing, Ours, Foreign };

// Accepts only the table this store creates; a settings table of any other shape belongs to
// something else and is not guessed at.
int readLayout(sqlite3* db, Layout& layout) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(settings)", -1, &raw, nullptr);
    Stmt stmt(raw);
    if (rc != SQLITE_OK) return rc;
    int columns = 0;
    bool haveKey = false;
    bool haveValue = false;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        ++columns;
        const unsigned char* name = sqlite3_column_text(raw, 1);
        const unsigned char* type = sqlite3_column_text(raw, 2);
        const int pk = sqlite3_column_int(raw, 5);
        haveKey |= equalsIgnoringCase(name, "key") && equalsIgnoringCase(type, "TEXT") && pk == 1;
        haveValue |=
            equalsIgnoringCase(name, "value") && equalsIgnoringCase(type, "INTEGER") && pk == 0;
    }
    if (rc != SQLITE_DONE) return rc;
    if (columns == 0) {
        layout = Layout::Missing;
    } else {
        layout = (columns == 2 && haveKey && haveValue) ? Layout::Ours : Layout::Foreign;
    }
    return SQLITE_OK;
}

// Opens `name` and makes sure it is a healthy store, creating the table in an empty file.
// Nothing is written to the file before it has passed its checks.
Attempt openAt(const std::string& name, bool onDisk) {
    Attempt attempt;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                             nullptr);
    attempt.handle.reset(raw);
    if (rc != SQLITE_OK) return reject(std::move(attempt), rc);

    // Closing the last connection of a WAL database checkpoints into the main file; a file
    // that fails its checks must be set aside exactly as it was found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    // SQLite silently opens a write-protected file read-only; such a store cannot be used.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        return reject(std::move(attempt), Verdict::Damaged, "the file is not writable");
    }
    std::string check;
    rc = queryFirstText(raw, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return reject(std::move(attempt), rc);
    if (check != "ok") {
        return reject(std::move(attempt), Verdict::Damaged, "integrity check failed: " + check);
    }
    Layout layout = Layout::Missing;
    rc = readLayout(raw, layout);
    if (rc != SQLITE_OK) return reject(std::move(attempt), rc);
    if (layout == Layout::Foreign) {
        return reject(std::move(attempt), Verdict::Damaged,
                      "it holds a settings table of an unknown layout");
    }

    if (onDisk) {
        // WAL with a full sync on every commit: a commit is durable when it returns, and a
        // crash in the middle of one leaves the previous commit intact. Where WAL is not
        // available (no shared memory on the file system) SQLite keeps its rollback journal,
        // which under FULL sync gives the same guarantees.
        std::string mode;
        rc = queryFirstText(raw, "PRAGMA journal_mode=WAL", mode);
        if (rc != SQLITE_OK) return reject(std::move(attempt), rc);
    }
    rc = exec(raw, "PRAGMA synchronous=FULL");
    if (rc != SQLITE_OK) return reject(std::move(attempt), rc);
    if (layout == Layout::Missing) {
        rc = exec(raw, kCreateTable);
        if (rc != SQLITE_OK) return reject(std::move(attempt), rc);
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return attempt;
}

bool pathTaken(const fs::path& path) {
    struct stat info;
    // Anything but a clear "no such file" counts as taken: never risk a name we cannot see.
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

fs::path withSuffix(const fs::path& path, const char* suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// Makes a rename or a creation in `dir` survive a power loss.
void syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Returns 0 or an errno value; EEXIST when `to` is taken.
int renameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    // The file system cannot rename without replacing; the name was free a moment ago.
    if (pathTaken(to)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves `file` and its journals to a name of their own beside it. On failure `error` says
// why; `aside` is set as soon as the main file has moved.
bool setAside(const fs::path& file, fs::path& aside, std::string& error) {
    const std::string stem = file.filename().string() + ".damaged-" + timestamp();
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const fs::path candidate =
            file.parent_path() / (attempt == 1 ? stem : stem + "-" + std::to_string(attempt));
        bool taken = pathTaken(candidate);
        for (const char* suffix : kSideFileSuffixes) {
            taken = taken || pathTaken(withSuffix(candidate, suffix));
        }
        if (taken) continue;
        const int err = renameNoReplace(file, candidate);
        if (err == EEXIST) continue;
        if (err != 0) {
            error = std::strerror(err);
            return false;
        }
        aside = candidate;
        for (const char* suffix : kSideFileSuffixes) {
            const fs::path side = withSuffix(file, suffix);
            if (!pathTaken(side)) continue;
            const int sideErr = renameNoReplace(side, withSuffix(candidate, suffix));
            if (sideErr != 0) {
                error = "could not move " + side.string() + ": " + std::strerror(sideErr);
                return false;
            }
        }
        syncDirectory(file.parent_path());
        return true;
    }
    error = "no free name beside it";
    return false;
}

// Like fs::create_directories, and also makes the new directories durable.
void createDirectories(const fs::path& dir, std::error_code& ec) {
    std::vector<fs::path> created;
    for (fs::path p = dir; !p.empty() && !pathTaken(p); p = p.parent_path()) {
        created.push_back(p);
        if (p == p.parent_path()) break;
    }
    fs::create_directories(dir, ec);
    if (ec) return;
    for (const fs::path& p : created) syncDirectory(p.parent_path());
}

}  // namespace

struct SettingsStore::Db {
    // Declared first so that it is closed after the statements are finalized.
    DbHandle handle;
    Stmt select;
    Stmt upsert;
    Stmt deleteAll;

    static std::unique_ptr<Db> prepare(DbHandle handle) {
        auto db = std::make_unique<Db>();
        db->handle = std::move(handle);
        if (!db->prepareOne(kSelect, db->select) || !db->prepareOne(kUpsert, db->upsert) ||
            !db->prepareOne(kDeleteAll, db->deleteAll)) {
            return nullptr;
        }
        return db;
    }

    bool prepareOne(const char* sql, Stmt& stmt) {
        sqlite3_stmt* raw = nullptr;
        const int rc =
            sqlite3_prepare_v3(handle.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        stmt.reset(raw);
        return rc == SQLITE_OK;
    }

    // Steps a statement that returns no rows and makes it ready for the next use.
    int run(sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
};

SettingsStore::SettingsStore(std::unique_ptr<Db> db, fs::path file, Log& log)
    : db_(std::move(db)), file_(std::move(file)), log_(log) {}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::inMemory(Log& log) {
    Attempt attempt = openAt(":memory:", false);
    std::unique_ptr<Db> db;
    if (attempt.verdict == Verdict::Usable) db = Db::prepare(std::move(attempt.handle));
    if (db == nullptr) log.warn("settings store: not even an in-memory store could be opened");
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(db), {}, log));
}

std::unique_ptr<SettingsStore> SettingsStore::open(const fs::path& file, Log& log) {
    const std::string name = file.string();
    // Every way of ending up without a file gives exactly one warning, then an in-memory store.
    auto inMemoryBecause = [&log, &name](const std::string& why) {
        log.warn("settings store " + name + ": " + why + "; progress will not be saved this run");
        return inMemory(log);
    };

    if (!file.parent_path().empty()) {
        std::error_code ec;
        createDirectories(file.parent_path(), ec);
        if (ec) {
            return inMemoryBecause("could not create its directory " + file.parent_path().string() +
                                   " (" + ec.message() + ")");
        }
    }

    auto usable = [&log, &file](Attempt& attempt) -> std::unique_ptr<SettingsStore> {
        std::unique_ptr<Db> db = Db::prepare(std::move(attempt.handle));
        if (db == nullptr) return nullptr;
        return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(db), file, log));
    };

    Attempt first = openAt(name, true);
    if (first.verdict == Verdict::Usable) {
        if (auto store = usable(first)) return store;
        return inMemoryBecause("could not prepare its statements");
    }
    first.handle.reset();  // the file must be closed before it can be moved
    if (first.verdict == Verdict::Unavailable) {
        return inMemoryBecause("cannot be used now (" + first.reason + ")");
    }
    if (!pathTaken(file)) {
        return inMemoryBecause("could not be created (" + first.reason + ")");
    }

    fs::path aside;
    std::string error;
    if (!setAside(file, aside, error)) {
        if (aside.empty()) {
            return inMemoryBecause("could not be read (" + first.reason +
                                   ") and could not be moved aside (" + error +
                                   "); it was left as it is");
        }
        return inMemoryBecause("could not be read (" + first.reason + "); moved it to " +
                               aside.string() + ", but " + error);
    }

    Attempt fresh = openAt(name, true);
    std::unique_ptr<SettingsStore> store;
    if (fresh.verdict == Verdict::Usable) store = usable(fresh);
    if (store == nullptr) {
        fresh.handle.reset();
        return inMemoryBecause("could not be read (" + first.reason + "); moved it to " +
                               aside.string() + ", but a new store could not be created (" +
                               fresh.reason + ")");
    }
    log.warn("settings store " + name + " could not be read (" + first.reason + "); moved it to " +
             aside.string() + " and started from an empty store");
    return store;
}

std::optional<std::int32_t> SettingsStore::read(std::string_view key) const {
    if (db_ == nullptr) return std::nullopt;
    sqlite3_stmt* stmt = db_->select.get();
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::optional<std::int32_t> result;
    // A failing read is treated like an absent key; the caller's fallback is the answer.
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(stmt, 0);
        if (value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max()) {
            result = static_cast<std::int32_t>(value);
        }
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return result;
}

std::int32_t SettingsStore::getInt(std::string_view key, std::int32_t fallback) const {
    return read(key).value_or(fallback);
}

bool SettingsStore::hasKey(std::string_view key) const {
    return read(key).has_value();
}

void SettingsStore::beginBatch() {
    // Autocommit mode is the truth about whether a batch is open: SQLite itself rolls a
    // transaction back after some errors (a full disk, for one).
    if (sqlite3_get_autocommit(db_->handle.get()) == 0) return;
    const int rc = exec(db_->handle.get(), "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) noteWriteFailure("could not begin a batch");
}

void SettingsStore::setInt(std::string_view key, std::int32_t value) {
    if (db_ == nullptr) return;
    beginBatch();
    sqlite3_stmt* stmt = db_->upsert.get();
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(stmt, 2, value);
    if (db_->run(stmt) != SQLITE_OK)
        noteWriteFailure("could not write \"" + std::string(key) + "\"");
}

void SettingsStore::deleteAll() {
    if (db_ == nullptr) return;
    beginBatch();
    if (db_->run(db_->deleteAll.get()) != SQLITE_OK) noteWriteFailure("could not delete the keys");
}

void SettingsStore::noteWriteFailure(std::string_view what) {
    // One warning per flush interval; a broken disk would otherwise repeat it for every key.
    if (!writeFailed_) {
        log_.warn("settings store " + file_.string() + ": " + std::string(what) + " (" +
                  sqlite3_errmsg(db_->handle.get()) + ")");
    }
    writeFailed_ = true;
}

bool SettingsStore::flush() {
    if (db_ == nullptr) return false;
    bool ok = !writeFailed_;
    writeFailed_ = false;
    sqlite3* handle = db_->handle.get();
    if (sqlite3_get_autocommit(handle) != 0) return ok;  // nothing pending
    if (exec(handle, "COMMIT") != SQLITE_OK) {
        // A commit that fails without rolling back stays open, and the next flush retries it.
        const bool stillOpen = sqlite3_get_autocommit(handle) == 0;
        log_.warn("settings store " + file_.string() + ": could not save (" +
                  sqlite3_errmsg(handle) + ")" +
                  (stillOpen ? "; will retry on the next save" : "; the changes are lost"));
        return false;
    }
    return ok;
}

fs::path defaultDataDir() {
    // Relative XDG paths are to be ignored, as the base-directory convention says.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / "timberline";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return fs::path(home) / ".local" / "share" / "timberline";
    }
    return fs::path(".") / "timberline-data";
}

}  // namespace tl
