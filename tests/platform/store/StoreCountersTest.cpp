// Counters in the store: additions and payments are one statement each, so writers that share a
// store file never lose one another's changes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/TempDir.h"
#include "platform/engine/Log.h"
#include "platform/store/SettingsStore.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

class StoreCountersTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::setStderr(false); }
    testutil::TempDir tmp_{"ravelock-counters"};
    const std::string file_ = (tmp_.path() / "settings.db").string();
};

// What an addition does with the value it finds, in memory and in a file alike.
TEST_F(StoreCountersTest, AnAdditionStartsFromWhatATypedReadSeesAndStaysInItsRange) {
    struct Case {
        const char* what;
        void (*before)(SettingsStore&);
        std::int64_t delta;
        int lo, hi;
        std::optional<int> result;
    };
    const Case cases[] = {
        {"absent counts as 0", [](SettingsStore&) {}, 3000, INT_MIN, INT_MAX, 3000},
        {"adds to the value", [](SettingsStore& s) { s.setInt("c", 500); }, 3000, INT_MIN, INT_MAX,
         3500},
        {"stops at the top", [](SettingsStore& s) { s.setInt("c", 2147483000); }, 3 * 1000, INT_MIN,
         INT_MAX, INT_MAX},
        {"stops at the bottom", [](SettingsStore& s) { s.setInt("c", INT_MIN + 5); }, -10, INT_MIN,
         INT_MAX, INT_MIN},
        {"a huge amount does not wrap", [](SettingsStore& s) { s.setInt("c", -7); }, INT64_MAX,
         INT_MIN, INT_MAX, INT_MAX},
        {"text counts as 0", [](SettingsStore& s) { s.setString("c", "12"); }, 2, INT_MIN, INT_MAX,
         2},
        {"a float counts as 0", [](SettingsStore& s) { s.setFloat("c", 4.5f); }, 1, INT_MIN,
         INT_MAX, 1},
        {"an old value below the range is raised first",
         [](SettingsStore& s) { s.setInt("c", -4); }, 1, 0, INT_MAX, 1},
        {"a sum above the range is held", [](SettingsStore& s) { s.setInt("c", 6); }, 1, 0, 7, 7},
        {"an empty range adds nothing", [](SettingsStore& s) { s.setInt("c", 6); }, 1, 5, 4,
         std::nullopt},
    };
    for (bool onFile : {false, true}) {
        for (const Case& c : cases) {
            SettingsStore s;
            if (onFile) {
                fs::remove(file_);
                ASSERT_TRUE(s.open(file_));
            }
            c.before(s);
            const auto before = s.entry("c");
            EXPECT_EQ(s.add("c", c.delta, c.lo, c.hi), c.result) << c.what;
            if (c.result) {
                EXPECT_EQ(s.getInt("c", -99), *c.result) << c.what;
            } else {
                EXPECT_EQ(s.entry("c").has_value(), before.has_value()) << c.what;
                EXPECT_EQ(s.getInt("c", -99), before ? before->intValue : -99) << c.what;
            }
        }
    }
}

TEST_F(StoreCountersTest, APaymentIsTakenOnlyWhenTheBalanceCoversIt) {
    SettingsStore s;
    ASSERT_TRUE(s.open(file_));
    // A payment refused for want of coins is an answer, not a fault of the store.
    engine::LogCapture log;
    EXPECT_EQ(s.spend("TotalPoints", 1), std::nullopt);  // nothing there to pay with
    EXPECT_FALSE(s.hasKey("TotalPoints"));
    s.setInt("TotalPoints", 5000);
    EXPECT_EQ(s.spend("TotalPoints", 3000), 2000);
    EXPECT_EQ(s.spend("TotalPoints", 2001), std::nullopt);
    EXPECT_EQ(s.getInt("TotalPoints"), 2000);
    EXPECT_EQ(s.spend("TotalPoints", -5), std::nullopt);  // not a way to add coins
    EXPECT_EQ(s.getInt("TotalPoints"), 2000);
    EXPECT_EQ(s.spend("TotalPoints", 2000), 0);
    EXPECT_EQ(s.spend("TotalPoints", 0), 0);
    s.setString("TotalPoints", "9999");
    EXPECT_EQ(s.spend("TotalPoints", 1), std::nullopt);  // text is not a balance
    EXPECT_EQ(s.getString("TotalPoints"), "9999");
    EXPECT_FALSE(log.contains("could not"));
    // And the store goes on writing after one.
    EXPECT_TRUE(s.setInt("TotalPoints", 10));
    EXPECT_EQ(s.add("TotalPoints", 5), 15);
}

// Two processes, each with its own store on one file, add 3000 coins to 500 in small steps and
// pay some back while the other does the same: every change counts (a read followed by a write
// ended anywhere from 3310 to 4383).
TEST_F(StoreCountersTest, TwoProcessesAddingToOneStoreLoseNothing) {
    {
        SettingsStore s;
        ASSERT_TRUE(s.open(file_));
        s.setInt("TotalPoints", 500);
    }
    constexpr int kSteps = 300;
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int c = 0; c < 2; ++c) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(go[1]);
            char byte;
            if (read(go[0], &byte, 1) != 0) _exit(5);  // both start when the pipe closes
            SettingsStore s;
            if (!s.open(file_)) _exit(2);
            for (int i = 0; i < kSteps; ++i) {
                if (!s.add("TotalPoints", 12)) _exit(3);
                if (!s.spend("TotalPoints", 2)) _exit(4);
                if (!s.add("CountWinGame", 1)) _exit(3);
            }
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
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    SettingsStore s;
    ASSERT_TRUE(s.open(file_));
    EXPECT_EQ(s.getInt("TotalPoints"), 500 + 2 * kSteps * 10);
    EXPECT_EQ(s.getInt("CountWinGame"), 2 * kSteps);
}

// The same with threads of one process, each with its own handle.
TEST_F(StoreCountersTest, TwoHandlesAddingFromTwoThreadsLoseNothing) {
    SettingsStore first, second;
    ASSERT_TRUE(first.open(file_));
    ASSERT_TRUE(second.open(file_));
    auto adding = [](SettingsStore& s) {
        for (int i = 0; i < 200; ++i) s.add("CountAdsUnlockCar3", 1, 0);
    };
    std::thread a(adding, std::ref(first));
    std::thread b(adding, std::ref(second));
    a.join();
    b.join();
    EXPECT_EQ(first.getInt("CountAdsUnlockCar3"), 400);
    EXPECT_EQ(second.getInt("CountAdsUnlockCar3"), 400);
}

}  // namespace
