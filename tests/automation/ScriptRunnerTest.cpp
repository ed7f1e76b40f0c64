/*
 * Feeds small scripts to the automation runner and checks the exit code and the message that comes
 * back: 2 when the text does not parse, 1 when a step fails, 0 when the script gets through. The
 * in-process tests share one helper that parses, runs and captures stderr, so a case is just a
 * text and the message it must produce. The world and the store outlive a single run, which lets a
 * test inspect them or run a second script on them. The last test starts the real binary instead
 * and reads its output through a pipe.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "../engine/EngineFixture.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/store/SettingsStore.h"
#include "scenes/DemoScene.h"

using namespace engine;

namespace {

class RunnerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        SettingsStore::setGlobal(nullptr);
        SceneManager::registerScene(21, "EngineDemo", scenes::buildEngineDemo);
    }
    // Gives 2 without running anything when the text is refused, otherwise the runner's own code.
    // `stderrText` receives the parse error in the first case and what the run wrote to stderr in
    // the second.
    int run(const std::string& text, std::string* stderrText = nullptr) {
        std::string err;
        auto s = ScriptRunner::parse("t.rvs", text, err);
        if (!s) {
            if (stderrText) *stderrText = err;
            return 2;
        }
        testing::internal::CaptureStderr();
        int rc = ScriptRunner::run(*s);
        std::string out = testing::internal::GetCapturedStderr();
        if (stderrText) *stderrText = out;
        return rc;
    }
};

TEST_F(RunnerTest, MalformedLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* want;
    };
    const Case cases[] = {
        {"load EngineDemo\nwiat 1\n", "t.rvs:2: unknown command 'wiat'"},
        {"# ok\n\nwait\n", "t.rvs:3: 'wait' takes 1 argument(s), got 0"},
        {"wait -3\n", "t.rvs:1: 'wait' needs a number"},
        {"frames lots\n", "t.rvs:1: 'frames' needs a number"},
        {"expect text DemoText \"open\n", "t.rvs:1: unterminated text"},
        {"expect colour DemoText red\n", "t.rvs:1: unknown check 'colour'"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(run(c.text, &err), 2) << c.text;
        EXPECT_NE(err.find(c.want), std::string::npos) << "got: " << err;
    }
}

// The raw string passes backslashes on untouched, so it is the script parser that must turn \" and
// \n into characters. The checks around `frames 1` pin the change from "Wait..." to "Pressed 1" to
// that single frame. The later `call` adds to the click, hence 2 presses.
TEST_F(RunnerTest, DemoScriptPasses) {
    std::string err;
    int rc = run(R"(set "Player Name" "Ann \"A\"\nB"
set TotalPoints 500
expect store TotalPoints 500
expect store "Player Name" "Ann \"A\"\nB"
load EngineDemo
expect scene EngineDemo
expect text DemoText "Press the button"
expect active Canvas/DemoButton true
expect active #Untagged true # a tag glued to '#', then a trailing comment
click DemoButton
expect text DemoText "Wait..."
wait 0.98
expect text DemoText "Wait..."
frames 1
expect text DemoText "Pressed 1"
call DemoController.Press
expect field DemoController.presses 2
expect field DemoController.scheduledFired true
expect timescale 1
expect log "loaded EngineDemo"
)",
                 &err);
    EXPECT_EQ(rc, 0) << err;
}

TEST_F(RunnerTest, FirstFailingCheckEndsTheRunWithItsLine) {
    struct Case {
        const char* text;
        const char* want;
    };
    // `drive` gets through the parser and fails only when it is run, so it belongs here with code
    // 1 and not among the malformed lines with code 2.
    const Case cases[] = {
        {"load EngineDemo\n\nexpect text DemoText \"Nope\"\nexpect scene Other\n",
         "t.rvs:3: expected \"Nope\" got \"Press the button\""},
        {"expect store Missing 3\n", "t.rvs:1: expected Missing = 3 got nothing stored"},
        {"load EngineDemo\nexpect field DemoController.presses 1\n",
         "t.rvs:2: expected DemoController.presses = 1 got 0"},
        {"load EngineDemo\nclick NoSuchButton\n", "t.rvs:2: no object NoSuchButton"},
        {"load Nowhere\n", "t.rvs:1: no scene 'Nowhere' in the build"},
        {"load EngineDemo\ncall DemoController.Fly\n",
         "t.rvs:2: DemoController has no operation Fly"},
        {"drive autopilot\n", "t.rvs:1: 'drive' is not available yet"},
    };
    for (const auto& c : cases) {
        // The previous case leaves its scene and store values behind, so each case starts from a
        // reset world with the demo scene registered again.
        reset();
        SceneManager::registerScene(21, "EngineDemo", scenes::buildEngineDemo);
        std::string err;
        EXPECT_EQ(run(c.text, &err), 1) << c.text;
        EXPECT_NE(err.find(c.want), std::string::npos) << "got: " << err;
    }
}

TEST_F(RunnerTest, HiddenButtonsCannotBeClicked) {
    std::string err;
    int rc = run("load EngineDemo\nframes 1\n", &err);
    ASSERT_EQ(rc, 0);
    SceneManager::find("DemoButton")->setActive(false);
    EXPECT_EQ(run("expect active DemoButton false\nclick DemoButton\n", &err), 1);
    EXPECT_NE(err.find("t.rvs:2: cannot click DemoButton: hidden"), std::string::npos) << err;
}

TEST_F(RunnerTest, DumpListsStoreAndSceneTreeWithFields) {
    std::string err;
    ASSERT_EQ(run("set Coins 7\nload EngineDemo\nframes 1\n", &err), 0) << err;
    std::string json = ScriptRunner::dumpJson();
    EXPECT_NE(json.find("\"Coins\": 7"), std::string::npos);
    EXPECT_NE(json.find("\"DemoController\""), std::string::npos);
    EXPECT_NE(json.find("\"presses\": 0"), std::string::npos);
    EXPECT_NE(json.find("\"DemoText\""), std::string::npos);
}

// The real binary, headless: a failing script exits 1 and names its line.
TEST(RunnerBinary, FailingScriptExitsOneWithTheLine) {
    auto dir = std::filesystem::temp_directory_path() / "ravelock-runner-test";
    std::filesystem::create_directories(dir);
    auto script = dir / "fail.rvs";
    // The unnamed stream closes at the end of this statement, so the script is completely on disk
    // before the binary starts.
    std::ofstream(script) << "load EngineDemo\nexpect text DemoText \"Press the button\"\n"
                             "expect text DemoText \"wrong\"\n";
    // popen reads standard output only; 2>&1 brings the runner's error line into the same pipe.
    std::string cmd = std::string(RAVELOCK_BIN) + " --headless --script " + script.string() +
                      " --store " + (dir / "s.db").string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    int status = pclose(p);
    EXPECT_EQ(WEXITSTATUS(status), 1) << out;
    EXPECT_NE(out.find("fail.rvs:3: expected \"wrong\" got \"Press the button\""),
              std::string::npos)
        << out;
}

}  // namespace
