// Numbers in scripts are checked before anything runs: a number a command cannot use is refused
// with its line, never converted into a wrapped or empty value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "automation/ScriptCommands.h"
#include "common/TempDir.h"
#include "platform/automation/ScriptNumber.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/EngineFixture.h"
#include "platform/store/SettingsStore.h"

using namespace engine;

namespace {

class ScriptNumbersTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        SettingsStore::setGlobal(nullptr);
        scenes::registerScriptCommands();
    }
    void TearDown() override {
        ScriptRunner::clearCommands();
        EngineTest::TearDown();
    }
};

TEST_F(ScriptNumbersTest, NumbersACommandCannotUseAreRefusedWithTheirLine) {
    struct Case {
        const char* text;
        const char* want;
    };
    const Case cases[] = {
        {"frames 1e10\n", "t.rvs:1: 'frames' needs a number from 0 to 4320000 with no fraction"},
        {"frames 2.5\n", "t.rvs:1: 'frames' needs a number"},
        {"# wait\nwait 1e300\n", "t.rvs:2: 'wait' needs a number from 0 to 86400"},
        {"wait inf\n", "t.rvs:1: 'wait' needs a number"},
        {"wait nan\n", "t.rvs:1: 'wait' needs a number"},
        {"set x 1e10\n",
         "t.rvs:1: 'set' of an integer needs a number from -2147483648 to "
         "2147483647"},
        {"set x 2147483648\n", "t.rvs:1: 'set' of an integer"},
        {"set x 1e39.5\n", "t.rvs:1: 'set' needs a number or a text"},
        {"set x 3.5e38\n", "t.rvs:1: 'set' needs a number a float can hold"},
        {"load 4294967297\n", "t.rvs:1: 'load' by build index needs a number from 0 to"},
        {"until field A.b 1 1e12\n", "t.rvs:1: 'until' needs a number from 0 to 86400"},
        // Decimal only: strtod's hexadecimal is not a script number.
        {"wait 0x10\n", "t.rvs:1: 'wait' needs a number from 0 to 86400, got '0x10'"},
        {"frames 0X1p4\n", "t.rvs:1: 'frames' needs a number"},
        {"set x 0x10\n", "t.rvs:1: 'set' needs a number or a text"},
        // A plug-in's numbers are checked before the script runs too.
        {"service answer -1\n", "t.rvs:1: 'service answer' needs a number from 0 to 86400"},
        {"service noad 1e300\n", "t.rvs:1: 'service noad' needs a number from 0 to 86400"},
        {"load 0\nservice\n", "t.rvs:2: service takes silent"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(ScriptRunner::parse("t.rvs", c.text, err)) << c.text;
        EXPECT_NE(err.find(c.want), std::string::npos) << c.text << " got: " << err;
    }
    // What a command can use still reads as before.
    std::string err;
    auto ok = ScriptRunner::parse(
        "t.rvs", "frames 4320000\nwait 0.5\nset a -2147483648\nset b 1e3\nset c 2.5\n", err);
    ASSERT_TRUE(ok) << err;
    ASSERT_EQ(ScriptRunner::run(*ok), 0);
    EXPECT_EQ(SettingsStore::global().getInt("a"), -2147483647 - 1);
    EXPECT_EQ(SettingsStore::global().getInt("b"), 1000);
    EXPECT_FLOAT_EQ(SettingsStore::global().getFloat("c"), 2.5f);
    // Integers up to the top of the range compare as integers, not as the nearest float.
    auto top = ScriptRunner::parse("t.rvs", "set d 2147483647\nexpect store d 2147483647\n", err);
    ASSERT_TRUE(top) << err;
    EXPECT_EQ(ScriptRunner::run(*top), 0);
}

TEST_F(ScriptNumbersTest, AHugeArgumentIsQuotedOnlyInPart) {
    const std::string huge(100000, '9');
    std::string err;
    EXPECT_FALSE(ScriptRunner::parse("t.rvs", "frames " + huge + "\n", err));
    EXPECT_NE(err.find("t.rvs:1: 'frames'"), std::string::npos) << err.substr(0, 200);
    EXPECT_LT(err.size(), 200u);
    EXPECT_FALSE(ScriptRunner::parse("t.rvs", std::string(100000, 'x') + "\n", err));
    EXPECT_NE(err.find("t.rvs:1: unknown command"), std::string::npos);
    EXPECT_LT(err.size(), 200u);
}

TEST_F(ScriptNumbersTest, FloatsMustBeFiniteAndFitAFloat) {
    EXPECT_EQ(ScriptNumber::toFloat("1.5"), 1.5f);
    EXPECT_EQ(ScriptNumber::toFloat("-3e2"), -300.0f);
    for (const char* bad : {"inf", "-inf", "nan", "1e39", "1e400", "", "1.5x", " 1"})
        EXPECT_FALSE(ScriptNumber::toFloat(bad)) << bad;
}

// Only a regular file of a sane size is read as a script: a folder or a device is refused at once.
TEST_F(ScriptNumbersTest, FoldersDevicesAndHugeFilesAreNotScripts) {
    testutil::TempDir tmp{"ravelock-script-numbers"};
    const auto& dir = tmp.path();
    const std::string big = (dir / "big.rvs").string();
    {
        std::ofstream out(big);
        const std::string line(1023, '#');
        for (int i = 0; i < 5 * 1024; ++i) out << line << '\n';
    }
    for (const std::string& path : {dir.string(), std::string("/dev/zero"), big}) {
        std::string err;
        EXPECT_FALSE(ScriptRunner::load(path, err)) << path;
        EXPECT_EQ(err.rfind(path + ": ", 0), 0u) << err;
    }
}

}  // namespace
