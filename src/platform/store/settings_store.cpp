#include "platform/store/settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/app/log.h"

namespace fs = std::filesystem;

namespace tl {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER)";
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
// A store that another copy of the game is opening or recovering is waited for this long
// in all before this run gives up on it (never setting it aside).
constexpr auto kOpenPatience = std::chrono::seconds(5);
// Every store this code makes is a whole database from its first byte on (it is built
// under another name and renamed into place); a shorter file is damage.
constexpr std::uintmax_t kSmallestStore = 100;  // bytes of the SQLite file header

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, CloseDb>;

struct FinalizeStmt {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

// ReadOnly: a healthy store that this run cannot write to (read-only file or file system).
enum class Verdict { Usable, Damaged, Unavailable, ReadOnly };

struct Attempt {
    DbHandle handle;
    Verdict verdict = Verdict::Usable;
    std::string reason;
    bool busy = false;  // another connection holds the file: worth waiting for
};

// Errors that say the file cannot be written here, not that it is damaged.
bool isWriteRefusal(int rc) {
    switch (rc & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return true;
        default:
            return false;
    }
}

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
    attempt.busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
    const Verdict verdict = isTransient(rc)      ? Verdict::Unavailable
                            : isWriteRefusal(rc) ? Verdict::ReadOnly
                                                 : Verdict::Damaged;
    return reject(std::move(attempt), verdict, std::move(reason));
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

// The store's checks on an open connection: its pages are sound and its settings table,
// if any, is ours. The full integrity check, not the quick one: the quick check passes files
// whose index and table disagree, and those fail only at the first write, when the changes
// would be lost. The store is a handful of rows, so the full check costs nothing.
Attempt check(Attempt attempt, Layout& layout) {
    sqlite3* raw = attempt.handle.get();
    std::string result;
    int rc = queryFirstText(raw, "PRAGMA integrity_check", result);
    if (rc != SQLITE_OK) return reject(std::move(attempt), rc);
    if (result != "ok") {
        return reject(std::move(attempt), Verdict::Damaged, "integrity check failed: " + result);
    }
    rc = readLayout(raw, layout);
    if (rc != SQLITE_OK) return reject(std::move(attempt), rc);
    if (layout == Layout::Foreign) {
        return reject(std::move(attempt), Verdict::Damaged,
                      "it holds a settings table of an unknown layout");
    }
    return attempt;
}

// The file format's write version, byte 18 of an SQLite file's header (1: rollback journal,
// 2: WAL; SQLite writes to nothing higher); 0 for a file too short to have a header.
int headerWriteVersion(const std::string& name) {
    char header[19] = {};
    std::ifstream in(name, std::ios::binary);
    if (!in.read(header, sizeof header)) return 0;
    return static_cast<unsigned char>(header[18]);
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

    // SQLite silently opens a write-protected file read-only; such a store is read into
    // memory instead (readOnlyCopy).
    if (sqlite3_db_readonly(raw, "main") == 1) {
        return reject(std::move(attempt), Verdict::ReadOnly, "the file is not writable");
    }
    // A file whose header asks for a newer writer than this SQLite (a damaged header: the
    // game never writes one) reads back well yet refuses every write, so each flush would
    // lose the player's progress.
    if (onDisk) {
        if (const int version = headerWriteVersion(name); version > 2) {
            return reject(std::move(attempt), Verdict::Damaged,
                          "its header asks for a newer writer (file format write version " +
                              std::to_string(version) + ")");
        }
    }
    Layout layout = Layout::Missing;
    attempt = check(std::move(attempt), layout);
    if (attempt.verdict != Verdict::Usable) return attempt;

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
        // Another copy of the game may create it at the same moment: IF NOT EXISTS.
        rc = exec(raw, kCreateTable);
        if (rc != SQLITE_OK) return reject(std::move(attempt), rc);
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return attempt;
}

// openAt, waiting while another connection keeps the file busy or locked.
Attempt openPatiently(const std::string& name) {
    const auto giveUp = std::chrono::steady_clock::now() + kOpenPatience;
    for (;;) {
        Attempt attempt = openAt(name, true);
        if (!attempt.busy || std::chrono::steady_clock::now() > giveUp) return attempt;
        attempt.handle.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string uriPath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "file:";
    for (unsigned char c : path) {
        if (c == '?' || c == '#' || c == '%' || c < 0x20 || c >= 0x7f) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// A store in memory holding a copy of the store at `name`, which this run cannot write; on
// failure the attempt says why. The file is only read.
Attempt readOnlyCopy(const std::string& name) {
    Attempt source;
    // Plainly first, so that a journal beside it is read too; on a read-only file system
    // SQLite cannot make the files its locking needs, and the file is taken as it is.
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(
            (uriPath(name) + query).c_str(), &raw,
            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE, nullptr);
        source = Attempt{DbHandle(raw), Verdict::Usable, "", false};
        if (rc != SQLITE_OK) {
            source = reject(std::move(source), rc);
            continue;
        }
        sqlite3_busy_timeout(raw, kBusyTimeoutMs);
        Layout layout = Layout::Missing;
        source = check(std::move(source), layout);
        if (source.verdict == Verdict::Usable) break;
    }
    if (source.verdict != Verdict::Usable) return source;

    Attempt copy = openAt(":memory:", false);
    if (copy.verdict != Verdict::Usable) return copy;
    sqlite3_backup* backup =
        sqlite3_backup_init(copy.handle.get(), "main", source.handle.get(), "main");
    if (backup == nullptr) return reject(std::move(copy), sqlite3_errcode(copy.handle.get()));
    sqlite3_backup_step(backup, -1);
    int rc = sqlite3_backup_finish(backup);
    if (rc != SQLITE_OK) return reject(std::move(copy), rc);
    // The copy replaced the whole in-memory database, table included.
    rc = exec(copy.handle.get(), kCreateTable);
    if (rc != SQLITE_OK) return reject(std::move(copy), rc);
    return copy;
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

void removeStoreFiles(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (const char* suffix : kSideFileSuffixes) fs::remove(withSuffix(file, suffix), ec);
}

// A new store is built under a name of its own and renamed into place, so that the file at
// the store's name is always whole: another copy of the game starting at the same moment
// sees no file or a complete store, never one half made. Losing the race is fine.
void createWhole(const fs::path& file) {
    const fs::path building = withSuffix(file, (".new-" + std::to_string(::getpid())).c_str());
    {
        Attempt fresh = openAt(building.string(), true);
        if (fresh.verdict != Verdict::Usable) {
            fresh.handle.reset();
            removeStoreFiles(building);
            return;
        }
    }
    if (const int fd = ::open(building.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    if (renameNoReplace(building, file) != 0) removeStoreFiles(building);
    syncDirectory(file.parent_path());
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

    if (!pathTaken(file)) createWhole(file);

    Attempt first;
    struct stat info {};
    const bool regular = ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    if (regular && static_cast<std::uintmax_t>(info.st_size) < kSmallestStore) {
        first.verdict = Verdict::Damaged;
        first.reason = "it is only " + std::to_string(info.st_size) + " bytes long";
    } else {
        first = openPatiently(name);
    }
    // A file this run may not write to is not damaged: it is read, and left where it is.
    if (regular && (first.verdict == Verdict::ReadOnly ||
                    (first.verdict == Verdict::Damaged && ::access(file.c_str(), W_OK) != 0))) {
        first.handle.reset();
        const std::string why = first.reason;
        Attempt copy = readOnlyCopy(name);
        if (copy.verdict != Verdict::Usable) {
            copy.handle.reset();
            return inMemoryBecause("cannot be written (" + why + ") nor read (" + copy.reason +
                                   "); it was left as it is");
        }
        std::unique_ptr<Db> db = Db::prepare(std::move(copy.handle));
        if (db == nullptr) return inMemoryBecause("could not prepare its statements");
        log.warn("settings store " + name + " cannot be written (" + why +
                 "); its values are used, but progress will not be saved this run");
        return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(db), file, log));
    }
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
