// What keeps two copies of the game and the player's own files safe around the store.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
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
