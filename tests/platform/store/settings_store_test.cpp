/*
 * Drives a settings store that maps string keys to 32-bit integers, backed by SQLite, through real
 * files in a temporary directory created for each fixture test. Most tests follow one path: open a
 * store, write, flush, close it by leaving the scope, then reopen the file and compare, since only
 * flushed values may survive. Others spoil the file from outside between two opens and check that
 * it is renamed beside the new store and reported by a single warning. Tests of crashes,
 * permissions and races run the store in forked children, which report through exit statuses and
 * pipes because they share no memory with the parent.
 */
#include "platform/store/settings_store.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/log.h"

namespace fs = std::filesystem;

namespace tl {
namespace {

// The ends of the range a setting can hold. SQLite integers are 64-bit, so a round trip of both
// shows that nothing is cut or changes sign on the way.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// A file that cannot be opened gives an empty string, the same as an empty file, so callers that
// care must check for existence themselves.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content and creates the file if needed, but not its directory. The bytes are
// on disk for other readers once the stream closes at the end of the function.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Compares file contents without printing them: they are binary and large.
::testing::AssertionResult holdsBytes(const fs::path& path, const std::string& expected) {
    // Without this check a missing file would pass as equal to empty expected content, which is
    // what the EmptyFile damage compares.
    if (!fs::exists(path)) return ::testing::AssertionFailure() << path << " does not exist";
    const std::string actual = readBytes(path);
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << path << " holds " << actual.size() << " bytes that differ from the expected "
           << expected.size();
}

// Warnings since the log's mark.
std::vector<std::string> warnings(const Log& log) {
    std::vector<std::string> result;
    for (std::size_t i = log.markIndex(); i < log.lines().size(); ++i) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; a line that mentions the word further on is not counted.
        if (log.lines()[i].rfind("warning: ", 0) == 0) result.push_back(log.lines()[i]);
    }
    return result;
}

// Raw SQLite access, to inspect and tamper with a store file from outside the store.
class RawDb {
public:
    // Creates the file when it is missing, which replaceTable relies on. SQLite normally hands
    // back a handle even when opening fails, so the message can be read from it and the destructor
    // still has to close it.
    explicit RawDb(const fs::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
        }
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
        }
        // SQLite allocates the message, so it must be released with its own function; a null
        // pointer after success is accepted.
        sqlite3_free(error);
    }
    // Reports trouble as text in angle brackets instead of failing the test, so that a comparison
    // such as the one with "ok" fails and prints the reason.
    std::string firstText(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string result = "<no row>";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            result = std::string("<error: ") + sqlite3_errmsg(db_) + ">";
        } else if (sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            // The text belongs to the statement and must be copied before the statement is
            // finalized below.
            result = text ? reinterpret_cast<const char*>(text) : "<null>";
        }
        sqlite3_finalize(stmt);
        return result;
    }
    // A sound file gives the single row "ok"; otherwise the first row describes the first problem.
    // The quick form does not compare indexes with their tables, so it can miss that kind of
    // damage.
    std::string quickCheck() { return firstText("PRAGMA quick_check"); }

private:
    sqlite3* db_ = nullptr;
};

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "settings-store-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so it needs a writable buffer, and pattern
        // holds the real directory name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Only the path is set here; the file does not exist until a test opens a store or writes
        // it. Tests may point file_ elsewhere before they call open().
        file_ = dir_ / kSettingsFileName;
        log_.setEcho(false);
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a failed cleanup does not turn into a
        // test failure.
        fs::remove_all(dir_, ec);
    }

    // Opens whatever file_ names at the moment, with a connection of its own. All stores opened
    // this way log to log_, so warning counts add up over the reopenings within a test.
    std::unique_ptr<SettingsStore> open() { return SettingsStore::open(file_, log_); }

    // Files beside the store whose names mark them as set aside.
    std::vector<fs::path> asideFiles() const {
        // Date, time and an optional counter. The whole name has to match, so a set-aside file
        // ending in "-1" counts while its companions ending in "-wal" or "-shm" do not.
        static const std::regex pattern(R"(settings\.db\.damaged-\d{8}-\d{6}(-\d+)?)");
        std::vector<fs::path> result;
        // Looks beside the store rather than in dir_, because some tests put the store in a
        // subdirectory.
        for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
            if (std::regex_match(entry.path().filename().string(), pattern)) {
                result.push_back(entry.path());
            }
        }
        return result;
    }

    fs::path dir_;
    fs::path file_;
    Log log_;
};

TEST_F(SettingsStoreTest, ReadsWritesAndOverwritesByExactKey) {
    auto store = open();
    EXPECT_EQ(store->file(), file_);
    EXPECT_FALSE(store->hasKey("level"));
    EXPECT_EQ(store->getInt("level", 7), 7);
    // A second, different default shows that the first read did not store its own default of 7.
    EXPECT_EQ(store->getInt("level", -3), -3);

    store->setInt("level", 4);
    EXPECT_TRUE(store->hasKey("level"));
    EXPECT_EQ(store->getInt("level", 7), 4);  // read back before any flush
    store->setInt("level", 5);
    EXPECT_EQ(store->getInt("level", 7), 5);
    // Keys are case-sensitive.
    EXPECT_FALSE(store->hasKey("Level"));
    EXPECT_EQ(store->getInt("Level", 9), 9);
    EXPECT_TRUE(warnings(log_).empty());
}

TEST_F(SettingsStoreTest, FlushedValuesSurviveReopening) {
    {
        auto store = open();
        store->setInt("low", kMin);
        store->setInt("high", kMax);
        store->setInt("zero", 0);
        store->setInt("score", 12);
        // Two writes to one key in the same batch: the later one must win, so 13 is expected after
        // reopening.
        store->setInt("score", 13);
        EXPECT_TRUE(store->flush());
    }
    auto store = open();
    EXPECT_EQ(store->getInt("low", 1), kMin);
    EXPECT_EQ(store->getInt("high", 1), kMax);
    // A stored 0 must be told apart from a missing key; the default of 1 below would reveal a
    // mix-up.
    EXPECT_TRUE(store->hasKey("zero"));
    EXPECT_EQ(store->getInt("zero", 1), 0);
    EXPECT_EQ(store->getInt("score", 1), 13);
    EXPECT_TRUE(warnings(log_).empty());
    EXPECT_EQ(RawDb(file_).quickCheck(), "ok");
}

TEST_F(SettingsStoreTest, ClosingWithoutFlushDiscardsOnlyTheUnflushedWrites) {
    {
        auto store = open();
        store->setInt("kept", 1);
        store->setInt("changed", 1);
        ASSERT_TRUE(store->flush());
        // Overwrites a flushed value without flushing: the next store must read 1 again, not 2 and
        // not a missing key.
        store->setInt("changed", 2);
        store->setInt("new", 3);
    }
    {
        auto store = open();
        EXPECT_EQ(store->getInt("kept", 0), 1);
        EXPECT_EQ(store->getInt("changed", 0), 1);
        EXPECT_FALSE(store->hasKey("new"));
        store->deleteAll();  // also a pending delete is discarded
    }
    auto store = open();
    EXPECT_EQ(store->getInt("kept", 0), 1);
}

TEST_F(SettingsStoreTest, OtherConnectionsSeeWritesOnlyOnceFlushed) {
    auto store = open();
    EXPECT_TRUE(store->flush());  // nothing pending is fine
    store->setInt("a", 1);
    ASSERT_TRUE(store->flush());
    store->setInt("a", 2);
    store->setInt("b", 2);

    // A second store on the same file, as a new run of the game would see it.
    auto observer = open();
    // The writer already reads 2 for this key, but its open batch must stay invisible here, where
    // the last flushed value is 1.
    EXPECT_EQ(observer->getInt("a", 0), 1);
    EXPECT_FALSE(observer->hasKey("b"));

    EXPECT_TRUE(store->flush());
    // The observer was not reopened and has already read 1 for this key, so a store must not go on
    // serving values it read earlier.
    EXPECT_EQ(observer->getInt("a", 0), 2);
    EXPECT_EQ(observer->getInt("b", 0), 2);
    EXPECT_TRUE(warnings(log_).empty());
}

TEST_F(SettingsStoreTest, DeleteAllRemovesEveryKeyDurably) {
    {
        auto store = open();
        store->setInt("level", 3);
        store->setInt("PolicyAgreed", 1);
        ASSERT_TRUE(store->flush());
        store->deleteAll();
        EXPECT_FALSE(store->hasKey("level"));
        EXPECT_FALSE(store->hasKey("PolicyAgreed"));
        // The order within a batch counts: the delete comes first, so this key must outlive it
        // when both are flushed together.
        store->setInt("after", 5);  // same batch as the delete
        ASSERT_TRUE(store->flush());
    }
    auto store = open();
    EXPECT_FALSE(store->hasKey("level"));
    EXPECT_FALSE(store->hasKey("PolicyAgreed"));
    EXPECT_EQ(store->getInt("after", 0), 5);
}

TEST_F(SettingsStoreTest, CreatesMissingDirectories) {
    // Three directory levels are missing here, so opening has to create the whole chain and not
    // just the last one.
    file_ = dir_ / "a" / "b" / "c" / kSettingsFileName;
    {
        auto store = open();
        store->setInt("level", 2);
        ASSERT_TRUE(store->flush());
    }
    EXPECT_TRUE(fs::is_regular_file(file_));
    EXPECT_EQ(open()->getInt("level", 0), 2);
    EXPECT_TRUE(warnings(log_).empty());
}

TEST_F(SettingsStoreTest, FallsBackToMemoryWhenNoFileCanBeCreated) {
    // A plain file where the directory should be: nothing can be created below it.
    const fs::path blocker = dir_ / "blocker";
    writeBytes(blocker, "not a directory");
    file_ = blocker / kSettingsFileName;

    auto store = open();
    ASSERT_NE(store, nullptr);
    const auto warned = warnings(log_);
    // An assertion, not an expectation, because the lines below index the first element.
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_NE(warned[0].find(file_.string()), std::string::npos) << warned[0];
    EXPECT_NE(warned[0].find("will not be saved"), std::string::npos) << warned[0];

    store->setInt("level", 6);
    EXPECT_EQ(store->getInt("level", 0), 6);
    // The result is not pinned down here; what matters is that the blocker keeps its content and
    // stays the only entry in the directory.
    store->flush();
    EXPECT_EQ(readBytes(blocker), "not a directory");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(SettingsStoreTest, InMemoryStoreWorksAndTouchesNoFile) {
    auto store = SettingsStore::inMemory(log_);
    store->setInt("level", 8);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(store->getInt("level", 0), 8);
    store->deleteAll();
    EXPECT_FALSE(store->hasKey("level"));
    // An empty path is how a store without a file shows itself.
    EXPECT_TRUE(store->file().empty());
    EXPECT_TRUE(fs::is_empty(dir_));
    EXPECT_TRUE(warnings(log_).empty());
}

// Values that a hand-edited file may hold and that are no 32-bit integers.
TEST_F(SettingsStoreTest, UnusableStoredValuesReadAsAbsent) {
    {
        auto store = open();
        store->setInt("good", 17);
        ASSERT_TRUE(store->flush());
    }
    {
        // The scope closes this connection before the store opens the file again.
        RawDb raw(file_);
        // The first two values lie one beyond each end of the 32-bit range. The insert names no
        // columns, so it depends on the table having exactly two, key first, and on SQLite keeping
        // each value in its own type.
        raw.exec(
            "INSERT INTO settings VALUES ('tooBig', 2147483648), ('tooSmall', -2147483649),"
            " ('huge', 9223372036854775807), ('real', 2.5), ('text', 'abc'),"
            " ('blob', x'0001'), ('null', NULL)");
    }
    auto store = open();
    for (const char* key : {"tooBig", "tooSmall", "huge", "real", "text", "blob", "null"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store->getInt(key, 42), 42);
        EXPECT_FALSE(store->hasKey(key));
    }
    EXPECT_EQ(store->getInt("good", 0), 17);
    // Such values are not damage: the file stays where it is.
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_TRUE(warnings(log_).empty());
    // And a write replaces them.
    store->setInt("text", 3);
    // Before the write this same call gave 42, so the new value has taken the place of the text
    // and was not added beside it.
    EXPECT_EQ(store->getInt("text", 42), 3);
}

// One way to spoil a store file, used as the parameter of DamagedStoreTest. The functions are
// plain pointers and get nothing but the path.
struct Damage {
    // Becomes the last part of the test name, so it must be unique and consist of letters and
    // digits.
    const char* name;
    // Damages the store at `file` (which holds a flushed, healthy store when `healthyFirst`).
    void (*apply)(const fs::path& file);
    // Needed by the functions that change existing bytes; those that write the file from nothing
    // leave it false.
    bool healthyFirst;
};

void fillWithGarbage(const fs::path& file) {
    std::string bytes;
    // The fixed seed gives the same bytes on every run with the same C library, so a failure can
    // be repeated.
    std::srand(7);
    for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>(std::rand()));
    writeBytes(file, bytes);
}

void writeText(const fs::path& file) {
    writeBytes(file, "level=3\nlevelUnlock=4\n");
}

void truncateToHalf(const fs::path& file) {
    // Needs an existing file large enough for the cut to remove data, hence the 400 keys written
    // beforehand.
    fs::resize_file(file, fs::file_size(file) / 2);
}

void overwriteInnerPages(const fs::path& file) {
    std::string bytes = readBytes(file);
    // Overwrites bytes 4112 to 12287, or up to the end of a shorter file. The first 4096 bytes,
    // which include the SQLite header, stay intact, so the file still looks like a database when
    // it is opened.
    for (std::size_t i = 4096 + 16; i < bytes.size() && i < 3 * 4096; ++i) bytes[i] = '\x5a';
    writeBytes(file, bytes);
}

void replaceTable(const fs::path& file) {
    // Starts from an empty path so that the table can be created. The result is a valid SQLite
    // database whose columns are not those of the store, so an integrity check alone would not
    // reject it.
    fs::remove(file);
    RawDb raw(file);
    raw.exec("CREATE TABLE settings (name TEXT, amount REAL)");
    raw.exec("INSERT INTO settings VALUES ('level', 3.0)");
}

void garbageWithJournals(const fs::path& file) {
    // Begins like the SQLite signature but goes on differently. The companions written next to it
    // must move along, or the new store would find them beside its own file.
    writeBytes(file, "SQLite format 3 but not really");
    writeBytes(fs::path(file.string() + "-wal"), "wal bytes");
    writeBytes(fs::path(file.string() + "-shm"), "shm bytes");
}

void emptyFile(const fs::path& file) {
    // SQLite by itself takes a file of zero length for a new database, yet the test expects it to
    // be set aside with a warning like other damage.
    writeBytes(file, "");
}

void oneByte(const fs::path& file) {
    writeBytes(file, "S");
}

// A store (found by the fuzzer) whose pages pass the quick check but whose index and table
// disagree, so that it fails only at the first write.
void indexDisagreesWithTable(const fs::path& file) {
    fs::copy_file(fs::path(TIMBERLINE_TEST_DATA_DIR) / "store_index_disagrees.db", file,
                  fs::copy_options::overwrite_existing);
}

// A store (found by the fuzzer) that reads back well but whose header asks for a newer
// writer (file format write version 165), so that SQLite refuses every write to it.
void headerForbidsWrites(const fs::path& file) {
    fs::copy_file(fs::path(TIMBERLINE_TEST_DATA_DIR) / "store_header_forbids_writes.db", file,
                  fs::copy_options::overwrite_existing);
}

// Combines the fixture's directory and log with a parameter; each damage gets a fresh directory.
class DamagedStoreTest : public SettingsStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsSetAsideIntactAndTheStoreStartsEmpty) {
    const Damage& damage = GetParam();
    if (damage.healthyFirst) {
        // Enough keys to span several pages, so that truncation and page damage hit data.
        auto store = open();
        for (int i = 0; i < 400; ++i) store->setInt("some-rather-long-key-" + std::to_string(i), i);
        ASSERT_TRUE(store->flush());
    }
    damage.apply(file_);
    // Read after the damage is done, because the set-aside file must hold the damaged bytes, not
    // the healthy ones.
    const std::string original = readBytes(file_);
    // The journals hold committed data and must move unchanged. The -shm file is only an
    // index that SQLite rebuilds whenever it opens the journal, so it need only move.
    std::vector<std::pair<std::string, std::string>> journals;
    // Usually neither exists once the store has closed; GarbageWithJournals makes sure that one of
    // them does.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (fs::exists(file_.string() + suffix)) {
            journals.emplace_back(suffix, readBytes(file_.string() + suffix));
        }
    }
    const bool hadShm = fs::exists(file_.string() + "-shm");

    {
        auto store = open();
        EXPECT_FALSE(store->hasKey("some-rather-long-key-1"));
        // Several of the damaged files contain level with the value 3, so getting the default of 1
        // shows that nothing was salvaged from them.
        EXPECT_EQ(store->getInt("level", 1), 1);
        store->setInt("level", 2);
        ASSERT_TRUE(store->flush());
    }

    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(holdsBytes(aside[0], original));
    // Companions keep their suffix after the new name, which is where SQLite looks for them if
    // someone opens the set-aside file.
    for (const auto& [suffix, bytes] : journals) {
        EXPECT_TRUE(holdsBytes(aside[0].string() + suffix, bytes));
    }
    if (hadShm) {
        EXPECT_TRUE(fs::exists(aside[0].string() + "-shm"));
    }
    const auto warned = warnings(log_);
    // Setting aside several files still counts as one event, and its warning must name both the
    // old and the new place.
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_NE(warned[0].find(file_.string()), std::string::npos) << warned[0];
    EXPECT_NE(warned[0].find(aside[0].string()), std::string::npos) << warned[0];

    // The new store is healthy: it reopens without another warning or another set-aside file.
    auto store = open();
    EXPECT_EQ(store->getInt("level", 1), 2);
    // The count still includes the warning from the first opening, so 1 means that this opening
    // added none.
    EXPECT_EQ(warnings(log_).size(), 1u);
    EXPECT_EQ(asideFiles().size(), 1u);
    EXPECT_TRUE(holdsBytes(aside[0], original));
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedStoreTest,
    ::testing::Values(Damage{"Garbage", fillWithGarbage, false},
                      Damage{"TextFile", writeText, false},
                      Damage{"Truncated", truncateToHalf, true},
                      Damage{"OverwrittenPages", overwriteInnerPages, true},
                      Damage{"ForeignTable", replaceTable, false},
                      Damage{"GarbageWithJournals", garbageWithJournals, false},
                      Damage{"EmptyFile", emptyFile, false}, Damage{"OneByteFile", oneByte, false},
                      Damage{"IndexDisagreesWithTable", indexDisagreesWithTable, false},
                      Damage{"HeaderForbidsWrites", headerForbidsWrites, false}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, DirectoryInPlaceOfTheFileIsSetAside) {
    // A rename moves a directory with its content, so the file inside must turn up under the new
    // name.
    fs::create_directory(file_);
    writeBytes(file_ / "inside", "keep me");

    auto store = open();
    store->setInt("level", 2);
    ASSERT_TRUE(store->flush());

    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0] / "inside"), "keep me");
    EXPECT_TRUE(fs::is_regular_file(file_));
    EXPECT_EQ(warnings(log_).size(), 1u);
}

TEST_F(SettingsStoreTest, SettingAsideNeverReusesAName) {
    // Occupy the names the next few seconds would give, with each kind of file the store
    // moves, so that every collision path is taken.
    std::vector<std::pair<fs::path, std::string>> occupied;
    const std::time_t now = std::time(nullptr);
    const char* suffixes[] = {"", "-wal", "-shm", "-journal"};
    // Covers one second before now to three after it, in case the clock ticks on during the test.
    // The index runs through the suffixes in order: offset -1 takes the plain name, 0 takes
    // "-wal", 1 "-shm", 2 "-journal" and 3 the plain name again.
    for (int offset = -1; offset <= 3; ++offset) {
        const std::time_t t = now + offset;
        std::tm local{};
        // The names can only collide if this matches the store's own stamp, in local time and in
        // this format.
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        const fs::path name =
            dir_ / (std::string("settings.db.damaged-") + stamp + suffixes[(offset + 1) % 4]);
        occupied.emplace_back(name, "older " + name.filename().string());
        writeBytes(name, occupied.back().second);
    }

    // Holds just the two plain names, from offsets -1 and 3, since asideFiles() ignores names with
    // a companion suffix.
    const std::vector<fs::path> before = asideFiles();
    // The rounds are quick enough to share a second, so the names given in earlier rounds can
    // collide too. Each round overwrites the healthy store that the one before it left behind.
    for (int round = 0; round < 3; ++round) {
        writeBytes(file_, "broken " + std::to_string(round));
        auto store = open();
        EXPECT_FALSE(store->hasKey("anything"));
    }

    // A rename replaces an existing target without complaint, so the older contents are compared
    // to prove that none was overwritten.
    for (const auto& [path, bytes] : occupied) EXPECT_EQ(readBytes(path), bytes) << path;
    std::vector<std::string> moved;
    for (const fs::path& path : asideFiles()) {
        if (std::find(before.begin(), before.end(), path) == before.end()) {
            moved.push_back(readBytes(path));
        }
    }
    // Directory order is unspecified, so the contents are sorted before they are compared.
    std::sort(moved.begin(), moved.end());
    EXPECT_EQ(moved, (std::vector<std::string>{"broken 0", "broken 1", "broken 2"}));
    EXPECT_EQ(warnings(log_).size(), 3u);
}

// A child process running `body`, which never returns into the test. A child still running
// when the test leaves (a failed assertion) is killed rather than left behind.
class Child {
public:
    // The fork happens in the initializer, so both processes go on from here: the child sees 0 and
    // runs the body on its own copy of the parent's memory, where captured references remain
    // valid.
    template <typename Body>
    explicit Child(Body body) : pid_(fork()) {
        if (pid_ == 0) {
            body();
            // Ends the child without running destructors or exit handlers; otherwise it would go
            // on into the test code and the fixture's cleanup would delete the directory under the
            // parent.
            _exit(0);
        }
    }
    ~Child() {
        // The kill must come before the wait, which would otherwise block for good on a child that
        // loops. After an earlier wait() the pid is 0, and the check matters then because kill
        // with 0 signals the whole process group.
        if (pid_ > 0) kill(pid_, SIGKILL);
        wait();
    }
    // Two objects with the same pid would both try to kill and collect the one child.
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    // Only for a started child that has not been waited for, since the pid is not checked here.
    // The child still has to be collected with wait().
    void kill9() const { kill(pid_, SIGKILL); }
    // The wait status once it has ended.
    int wait() {
        // Clearing the pid makes later calls, such as the destructor's, return the saved status at
        // once and keeps them from touching a pid that the system may have given to another
        // process.
        if (pid_ > 0 && waitpid(pid_, &status_, 0) == pid_) pid_ = 0;
        return status_;
    }

private:
    pid_t pid_;
    int status_ = 0;
};

// Runs `body` in a child process that cannot write to the store: as the nobody user when the
// tests run as the superuser (whom file permissions do not bind), else as ourselves. The
// store's file and directory are made read-only first; `body` returns the exit status.
template <typename Body>
int withoutWriteAccess(const fs::path& dir, const fs::path& file, Body body) {
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The execute bits stay so that the file can still be reached. Without the write bits nothing
    // can be created or renamed in the directory, which rules out both journals and setting the
    // store aside.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    Child child([&] {
        // The group must change first, because after setuid the process no longer has the right to
        // change it. Status 99 stands apart from the codes that the body returns.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
        _exit(body());
    });
    const int status = child.wait();
    // Lets the parent use the directory again and lets TearDown empty it; deleting a file depends
    // on the permissions of its directory, not on its own.
    fs::permissions(dir, fs::perms::owner_all);
    // A child ended by a signal has no exit status, so 128 stands in and cannot be mistaken for
    // success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeWrittenIsReadAndLeftWhereItIs) {
    {
        auto store = open();
        store->setInt("level", 4);
        ASSERT_TRUE(store->flush());
    }
    const std::string original = readBytes(file_);
    const int status = withoutWriteAccess(dir_, file_, [this] {
        // The child needs its own log: after the fork log_ is a copy, and what is written to it
        // would never reach the parent. The findings travel back as the exit status.
        Log log;
        log.setEcho(false);
        auto store = SettingsStore::open(file_, log);
        if (store->getInt("level", 1) != 4) return 1;
        // Usable for this run.
        store->setInt("level", 5);
        // The flush is expected to report success even though nothing can reach the file; the
        // parent checks afterwards that the bytes are unchanged.
        if (!store->flush() || store->getInt("level", 1) != 5) return 2;
        int warned = 0;
        for (const std::string& line : log.lines())
            if (line.find("progress will not be saved") != std::string::npos) ++warned;
        // Both counts are needed: the warning must appear once, and no other line may be logged
        // beside it.
        if (log.lines().size() != 1 || warned != 1) return 3;
        return 0;
    });
    EXPECT_EQ(status, 0) << "1: not read, 2: not usable, 3: not one warning";
    EXPECT_TRUE(holdsBytes(file_, original));
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_EQ(open()->getInt("level", 1), 4);
}

TEST_F(SettingsStoreTest, SimultaneousFirstStartsNeverSetAHealthyStoreAside) {
    constexpr int kCopies = 12;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // A new directory that does not exist yet for each round, so the copies race to create it
        // as well as the database.
        file_ = dir_ / ("round" + std::to_string(round)) / kSettingsFileName;
        // Used as a starting gate: nothing is ever written to it, and a read returns only when the
        // last write end is closed.
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<std::unique_ptr<Child>> copies;
        for (int c = 0; c < kCopies; ++c) {
            copies.push_back(std::make_unique<Child>([&, c] {
                // Each child inherits a write end and must drop it, or the gate would never open
                // for any of them.
                close(gate[1]);
                char byte;
                (void)!read(gate[0], &byte, 1);  // all start when the gate closes
                Log log;
                log.setEcho(false);
                auto store = SettingsStore::open(file_, log);
                // A key of its own for each copy, so that a lost write shows up as a missing key
                // below and is not hidden by another copy's write.
                store->setInt("copy" + std::to_string(c), c);
                if (!store->flush()) _exit(1);
                _exit(log.lines().empty() ? 0 : 2);
            }));
        }
        close(gate[0]);
        // Closes the parent's write end and so lets the waiting children go. This has to come
        // before the waits below, which would otherwise never return.
        close(gate[1]);
        for (int c = 0; c < kCopies; ++c) {
            const int status = copies[static_cast<std::size_t>(c)]->wait();
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "copy " << c << ": 1 could not save, 2 warned";
        }
        EXPECT_TRUE(asideFiles().empty());
        auto store = open();
        for (int c = 0; c < kCopies; ++c)
            EXPECT_EQ(store->getInt("copy" + std::to_string(c), -1), c);
    }
    EXPECT_TRUE(warnings(log_).empty());
}

TEST_F(SettingsStoreTest, FlushedValuesReachTheNextProcessEvenAfterAKill) {
    Child child([this] {
        Log log;
        log.setEcho(false);
        auto store = SettingsStore::open(file_, log);
        store->setInt("level", 3);
        store->setInt("levelUnlock", 4);
        if (!store->flush()) _exit(2);
        // Overwrites a flushed key and adds a new one without flushing; the next process must see
        // 3 for the first and nothing of the second.
        store->setInt("level", 9);
        store->setInt("unflushed", 1);
        // Ends the process on the spot, so the store's destructor does not run and cannot tidy up
        // the file.
        raise(SIGKILL);
    });
    ASSERT_TRUE(child.started());
    const int status = child.wait();
    // If the child had left through the failed flush, it would have exited with 2 instead of dying
    // from the signal, and the checks below would mean little.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

    auto store = open();
    EXPECT_EQ(store->getInt("level", 0), 3);
    EXPECT_EQ(store->getInt("levelUnlock", 0), 4);
    EXPECT_FALSE(store->hasKey("unflushed"));
    EXPECT_TRUE(warnings(log_).empty());
    EXPECT_EQ(RawDb(file_).quickCheck(), "ok");
}

// A child writes batches of keys, all set to the batch number, flushing after each and
// reporting every finished flush through a pipe; it is killed at a random moment.
TEST_F(SettingsStoreTest, KilledWriterLeavesTheLastOrTheFlushInFlightNeverDamage) {
    constexpr int kKeys = 1500;
    const auto key = [](int k) { return "key-with-some-length-" + std::to_string(k); };
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    // The store file is kept from round to round, so each child also starts on whatever the
    // previous kill left behind.
    for (int round = 0; round < 80; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        Child child([&] {
            close(fds[0]);
            Log log;
            log.setEcho(false);
            auto store = SettingsStore::open(file_, log);
            // Continues from the number found in the file, so batch numbers keep growing over the
            // rounds and an old value cannot pass for a new one.
            for (std::int32_t batch = store->getInt(key(0), 0) + 1;; ++batch) {
                // Deleting first makes every batch rewrite the whole table.
                store->deleteAll();
                for (int k = 0; k < kKeys; ++k) store->setInt(key(k), batch);
                if (!store->flush()) _exit(2);
                // Written only after the flush has succeeded, so a reported number is a promise
                // that the batch is in the file. Pipe writes this small are not split, so the
                // parent never gets half a number.
                if (write(fds[1], &batch, sizeof batch) != sizeof batch) _exit(3);
            }
        });
        ASSERT_TRUE(child.started());
        // With its own write end open the parent would never see the end of the pipe if the child
        // died early.
        close(fds[1]);

        // Let it finish a few flushes, then kill it at a random point of the later part of
        // the next batch, where the commit is, so that over the rounds kills land in writes,
        // in commits and just after them.
        using Clock = std::chrono::steady_clock;
        std::int32_t lastFlushed = 0;
        int reports = 0;
        Clock::time_point firstReport;
        Clock::time_point lastReport;
        // Waits up to the timeout for a first report, then takes whatever else is already in the
        // pipe without waiting.
        const auto readReports = [&](int timeoutMs) {
            pollfd pfd{fds[0], POLLIN, 0};
            while (poll(&pfd, 1, timeoutMs) > 0) {
                std::int32_t value = 0;
                // At the end of the pipe poll keeps reporting the descriptor as ready while read
                // gives 0 bytes, so the loop has to be left here.
                if (read(fds[0], &value, sizeof value) != sizeof value) return;
                lastFlushed = value;
                lastReport = Clock::now();
                if (reports++ == 0) firstReport = lastReport;
                timeoutMs = 0;
            }
        };
        // Between 3 and 8 reports. At least 3 also keeps the division by reports - 1 below from
        // dividing by zero.
        const int wanted = 3 + std::rand() % 6;
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (reports < wanted && Clock::now() < deadline) readReports(50);
        ASSERT_GE(reports, wanted) << "the writer made no progress";
        // The average time per batch: 5 reports spread over 40 ms make 4 gaps of 10 ms.
        const auto period = (lastReport - firstReport) / (reports - 1);
        // Aims at 0.5 to just under 1.1 periods after the last report; with a period of 10 ms that
        // is 5 to about 11 ms. A moment already past makes the sleep return at once.
        std::this_thread::sleep_until(lastReport + period * (500 + std::rand() % 600) / 1000);
        child.kill9();
        const int status = child.wait();
        // The child has been collected by now, so no report can follow and lastFlushed is final.
        readReports(0);  // reports written before the kill are still in the pipe
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

        EXPECT_EQ(RawDb(file_).quickCheck(), "ok");
        auto store = open();
        const std::int32_t found = store->getInt(key(0), -1);
        // The kill can fall between the commit and its report. With 7 as the last report, the file
        // may hold batch 7 or a complete batch 8.
        EXPECT_TRUE(found == lastFlushed || found == lastFlushed + 1)
            << "found " << found << ", last reported flush " << lastFlushed;
        // A flush must land as a whole: one key from another batch, or a missing one, would mean
        // that part of a transaction got through.
        for (int k = 1; k < kKeys; ++k) ASSERT_EQ(store->getInt(key(k), -1), found) << key(k);
        EXPECT_TRUE(warnings(log_).empty());
        EXPECT_TRUE(asideFiles().empty());
        // The next round would start from the same file and most likely repeat the failure.
        if (HasFailure()) break;
    }
}

// Sets an environment variable for a scope and puts the former state back at its end. A null value
// removes the variable, which is not the same as setting it to an empty string.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied at once, because the pointer from getenv may no longer be valid after the setenv
        // or unsetenv below.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Not copied, so the name must outlive the object; string literals do.
    const char* name_;
    // Empty when the variable was not set before, so that the destructor removes it rather than
    // leaving an empty value.
    std::optional<std::string> old_;
};

TEST(DefaultDataDirTest, FollowsXdgThenHomeThenWorkingDirectory) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // Empty values count as unset for both variables, and a relative XDG_DATA_HOME is passed over
    // in favour of HOME. Only when neither is usable does the result depend on the working
    // directory.
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/timberline"},
        {nullptr, "/home/p", "/home/p/.local/share/timberline"},
        {"", "/home/p", "/home/p/.local/share/timberline"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/timberline"},
        {"/data/xdg", nullptr, "/data/xdg/timberline"},
        {nullptr, nullptr, "./timberline-data"},
        {nullptr, "", "./timberline-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        // The cases run in one process, so the function must read the environment on each call and
        // not remember its first answer.
        EXPECT_EQ(defaultDataDir(), fs::path(c.expected));
    }
}

}  // namespace
}  // namespace tl
