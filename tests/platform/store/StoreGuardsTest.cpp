// What keeps two copies of the game and the player's own files safe around the store.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/TempDir.h"
#include "platform/engine/Log.h"
#include "platform/store/InstanceLock.h"
#include "platform/store/SettingsStore.h"

namespace fs = std::filesystem;
using engine::InstanceLock;
using engine::SettingsStore;

namespace {

class StoreGuardsTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::setStderr(false); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    static std::string readAll(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    testutil::TempDir tmp_{"ravelock-guards"};
    const fs::path& dir_ = tmp_.path();
};

// Copies started together on a fresh store: each one creates the schema or finds it made by the
// other, and none falls back to memory.
TEST_F(StoreGuardsTest, CopiesCreatingAFreshStoreTogetherAllKeepTheirFile) {
    constexpr int kRounds = 6, kCopies = 4;
    for (int round = 0; round < kRounds; ++round) {
        const std::string file = path("race" + std::to_string(round) + ".db");
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> children;
        for (int c = 0; c < kCopies; ++c) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(go[1]);
                char byte;
                if (read(go[0], &byte, 1) != 0) _exit(5);  // all start when the pipe closes
                SettingsStore s;
                if (!s.open(file)) _exit(2);
                if (!s.setInt("copy" + std::to_string(c), c + 1)) _exit(3);
                _exit(0);
            }
            children.push_back(child);
        }
        close(go[0]);
        close(go[1]);
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "round " << round;
        }
        SettingsStore s;
        ASSERT_TRUE(s.open(file));
        EXPECT_TRUE(s.setAsidePath().empty());
        for (int c = 0; c < kCopies; ++c)
            EXPECT_EQ(s.getInt("copy" + std::to_string(c)), c + 1) << "round " << round;
    }
}

TEST_F(StoreGuardsTest, OnlyStoresMayBeOpenedWhenThePlayerNamesAFile) {
    // Ours, empty, absent: fine.
    {
        SettingsStore s;
        ASSERT_TRUE(s.open(path("mine.db")));
        s.setInt("TotalPoints", 5);
    }
    std::ofstream(path("empty.db")).close();
    EXPECT_FALSE(SettingsStore::notAStore(path("mine.db")));
    EXPECT_FALSE(SettingsStore::notAStore(path("empty.db")));
    EXPECT_FALSE(SettingsStore::notAStore(path("absent.db")));
    // A damaged store of ours is still ours: opening it sets it aside as before.
    {
        std::string bytes = readAll(path("mine.db"));
        ASSERT_GT(bytes.size(), 200u);
        for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = '\x5a';
        std::ofstream(path("damaged.db"), std::ios::binary) << bytes;
    }
    EXPECT_FALSE(SettingsStore::notAStore(path("damaged.db")));

    // Not stores: a text file, a folder, a device, another program's database.
    std::ofstream(path("notes.txt")) << "shopping list\n";
    fs::create_directories(path("folder"));
    {
        SQLite::Database other(path("other.db"), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        other.exec("CREATE TABLE photos (id INTEGER, name TEXT)");
    }
    for (const std::string& p :
         {path("notes.txt"), path("folder"), std::string("/dev/null"), path("other.db")}) {
        auto why = SettingsStore::notAStore(p);
        ASSERT_TRUE(why) << p;
        EXPECT_FALSE(why->empty());
    }
    EXPECT_EQ(readAll(path("notes.txt")), "shopping list\n");
}

// A store that passes the checks at open but is damaged where a write lands (found by the store
// fuzz target): the write is not lost. The file is set aside, the values that can be read move to
// a new store, and the write lands there.
TEST_F(StoreGuardsTest, AWriteIntoADamagedPageMovesTheStoreToAFreshFileAndKeepsTheValue) {
    const std::string file = path("settings.db");
    fs::copy_file(std::string(RAVELOCK_TEST_DIR) + "/fixtures/store/damaged_where_writes_land.db",
                  file);
    engine::LogCapture log;
    {
        SettingsStore s;
        ASSERT_TRUE(s.open(file));
        EXPECT_EQ(s.getString("last_day_play"), "2026-05-01T12:00:00");
        EXPECT_TRUE(s.setInt("TotalPoints", 7));
        EXPECT_EQ(s.getInt("TotalPoints"), 7);
        EXPECT_TRUE(s.isPersistent());
        EXPECT_FALSE(s.setAsidePath().empty());
        EXPECT_TRUE(fs::exists(s.setAsidePath()));
        EXPECT_TRUE(s.setInt("CountWinGame", 2));
    }
    EXPECT_TRUE(log.contains("was damaged"));
    SettingsStore again;
    ASSERT_TRUE(again.open(file));
    EXPECT_EQ(again.getInt("TotalPoints"), 7);
    EXPECT_EQ(again.getInt("CountWinGame"), 2);
    EXPECT_EQ(again.getString("last_day_play"), "2026-05-01T12:00:00");
    EXPECT_FLOAT_EQ(again.getFloat("speed"), 1.5f);
}

// A store whose check fails when it is opened, with one damaged page of the key index in front of
// rows that all still read: it is set aside as before, but the new store starts with every key
// that reads, and one log line says why and how many.
TEST_F(StoreGuardsTest, AStoreThatFailsItsCheckAtOpenKeepsEveryKeyThatStillReads) {
    const std::string file = path("settings.db");
    {
        SettingsStore s;
        ASSERT_TRUE(s.open(file));
    }
    int indexRoot = 0;
    {
        SQLite::Database db(file, SQLite::OPEN_READWRITE);
        SQLite::Transaction t(db);
        SQLite::Statement put(db, "INSERT INTO settings (key, kind, value) VALUES (?1, 0, ?2)");
        for (int i = 0; i < 2007; ++i) {
            put.reset();
            put.bind(1, "CountAdsUnlockCar" + std::to_string(i));
            put.bind(2, i % 7);
            put.exec();
        }
        db.exec("INSERT INTO settings (key, kind, value) VALUES ('TotalPoints', 0, 4821)");
        t.commit();
        indexRoot =
            db.execAndGet("SELECT rootpage FROM sqlite_master WHERE type = 'index'").getInt();
        db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    ASSERT_GT(indexRoot, 1);
    {
        // An invalid page type where the index starts: the rows behind it are untouched.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(indexRoot - 1) * 4096);
        f.put('\x07');
    }
    const std::string damaged = readAll(file);

    engine::LogCapture log;
    SettingsStore s;
    ASSERT_TRUE(s.open(file));
    ASSERT_FALSE(s.setAsidePath().empty());
    EXPECT_EQ(readAll(s.setAsidePath()), damaged);  // the damaged file is kept as it was
    EXPECT_EQ(s.entries().size(), 2008u);
    EXPECT_EQ(s.getInt("TotalPoints"), 4821);
    EXPECT_EQ(s.getInt("CountAdsUnlockCar2006"), 2006 % 7);
    int lines = 0;
    for (const auto& line : log.lines()) {
        if (line.message.find(s.setAsidePath()) == std::string::npos) continue;
        ++lines;
        EXPECT_NE(line.message.find("kept the 2008 keys"), std::string::npos) << line.message;
        EXPECT_NE(line.message.find("failed its check"), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find('\n'), std::string::npos) << line.message;
    }
    EXPECT_EQ(lines, 1);

    SettingsStore again;
    ASSERT_TRUE(again.open(file));
    EXPECT_TRUE(again.setAsidePath().empty());
    EXPECT_EQ(again.getInt("TotalPoints"), 4821);
}

// Something other than a plain file where the lock goes is named for what it is; only another
// holder counts as "busy" (where closing the other copy helps).
TEST_F(StoreGuardsTest, ALockFileThatIsNotAPlainFileIsNamedForWhatItIs) {
    fs::create_directories(path("folder.lock"));
    fs::create_symlink(path("elsewhere"), path("link.lock"));
    ASSERT_EQ(mkfifo(path("pipe.lock").c_str(), 0644), 0);
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"folder.lock", "is a folder"},
        {"link.lock", "is a symbolic link"},
        {"pipe.lock", "is not a plain file"},
    };
    for (const auto& c : cases) {
        InstanceLock lock;
        std::string why;
        EXPECT_FALSE(lock.acquire(path(c.name), why)) << c.name;
        EXPECT_FALSE(lock.busy()) << c.name;
        EXPECT_NE(why.find("lock file " + path(c.name) + " " + c.says), std::string::npos) << why;
    }
    EXPECT_FALSE(fs::exists(path("elsewhere")));  // nothing was made through the link

    InstanceLock first, second;
    std::string why;
    ASSERT_TRUE(first.acquire(path("plain.lock"), why)) << why;
    EXPECT_FALSE(second.acquire(path("plain.lock"), why));
    EXPECT_TRUE(second.busy());
}

// SQLite's files beside a store: a link, a folder or a second name for one of them is named; the
// store does not write through it but runs in memory and says which file is in the way.
TEST_F(StoreGuardsTest, ALinkedJournalBesideTheStoreIsNamed) {
    const std::string file = path("settings.db");
    {
        SettingsStore s;
        ASSERT_TRUE(s.open(file));
        s.setInt("TotalPoints", 40);
    }
    std::ofstream(path("victim")) << "not a journal";
    EXPECT_FALSE(SettingsStore::companionProblem(file));
    const struct {
        const char* suffix;
        void (*make)(const std::string& at, const std::string& victim);
        const char* says;
    } cases[] = {
        {"-wal", [](const std::string& at, const std::string& v) { fs::create_symlink(v, at); },
         "is a symbolic link"},
        {"-shm", [](const std::string& at, const std::string& v) { fs::create_hard_link(v, at); },
         "has another name (a hard link)"},
        {"-journal", [](const std::string& at, const std::string&) { fs::create_directory(at); },
         "is a folder"},
    };
    for (const auto& c : cases) {
        const std::string at = file + c.suffix;
        c.make(at, path("victim"));
        const auto problem = SettingsStore::companionProblem(file);
        ASSERT_TRUE(problem) << c.suffix;
        EXPECT_EQ(*problem, at + " beside the store " + c.says);

        engine::LogCapture log;
        SettingsStore s;
        EXPECT_FALSE(s.open(file)) << c.suffix;
        EXPECT_TRUE(log.contains(at + " beside the store " + c.says)) << c.suffix;
        EXPECT_EQ(s.getInt("TotalPoints"), 40);  // what the store holds is still read
        EXPECT_TRUE(s.setInt("TotalPoints", 41));
        EXPECT_TRUE(readAll(path("victim")) == "not a journal") << c.suffix << " was written";
        fs::remove_all(at);
    }
}

TEST_F(StoreGuardsTest, OneHolderPerLockUntilItLetsGo) {
    const std::string lockFile = InstanceLock::pathFor(path("settings.db"));
    EXPECT_EQ(lockFile, path("settings.db.lock"));
    InstanceLock first, second;
    std::string why;
    ASSERT_TRUE(first.acquire(lockFile, why)) << why;
    EXPECT_FALSE(second.acquire(lockFile, why));
    EXPECT_NE(why.find("another copy of the game is already running"), std::string::npos) << why;
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_TRUE(second.acquire(lockFile, why)) << why;
    // A lock held by a process that dies goes with it.
    second.release();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock held;
        std::string e;
        if (!held.acquire(lockFile, e)) _exit(2);
        _exit(0);  // no release: the lock must still go with the process
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(first.acquire(lockFile, why)) << why;
    EXPECT_FALSE(InstanceLock().acquire(path("no/such/folder/x.lock"), why));
}

}  // namespace
