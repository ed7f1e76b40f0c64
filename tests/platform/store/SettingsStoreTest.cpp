/*
 * Exercises the settings store against real SQLite files, each database test working in its own
 * temporary directory. Persistence tests write through one store, then open a second on the same
 * path, so the values checked must have come from disk. Two tests fork a child that writes and is
 * killed, and the parent then reads what survived. A parameterised suite feeds several kinds of
 * bad file to the same recovery checks, while others make the location unusable and expect a store
 * that runs in memory. The last tests cover the process-wide store and the default path, which
 * depend on global state and environment variables.
 */
#include "platform/store/SettingsStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/ScopedEnv.h"
#include "common/TempDir.h"
#include "platform/engine/Log.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

// SetUp only builds the path. No file exists there until a test opens a store or writes one, so
// each test chooses its own starting state.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override { file_ = (dir_ / "settings.db").string(); }

    // Reads raw bytes, so comparisons catch any change to a database file. A file that cannot be
    // opened gives an empty string, which is why a caller that needs real content checks for that
    // first.
    static std::string readAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void writeAll(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // Files in the store's directory whose names start with `prefix`.
    std::vector<std::string> filesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string name = e.path().filename().string();
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test that doesn't scan the rest of the name.
            if (name.rfind(prefix, 0) == 0) out.push_back(e.path().string());
        }
        return out;
    }

    // Members are initialised in declaration order and dir_ is bound to this object's path, so
    // tmp_ has to stay above it.
    testutil::TempDir tmp_{"ravelock-store"};
    const fs::path& dir_ = tmp_.path();
    std::string file_;
};

TEST_F(StoreTest, FreshStoreReadsCallerDefaults) {
    // This store is never opened, and must still answer reads just as a new file does.
    SettingsStore memory;
    SettingsStore file;
    ASSERT_TRUE(file.open(file_));
    EXPECT_TRUE(file.isPersistent());
    EXPECT_FALSE(memory.isPersistent());
    for (SettingsStore* s : {&memory, &file}) {
        EXPECT_EQ(s->getInt("TotalPoints"), 0);
        EXPECT_EQ(s->getInt("UnlockedLevels", 1), 1);
        EXPECT_FLOAT_EQ(s->getFloat("volume", 0.5f), 0.5f);
        EXPECT_EQ(s->getString("last_day_play"), "");
        EXPECT_EQ(s->getString("notification_data", "{}"), "{}");
        EXPECT_FALSE(s->hasKey("TotalPoints"));
        EXPECT_TRUE(s->entries().empty());
    }
}

TEST_F(StoreTest, ValueReadWithAnotherTypeReadsDefault) {
    SettingsStore s;
    ASSERT_TRUE(s.open(file_));
    s.setString("asText", "5");
    s.setInt("asInt", 4);
    s.setFloat("asFloat", 2.0f);

    // The default 3 differs from the 5 that the text would parse to, so a silent conversion would
    // show. The same goes for asInt below: it holds 4, yet a float read gives 1.5.
    EXPECT_EQ(s.getInt("asText", 3), 3);
    EXPECT_FLOAT_EQ(s.getFloat("asText", 1.5f), 1.5f);
    EXPECT_EQ(s.getString("asInt", "d"), "d");
    EXPECT_FLOAT_EQ(s.getFloat("asInt", 1.5f), 1.5f);
    EXPECT_EQ(s.getInt("asFloat", 9), 9);
    EXPECT_TRUE(s.hasKey("asText"));

    // Writing with a new type replaces the value and its type.
    s.setInt("asText", 11);
    EXPECT_EQ(s.getInt("asText"), 11);
    EXPECT_EQ(s.getString("asText", "gone"), "gone");
}

TEST_F(StoreTest, WritesAreSeenAtOnceAndSurviveReopen) {
    {
        // The inner scope closes this store before the next one opens the file, so nothing checked
        // afterwards can come from its memory.
        SettingsStore s;
        ASSERT_TRUE(s.open(file_));
        s.setInt("TotalPoints", 500);
        EXPECT_EQ(s.getInt("TotalPoints"), 500);
        s.setInt("TotalPoints", 750);
        EXPECT_EQ(s.getInt("TotalPoints"), 750);
        s.setInt("min", INT_MIN);
        s.setInt("max", INT_MAX);
        s.setFloat("f", -0.25f);
        s.setString("notification_data", "{\"notificationID\":[3,1,2]}");
        s.setString("empty", "");
        s.setInt("doomed", 1);
        s.deleteKey("doomed");
        EXPECT_FALSE(s.hasKey("doomed"));
    }
    SettingsStore s;
    ASSERT_TRUE(s.open(file_));
    EXPECT_TRUE(s.setAsidePath().empty());
    EXPECT_EQ(s.getInt("TotalPoints"), 750);
    EXPECT_EQ(s.getInt("min"), INT_MIN);
    EXPECT_EQ(s.getInt("max"), INT_MAX);
    EXPECT_FLOAT_EQ(s.getFloat("f"), -0.25f);
    EXPECT_EQ(s.getString("notification_data"), "{\"notificationID\":[3,1,2]}");
    EXPECT_TRUE(s.hasKey("empty"));
    // An empty string is a stored value, not a missing key, so the default "x" must not appear.
    EXPECT_EQ(s.getString("empty", "x"), "");
    EXPECT_FALSE(s.hasKey("doomed"));

    const auto list = s.entries();
    // Six keys remain since "doomed" was deleted: TotalPoints, empty, f, max, min,
    // notification_data. The capital T sorts before the lower-case letters, which puts "f" at
    // index 2 and "notification_data" at 5.
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0].key, "TotalPoints");  // ordered by key
    EXPECT_EQ(list[0].type, SettingsStore::Type::Int);
    EXPECT_EQ(list[0].intValue, 750);
    EXPECT_EQ(list[2].key, "f");
    EXPECT_EQ(list[2].type, SettingsStore::Type::Float);
    EXPECT_EQ(list[5].key, "notification_data");
    EXPECT_EQ(list[5].type, SettingsStore::Type::String);

    const auto one = s.entry("f");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->type, SettingsStore::Type::Float);
    EXPECT_FLOAT_EQ(one->floatValue, -0.25f);
    EXPECT_EQ(s.entry("empty")->type, SettingsStore::Type::String);
    EXPECT_FALSE(s.entry("doomed"));

    s.deleteAll();
    EXPECT_TRUE(s.entries().empty());
    // The first store is still open here, so the deletion has to be visible to a second connection
    // without waiting for a close.
    SettingsStore again;
    ASSERT_TRUE(again.open(file_));
    EXPECT_FALSE(again.hasKey("TotalPoints"));
}

// A read must not leave a snapshot open: the journal would then never be folded back into the
// file and would grow with every write for the whole session.
TEST_F(StoreTest, JournalStaysBoundedWhileReadsAndWritesInterleave) {
    SettingsStore s;
    ASSERT_TRUE(s.open(file_));
    s.setInt("TotalPoints", 0);
    for (int i = 0; i < 2500; ++i) {
        s.setInt("TotalPoints", s.getInt("TotalPoints") + 1);
        EXPECT_TRUE(s.hasKey("TotalPoints"));
    }
    EXPECT_EQ(s.getInt("TotalPoints"), 2500);
    // SQLite folds the journal back at 1000 pages; 2500 writes without that would pass 8 MB.
    const auto wal = fs::file_size(file_ + "-wal");
    // The size has to be taken while the store is open, because SQLite normally deletes the -wal
    // file when the last connection closes. The 5 MB limit leaves slack over a journal folded at
    // 1000 pages, but is well under what 2500 unfolded writes would take.
    EXPECT_LT(wal, 5u * 1024 * 1024) << wal;
}

// The journal is folded back into the file long before SQLite's own 4 MB: on a disk with 1 MB free
// it must leave room for the progress itself.
TEST_F(StoreTest, TheJournalNeverGrowsPastAQuarterOfAMegabyteOrSo) {
    SettingsStore s;
    ASSERT_TRUE(s.open(file_));
    std::uintmax_t largest = 0;
    for (int i = 0; i < 1500; ++i) {
        // The remainder gives 300 different keys, each written five times, so the journal sees
        // both inserts and updates spread over several pages.
        ASSERT_TRUE(s.setInt("key" + std::to_string(i % 300), i));
        std::error_code ec;
        // Sampled after each write to catch the peak, not just the final size. If the file is
        // missing, file_size returns the largest uintmax_t, so the upper limit below fails instead
        // of passing unnoticed.
        largest = std::max(largest, fs::file_size(file_ + "-wal", ec));
    }
    EXPECT_GT(largest, 0u);
    EXPECT_LT(largest, 400u * 1024) << largest;
}

// The process dies the instant a write returns: no destructor, no close, no checkpoint.
TEST_F(StoreTest, WriteSurvivesKillRightAfterItReturns) {
    // The pipe tells the parent that all writes have returned; killing the child any earlier would
    // make missing keys meaningless.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves only through _exit or a signal. Returning would run the fixture's cleanup
    // and the rest of the test run a second time in the copied process.
    if (child == 0) {
        close(ready[0]);
        SettingsStore s;
        if (!s.open(file_)) _exit(2);
        for (int i = 0; i < 50; ++i) s.setInt("key" + std::to_string(i), i * 7);
        s.setString("last", "written");
        const char done = 1;
        if (write(ready[1], &done, 1) != 1) _exit(3);
        pause();  // the parent kills us here
        _exit(4);
    }
    // The parent must drop its copy of the write end. If the child then dies early, read sees end
    // of file and returns 0 rather than blocking for good.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(ready[0]);
    // Tells a real kill from the child's own exits: codes 2, 3 and 4 mean a failed open, a failed
    // signal to the parent, and a return from pause.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    SettingsStore s;
    ASSERT_TRUE(s.open(file_));
    // The default is -1 because key0 really holds 0; with a default of 0 its loss would go unseen.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(s.getInt("key" + std::to_string(i), -1), i * 7) << i;
    EXPECT_EQ(s.getString("last"), "written");
}

TEST_F(StoreTest, WriteSurvivesProcessKillingItself) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore s;
        if (!s.open(file_)) _exit(2);
        s.setInt("CountWinGame", 3);
        // SIGKILL cannot be caught, so the store's destructor never runs. No pipe is needed, as
        // the child itself picks the moment, right after the write.
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    SettingsStore s;
    ASSERT_TRUE(s.open(file_));
    EXPECT_EQ(s.getInt("CountWinGame"), 3);
}

// One kind of bad file for the recovery suite. The name becomes part of the test's name, so it
// must be unique and made of letters and digits.
struct BadFileCase {
    const char* name;
    // Writes a bad store at `path`; may use a good store to start from.
    void (*make)(const std::string& path);
};

void makeGarbage(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    // A fixed formula keeps the bytes equal on every run: 7, 138, 13 and so on. The first byte
    // already differs from the "S" that opens an SQLite header.
    for (int i = 0; i < 5000; ++i) out.put(static_cast<char>((i * 131 + 7) & 0xff));
}

void makeHalfHeader(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "SQLite format 3";  // the magic without the rest of the header
}

void makeTruncated(const std::string& path) {
    {
        SettingsStore s;
        s.open(path);
        for (int i = 0; i < 400; ++i) {
            s.setString("key" + std::to_string(i),
                        std::string(200, static_cast<char>('a' + i % 26)));
        }
    }  // closing checkpoints everything into the main file
    // The 400 values of 200 characters fill many pages, so the cut keeps a good header but loses
    // later pages. Half of a whole number of pages plus 100 bytes also cannot end on a page
    // boundary.
    fs::resize_file(path, fs::file_size(path) / 2 + 100);
}

void makeForeignDatabase(const std::string& path) {
    // A valid SQLite file of someone else: same table name, other columns.
    SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // Looking for a table called settings would accept this file; only its columns show that it
    // isn't ours.
    db.exec("CREATE TABLE settings (name TEXT, data BLOB); INSERT INTO settings VALUES ('a', 'b')");
}

void makeUnrelatedDatabase(const std::string& path) {
    SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // SQLite opens this file without complaint, so it has to be recognised by its contents rather
    // than by an error.
    db.exec(
        "CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('p', 1)");
}

class StoreRecoveryTest : public StoreTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(StoreRecoveryTest, BadFileIsSetAsideAndStoreStartsEmpty) {
    GetParam().make(file_);
    // Taken before open, which moves the file away and puts a new one under the same name.
    const std::string original = readAll(file_);
    ASSERT_FALSE(original.empty());

    engine::LogCapture log;
    SettingsStore s;
    ASSERT_TRUE(s.open(file_));
    EXPECT_TRUE(s.isPersistent());
    EXPECT_TRUE(s.entries().empty());

    const std::string aside = s.setAsidePath();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(fs::path(aside).parent_path(), dir_);
    EXPECT_EQ(aside.rfind(file_ + ".bad-", 0), 0u) << aside;
    EXPECT_EQ(readAll(aside), original);  // nothing of the old file is lost
    EXPECT_EQ(log.count(aside), 1);
    EXPECT_TRUE(log.contains(file_));

    // The fresh store is a real, writable file.
    ASSERT_TRUE(s.setInt("TotalPoints", 500));
    SettingsStore again;
    ASSERT_TRUE(again.open(file_));
    // A second open sets nothing aside, so the replacement is itself a valid store and recovery
    // doesn't repeat on each start.
    EXPECT_TRUE(again.setAsidePath().empty());
    EXPECT_EQ(again.getInt("TotalPoints"), 500);
}

TEST_P(StoreRecoveryTest, SecondBadFileInTheSameSecondGetsItsOwnName) {
    GetParam().make(file_);
    SettingsStore s;
    ASSERT_TRUE(s.open(file_));
    const std::string first = s.setAsidePath();
    s.openInMemory();
    // The replacement store has to go first: the makers that use SQLite would otherwise open it,
    // and creating a second settings table in it would throw.
    fs::remove(file_);
    GetParam().make(file_);
    ASSERT_TRUE(s.open(file_));
    const std::string second = s.setAsidePath();
    ASSERT_FALSE(second.empty());
    // Both opens usually fall within one second, so a suffix built from the time in seconds alone
    // would give equal names here.
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
}

INSTANTIATE_TEST_SUITE_P(BadFiles, StoreRecoveryTest,
                         ::testing::Values(BadFileCase{"Garbage", makeGarbage},
                                           BadFileCase{"HalfHeader", makeHalfHeader},
                                           BadFileCase{"Truncated", makeTruncated},
                                           BadFileCase{"ForeignSchema", makeForeignDatabase},
                                           BadFileCase{"UnrelatedDatabase", makeUnrelatedDatabase}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, UncreatableLocationFallsBackToMemory) {
    const std::string blocker = (dir_ / "not-a-dir").string();
    // A regular file stands where a directory is needed, so the path below it cannot be created
    // even by root. That is why this test needs no skip, unlike the permission tests.
    writeAll(blocker, "x");
    const std::string path = blocker + "/settings.db";

    engine::LogCapture log;
    SettingsStore s;
    EXPECT_FALSE(s.open(path));
    EXPECT_FALSE(s.isPersistent());
    EXPECT_TRUE(log.contains(path));
    EXPECT_TRUE(log.contains("in memory"));
    EXPECT_TRUE(s.setInt("TotalPoints", 5));
    EXPECT_EQ(s.getInt("TotalPoints"), 5);
    EXPECT_EQ(readAll(blocker), "x");
}

TEST_F(StoreTest, ReadOnlyDirectoryKeepsFileAndReadsItsValues) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    {
        SettingsStore s;
        ASSERT_TRUE(s.open(file_));
        s.setInt("TotalPoints", 1234);
    }
    const std::string before = readAll(file_);
    // Without write permission the directory can be listed and entered, but no file can be created
    // or renamed in it.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    engine::LogCapture log;
    SettingsStore s;
    const bool persistent = s.open(file_);
    // Restored before any check, so a failure cannot leave a directory that resists clean-up.
    // Later writes must still stay in memory, although the directory is writable again.
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_FALSE(persistent);
    EXPECT_TRUE(log.contains("in memory"));
    EXPECT_EQ(s.getInt("TotalPoints"), 1234);
    EXPECT_TRUE(s.setInt("TotalPoints", 1));
    EXPECT_EQ(s.getInt("TotalPoints"), 1);
    EXPECT_EQ(readAll(file_), before);
    EXPECT_TRUE(filesStartingWith("settings.db.bad-").empty());
}

TEST_F(StoreTest, BadFileInReadOnlyDirectoryIsLeftAloneAndStoreRunsInMemory) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    makeGarbage(file_);
    const std::string before = readAll(file_);
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    engine::LogCapture log;
    SettingsStore s;
    const bool persistent = s.open(file_);
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_FALSE(persistent);
    EXPECT_TRUE(log.contains(file_));
    EXPECT_TRUE(log.contains("in memory"));
    EXPECT_TRUE(s.setInt("TotalPoints", 3));
    EXPECT_EQ(s.getInt("TotalPoints"), 3);
    // The bad file is neither renamed nor overwritten, so its contents are still there for a later
    // run.
    EXPECT_EQ(readAll(file_), before);
}

TEST_F(StoreTest, KeysAndValuesWithSqlTextStayPlainData) {
    // The explicit length 10 keeps the zero byte inside that key. With plain "nul" also listed, a
    // key cut at the zero byte would make the two collide.
    const std::vector<std::string> keys = {
        "a'; DROP TABLE settings; --",
        "\"quoted\" key",
        "Robert'); DELETE FROM settings WHERE ('1'='1",
        "key with ? and ?1 and :name",
        std::string("nul\0inside", 10),
        "nul",
        "",
    };
    {
        SettingsStore s;
        ASSERT_TRUE(s.open(file_));
        s.setInt("TotalPoints", 42);
        for (size_t i = 0; i < keys.size(); ++i) {
            // Each value is the next key plus an SQL tail, wrapping round at the end, so values
            // carry the same awkward text and a mixed-up pair would show.
            ASSERT_TRUE(s.setString(keys[i], keys[(i + 1) % keys.size()] + "' OR 1=1 --"));
        }
    }
    SettingsStore s;
    ASSERT_TRUE(s.open(file_));
    EXPECT_EQ(s.getInt("TotalPoints"), 42);
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(s.getString(keys[i]), keys[(i + 1) % keys.size()] + "' OR 1=1 --") << i;
    }
    // Seven keys plus TotalPoints make eight entries.
    EXPECT_EQ(s.entries().size(), keys.size() + 1);
    s.deleteKey("nul");
    EXPECT_TRUE(s.hasKey(std::string("nul\0inside", 10)));
    // No key has this name, so nothing may go. Pasted into a statement, it would match every row;
    // instead seven entries remain, the eight less "nul".
    s.deleteKey("' OR 1=1 --");
    EXPECT_EQ(s.entries().size(), keys.size());
}

TEST(StoreGlobal, InMemoryUntilTheAppInstallsOne) {
    // Clears whatever an earlier test may have installed, so the next call has to supply a store
    // by itself.
    SettingsStore::setGlobal(nullptr);
    SettingsStore& first = SettingsStore::global();
    EXPECT_FALSE(first.isPersistent());
    first.setInt("k", 1);
    EXPECT_EQ(SettingsStore::global().getInt("k"), 1);

    auto mine = std::make_unique<SettingsStore>();
    mine->setInt("k", 2);
    SettingsStore::setGlobal(std::move(mine));
    EXPECT_EQ(SettingsStore::global().getInt("k"), 2);

    SettingsStore::setGlobal(nullptr);
    // Neither the 1 nor the 2 written above may be left: after a reset, the global store starts
    // empty.
    EXPECT_FALSE(SettingsStore::global().hasKey("k"));
}

TEST(StoreDefaultPath, FollowsXdgDataHome) {
    // HOME is fixed as well, so the fallback paths expected below don't depend on who runs the
    // test.
    testutil::ScopedEnv home("HOME", "/home/player");
    testutil::ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(SettingsStore::defaultPath(), "/data/xdg/ravelock/settings.db");
    setenv("XDG_DATA_HOME", "relative/dir", 1);  // invalid for XDG: ignored
    EXPECT_EQ(SettingsStore::defaultPath(), "/home/player/.local/share/ravelock/settings.db");
    // Set but empty has to behave like unset, which is checked next; both fall back to the
    // directory under HOME.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(SettingsStore::defaultPath(), "/home/player/.local/share/ravelock/settings.db");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(SettingsStore::defaultPath(), "/home/player/.local/share/ravelock/settings.db");
}

}  // namespace
