// The game finds its data at run time: an override first, then beside the executable and the
// install, then the source tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/TempDir.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"

namespace fs = std::filesystem;
using engine::DataDir;

namespace {

// Both the environment variable and the set root belong to the whole process, so they are cleared
// before and after each test; otherwise one test's override would decide another's root.
class DataDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        unsetenv("RAVELOCK_DATA_DIR");
        DataDir::setRoot("");
    }
    void TearDown() override {
        unsetenv("RAVELOCK_DATA_DIR");
        DataDir::setRoot("");
    }
    testutil::TempDir tmp_{"ravelock-data"};
    // Bound to the path held by tmp_, so it must stay declared after it: members are built in
    // declaration order.
    const fs::path& dir_ = tmp_.path();
};

TEST_F(DataDirTest, TheOverrideWinsWhenItHoldsTheData) {
    std::ofstream(dir_ / "cars.json") << "{}";
    setenv("RAVELOCK_DATA_DIR", dir_.c_str(), 1);
    EXPECT_EQ(DataDir::candidates().front(), dir_.string());
    EXPECT_EQ(fs::path(DataDir::root()), fs::weakly_canonical(dir_));
}

TEST_F(DataDirTest, AnOverrideWithoutDataIsReportedAndSkipped) {
    setenv("RAVELOCK_DATA_DIR", dir_.c_str(), 1);
    engine::LogCapture log;
    const std::string root = DataDir::root();
    // The folder exists but has no cars.json, so the search moves on. The test therefore needs a
    // real data folder among the later candidates.
    EXPECT_NE(fs::path(root), fs::weakly_canonical(dir_));
    EXPECT_TRUE(fs::is_regular_file(fs::path(root) / "cars.json")) << root;
    EXPECT_TRUE(log.contains("holds no game data")) << root;
}

TEST_F(DataDirTest, BesideTheExecutableAndTheInstallComeBeforeTheSourceTree) {
    auto all = DataDir::candidates();
    ASSERT_GE(all.size(), 3u);
    const fs::path exe = fs::read_symlink("/proc/self/exe").parent_path();
    // With the test binary at /a/bin/tests, these are /a/bin/data and /a/share/ravelock.
    EXPECT_EQ(all[0], (exe / "data").string());
    EXPECT_EQ(all[1], (exe.parent_path() / "share" / "ravelock").string());
}

}  // namespace
