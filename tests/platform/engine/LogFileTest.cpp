// The log file: in the user's state folder, never on a device or folder, and rotated at a size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/ScopedEnv.h"
#include "common/TempDir.h"
#include "platform/engine/Log.h"

namespace fs = std::filesystem;
using engine::Log;

namespace {

// Gives each test its own temporary folder. The log is static state shared by the tests, so
// TearDown closes the file while that folder still exists.
class LogFileTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::setStderr(false); }
    void TearDown() override { Log::closeFile(); }
    // A file that cannot be opened reads as an empty string.
    static std::string readAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    testutil::TempDir tmp_{"ravelock-log"};
    // Refers into tmp_, so it must stay declared after it.
    const fs::path& dir_ = tmp_.path();
    testutil::ScopedEnv state_{"XDG_STATE_HOME"}, home_{"HOME"};
};

TEST_F(LogFileTest, TheLogLivesInTheStateFolder) {
    setenv("XDG_STATE_HOME", dir_.c_str(), 1);
    EXPECT_EQ(Log::defaultPath(), (dir_ / "ravelock" / "ravelock.log").string());
    // With no usable XDG_STATE_HOME, relative or unset, the path falls back to .local/state under
    // HOME.
    setenv("XDG_STATE_HOME", "relative/state", 1);  // not absolute: ignored
    setenv("HOME", dir_.c_str(), 1);
    EXPECT_EQ(Log::defaultPath(), (dir_ / ".local/state/ravelock/ravelock.log").string());
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(Log::defaultPath(), (dir_ / ".local/state/ravelock/ravelock.log").string());

    // Its folder is made on opening.
    ASSERT_TRUE(Log::openFile(Log::defaultPath()));
    engine::logInfo("test", "hello file");
    EXPECT_EQ(Log::filePath(), Log::defaultPath());
    EXPECT_NE(readAll(Log::defaultPath()).find("[info] test: hello file"), std::string::npos);
}

TEST_F(LogFileTest, DevicesAndFoldersAreNoLogFiles) {
    EXPECT_FALSE(Log::openFile("/dev/null"));
    EXPECT_FALSE(Log::openFile(dir_.string()));
    // A refused file leaves no path behind.
    EXPECT_TRUE(Log::filePath().empty());
}

TEST_F(LogFileTest, AFullLogMovesAsideAndANewOneBegins) {
    const fs::path file = dir_ / "ravelock.log";
    ASSERT_TRUE(Log::openFile(file.string(), 2000));
    // With prefix and line end each line takes 38 or 39 bytes, 3890 in all, so the limit of 2000
    // is passed once.
    for (int i = 0; i < 100; ++i) engine::logInfo("test", "line {} of a long session", i);
    // The slack of 100 bytes leaves room for one line that crosses the limit.
    EXPECT_LE(fs::file_size(file), 2000u + 100u);
    ASSERT_TRUE(fs::exists(dir_ / "ravelock.log.1"));
    EXPECT_LE(fs::file_size(dir_ / "ravelock.log.1"), 2000u + 100u);
    EXPECT_NE(readAll(file).find("line 99 of"), std::string::npos);
    // Only one old file is kept.
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2);

    // A log already full when the game starts is moved aside at once.
    Log::closeFile();
    // Written while the log is closed: 5001 bytes, well over the limit given on reopening.
    std::ofstream(file, std::ios::trunc) << std::string(5000, 'x') << '\n';
    ASSERT_TRUE(Log::openFile(file.string(), 2000));
    engine::logInfo("test", "fresh start");
    // Comparing the whole content shows that none of the old bytes stayed in front of the new
    // line.
    EXPECT_EQ(readAll(file), "[info] test: fresh start\n");
}

}  // namespace
