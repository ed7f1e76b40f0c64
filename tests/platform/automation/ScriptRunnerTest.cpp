/*
 * Runs small scripts through ScriptRunner and checks the exit code and the message with its line.
 * Most tests go through RunnerTest::run, which parses the text as "t.rvs" and runs it against one
 * of two scenes: the engine demo, or Covers, built here with buttons that can and cannot be
 * pressed. The loaded scene outlives a run, so several tests load it with one script, change an
 * object from C++ and go on with a second script. The last test starts the real program instead.
 */
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "common/TempDir.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/engine/EngineFixture.h"
#include "platform/input/Input.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "scenes/DemoScene.h"

using namespace engine;

namespace {

// Counts what the keyboard gives each frame.
class KeyWatcher : public Component {
    RAVELOCK_COMPONENT(KeyWatcher)
  public:
    // backs and returns count presses, one for each time a key goes down; upFrames counts the
    // frames in which the key is held.
    int backs = 0, upFrames = 0, returns = 0;
    std::string picked;
    KeyWatcher() {
        // Gives scripts something to call with an object as argument. The object's own name is
        // kept, or "none" for null, so a script can check which object its path led to.
        operation("Pick", [this](GameObject* g) { picked = g ? g->name() : "none"; });
        // The names registered here are what scripts write after the dot, as in KeyWatcher.backs.
        // Each is tied to the member's address, so a check reads the current value.
        field("picked", &picked);
        field("backs", &backs);
        field("upFrames", &upFrames);
        field("returns", &returns);
    }
    void update() override {
        backs += Input::backPressed() ? 1 : 0;
        upFrames += Input::key(SDL_SCANCODE_UP) ? 1 : 0;
        returns += Input::keyPressed(SDL_SCANCODE_RETURN) ? 1 : 0;
    }
};

// A button under a panel, a greyed button, a hidden one, one off the screen, and an open one
// with a caption on it.
void buildCovers(Scene& scene) {
    GameObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>()->stretch();
    // Gives back the object so that a caller can grey it or hide it in the same statement.
    auto button = [&](const char* name, glm::vec2 at) {
        GameObject* g = scene.createObject(name, canvas);
        g->addComponent<RectTransform>()->size({200, 80}).at(at);
        g->addComponent<Image>();
        g->addComponent<Button>();
        return g;
    };
    button("Open", {-400, 200});
    // Stretched over the whole of Open, so it lies on the very point a click aims at. A button's
    // own caption must not count as covering it.
    GameObject* caption = scene.createObject("Caption", scene.find("Open"));
    caption->addComponent<RectTransform>()->stretch();
    caption->addComponent<Text>()->text = "OPEN";
    button("Under", {0, 0});
    button("Greyed", {400, 200})->getComponent<Button>()->interactable = false;
    button("Hidden", {400, -200})->setActive(false);
    button("Away", {2000, 0});
    // Shares its centre with Under and is made after it; at 400 by 300 it hides that 200 by 80
    // button whole. It reaches 200 to each side, while Open and Greyed begin 300 from the middle,
    // so those stay clear.
    GameObject* cover = scene.createObject("Cover", canvas);
    cover->addComponent<RectTransform>()->size({400, 300}).at({0, 0});
    cover->addComponent<Image>();
    // Has no Button, so it also serves as the object that is refused as not being one.
    scene.createObject("Watcher")->addComponent<KeyWatcher>();
    // A name with a space, a slash path under it, and a hidden child.
    GameObject* car = scene.createObject("opponent Car0");
    scene.createObject("Wheel", car);
    // Inactive but present, which lets the tests tell "active false" from "no object".
    scene.createObject("Flag", car)->setActive(false);
}

// Holds the two scenes and the run helper. The helper gives 2 when the text does not parse, and
// otherwise the runner's own result: 0 when the script passes and 1 when a line fails.
class RunnerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Drops the store an earlier test may have set, as the scripts here write and read stored
        // values.
        SettingsStore::setGlobal(nullptr);
        SceneManager::registerScene(21, "EngineDemo", scenes::buildEngineDemo);
        SceneManager::registerScene(22, "Covers", buildCovers);
        Input::reset();
    }
    // stderrText gets the parse error or, for a script that ran, what was written to stderr.
    // Nothing is reset in between, so a second call goes on with the scene the first one loaded.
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
    // Comments and blank lines count towards the line number: the third line of "# ok", nothing,
    // "wait" is reported as 3.
    const Case cases[] = {
        {"load EngineDemo\nwiat 1\n", "t.rvs:2: unknown command 'wiat'"},
        {"# ok\n\nwait\n", "t.rvs:3: 'wait' takes 1 argument(s), got 0"},
        {"wait -3\n", "t.rvs:1: 'wait' needs a number"},
        {"frames lots\n", "t.rvs:1: 'frames' needs a number"},
        {"expect text DemoText \"open\n", "t.rvs:1: unterminated text"},
        {"expect colour DemoText red\n", "t.rvs:1: unknown check 'colour'"},
        {"stats\n", "t.rvs:1: 'stats' takes 1 argument(s), got 0"},
        {"frames 1\nstats clear\n", "t.rvs:2: stats takes: reset, got 'clear'"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(run(c.text, &err), 2) << c.text;
        EXPECT_NE(err.find(c.want), std::string::npos) << "got: " << err;
    }
}

TEST_F(RunnerTest, DemoScriptPasses) {
    std::string err;
    // In this raw string the \" and \n reach the script parser as written, so its own escapes are
    // tried too. 0.98 s is 49 frames at 50 a second, and the single frame after it makes 50, the
    // full second at which the text changes. The direct call to Press then brings presses to 2.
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
        // An object that is not there is neither active nor inactive: a misspelt name fails.
        {"load EngineDemo\nexpect active NoSuchPanel true\n", "t.rvs:2: no object NoSuchPanel"},
        {"load EngineDemo\nexpect active NoSuchPanel false\n", "t.rvs:2: no object NoSuchPanel"},
        {"load Covers\nexpect active \"opponent Car0\"/Tyre false\n",
         "t.rvs:2: no object opponent Car0/Tyre"},
        {"load Covers\nexpect active \"opponent Car0\"/Flag true\n",
         "t.rvs:2: expected opponent Car0/Flag active true got false"},
        // Texts compare whole, not by their beginning.
        {"load EngineDemo\nexpect text DemoText \"Press\"\n",
         "t.rvs:2: expected \"Press\" got \"Press the button\""},
        // A click is a player's press at the button's centre.
        {"load Covers\nclick Under\n",
         "t.rvs:2: cannot click Under: covered at its centre by Cover"},
        {"load Covers\nclick Greyed\n", "t.rvs:2: cannot click Greyed: not interactable"},
        {"load Covers\nclick Hidden\n", "t.rvs:2: cannot click Hidden: hidden (inactive)"},
        {"load Covers\nclick Away\n", "t.rvs:2: cannot click Away: off the screen"},
        {"load Covers\nclick Watcher\n", "t.rvs:2: Watcher is not a button"},
        {"load Covers\nexpect visible Under\n",
         "t.rvs:2: expected Under visible got Under is covered by Cover"},
        {"load Covers\nexpect visible Hidden\n",
         "t.rvs:2: expected Hidden visible got Hidden is inactive"},
        {"load Covers\nexpect visible Away\n",
         "t.rvs:2: expected Away visible got Away is off the screen"},
        {"load Covers\nexpect visible Nowhere\n",
         "t.rvs:2: expected Nowhere visible got no object Nowhere"},
        {"load Covers\nkey pgup\n", "t.rvs:2: no key 'pgup'"},
        {"load Covers\nkey back twice\n", "t.rvs:2: key takes NAME, NAME hold or NAME release"},
    };
    for (const auto& c : cases) {
        // Gives each case a fresh engine, so no scene or object is left from the one before. The
        // scenes have to be registered again afterwards.
        reset();
        SceneManager::registerScene(21, "EngineDemo", scenes::buildEngineDemo);
        SceneManager::registerScene(22, "Covers", buildCovers);
        std::string err;
        EXPECT_EQ(run(c.text, &err), 1) << c.text;
        EXPECT_NE(err.find(c.want), std::string::npos) << "got: " << err;
    }
}

TEST_F(RunnerTest, OpenButtonsAndTheirCaptionsArePressedAndSeen) {
    std::string err;
    int clicks = 0;
    // Loads the scene and runs one frame first, so that the button exists when the listener is
    // added from C++.
    ASSERT_EQ(run("load Covers\nframes 1\n", &err), 0) << err;
    SceneManager::find("Open")->getComponent<Button>()->addListener([&] { ++clicks; });
    // Open and its caption must both be seen although one lies on the other, and Cover is visible
    // since nothing was made on top of it.
    EXPECT_EQ(run("expect visible Open\nexpect visible Open/Caption\nexpect visible Cover\n"
                  "click Open\n",
                  &err),
              0)
        << err;
    // Exactly one: a click that went through twice would fail here as well.
    EXPECT_EQ(clicks, 1);
}

// A key goes down for one frame's "pressed" and is let go, as a keyboard's would be, with or
// without a window; a held key stays down until released.
TEST_F(RunnerTest, KeysArePressedAndReleasedThroughTheInputStep) {
    std::string err;
    // back is pressed once and three frames follow, yet it counts 1. Two return lines in a row
    // count 2, so the first press must be let go before the second. up is held over 4 frames and
    // released for 4 more; a count of 5 shows that it stops with the release instead of running on
    // to 8.
    EXPECT_EQ(run(R"(load Covers
key back
frames 3
expect field KeyWatcher.backs 1
key return
key return
frames 2
expect field KeyWatcher.returns 2
key up hold
frames 4
key up release
frames 4
expect field KeyWatcher.upFrames 5
)",
                  &err),
              0)
        << err;
    // No key may stay down once the script is over.
    EXPECT_FALSE(Input::backPressed());
    EXPECT_FALSE(Input::key(SDL_SCANCODE_UP));
}

// wait rounds to whole frames at 50 a second: 5.1 s is 255 frames, not 254.
TEST_F(RunnerTest, WaitRunsTheNearestWholeNumberOfFrames) {
    int frames = 0;
    // The driver takes the place of the runner's own frame step, so it has to run
    // EngineLoop::frame itself as well as count. At 0.02 s a frame, 2 s is 100 frames.
    ScriptRunner::setFrameDriver([&] {
        ++frames;
        EngineLoop::frame(0.02);
    });
    std::string err;
    struct Case {
        const char* text;
        int frames;
    };
    // The frames command goes through the same driver as wait, so its 7 is counted as it stands,
    // without any conversion from seconds.
    for (Case c : {Case{"wait 5.1\n", 255}, Case{"wait 2\n", 100}, Case{"frames 7\n", 7}}) {
        frames = 0;
        EXPECT_EQ(run(c.text, &err), 0) << err;
        EXPECT_EQ(frames, c.frames) << c.text;
    }
    // The driver refers to the local counter, so it has to be taken out before this function ends.
    ScriptRunner::setFrameDriver(nullptr);
}

TEST_F(RunnerTest, HiddenButtonsCannotBeClicked) {
    std::string err;
    int rc = run("load EngineDemo\nframes 1\n", &err);
    ASSERT_EQ(rc, 0);
    // Hidden from C++ between two runs, while the scene stays loaded.
    SceneManager::find("DemoButton")->setActive(false);
    // The first line must pass and the second fail, which the line number 2 in the message
    // confirms.
    EXPECT_EQ(run("expect active DemoButton false\nclick DemoButton\n", &err), 1);
    EXPECT_NE(err.find("t.rvs:2: cannot click DemoButton: hidden (inactive)"), std::string::npos)
        << err;
}

// A quoted name may hold spaces and still begin a path of children.
TEST_F(RunnerTest, AQuotedNameBeginsASlashPath) {
    std::string err;
    // Flag is found although it is inactive, so it answers false and does not fail as a missing
    // object. Pick gets the object at the end of the path, so the name kept is Wheel and not the
    // whole path.
    EXPECT_EQ(run("load Covers\nexpect active \"opponent Car0\"/Wheel true\n"
                  "expect active \"opponent Car0\"/Flag false\n"
                  "expect active \"opponent Car0\" true\nexpect active Open/Caption true\n"
                  "call KeyWatcher.Pick \"opponent Car0\"/Wheel\n"
                  "expect field KeyWatcher.picked \"Wheel\"\n",
                  &err),
              0)
        << err;
}

// Toasts stay up for their real time and go, in a script's frames as in a player's: a
// screenshot a few seconds on does not show yesterday's "Successfully!".
TEST_F(RunnerTest, ToastsComeAndGoAsTheyDoForAPlayer) {
    Device::setCurrent(std::make_unique<ScriptedDevice>());
    Device::current().showToast("Successfully!");
    std::string err;
    // 1.5 s is 75 frames and the 0.6 s below adds 30. The toast must live longer than 1.5 s and be
    // gone at 2.1 s.
    ASSERT_EQ(run("wait 1.5\n", &err), 0) << err;
    EXPECT_EQ(Device::current().toasts().size(), 1u) << "gone before its time";
    ASSERT_EQ(run("wait 0.6\n", &err), 0) << err;
    EXPECT_TRUE(Device::current().toasts().empty()) << "still up after its time";
    // Takes the scripted device away again, so its toasts do not reach later tests.
    Device::setCurrent(nullptr);
}

// A value the store could not keep is a failed line, not a silent success.
TEST_F(RunnerTest, AWriteTheStoreRefusesFailsTheScriptWithItsLine) {
    testutil::TempDir tmp{"ravelock-runner-set"};
    const std::string path = (tmp.path() / "s.db").string();
    auto store = std::make_unique<SettingsStore>();
    ASSERT_TRUE(store->open(path));
    SettingsStore::setGlobal(std::move(store));
    // Another program holds the file's write lock past the store's patience.
    SQLite::Database other(path, SQLite::OPEN_READWRITE);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write, so the
    // store's writes meet a locked file.
    other.exec("BEGIN IMMEDIATE");
    // One line each for a whole number, a fraction and a text, as a failed write has to be
    // reported for each kind.
    for (const char* line : {"set Coins 7\n", "set Ratio 0.5\n", "set Name \"Ann\"\n"}) {
        std::string err;
        EXPECT_EQ(run(std::string("frames 1\n") + line, &err), 1) << line;
        EXPECT_NE(err.find("t.rvs:2: could not store"), std::string::npos) << err;
    }
    // The lock is let go first, then the store is dropped while its temporary folder is still
    // there.
    other.exec("ROLLBACK");
    SettingsStore::setGlobal(nullptr);
}

// A UTF-8 byte-order mark before the first command is not part of it.
TEST_F(RunnerTest, AByteOrderMarkBeginningTheScriptIsSkipped) {
    std::string err;
    // The mark is the three bytes EF BB BF. It has to be skipped before a command and before a
    // comment alike, or the # would not be the first character of its line.
    EXPECT_EQ(run("\xEF\xBB\xBFload EngineDemo\nexpect scene EngineDemo\n", &err), 0) << err;
    EXPECT_EQ(run("\xEF\xBB\xBF# a comment first\nload EngineDemo\n", &err), 0) << err;
    // Only at the very beginning: elsewhere it is as foreign as any other byte.
    EXPECT_EQ(run("load EngineDemo\n\xEF\xBB\xBF"
                  "frames 1\n",
                  &err),
              2);
    // The mark stuck to the word makes it an unknown command, found while parsing, hence the 2
    // above. The literal is split before "frames" because its f would be read as one more digit of
    // the hex escape.
    EXPECT_NE(err.find("t.rvs:2: unknown command"), std::string::npos) << err;
}

TEST_F(RunnerTest, DumpListsStoreAndSceneTreeWithFields) {
    std::string err;
    ASSERT_EQ(run("set Coins 7\nload EngineDemo\nframes 1\n", &err), 0) << err;
    // Taken after the run, while the scene is still loaded. The checks look for fragments, so the
    // order of the entries is left open; 7 and 0 must appear as numbers, without quotes.
    std::string json = ScriptRunner::dumpJson();
    EXPECT_NE(json.find("\"Coins\": 7"), std::string::npos);
    EXPECT_NE(json.find("\"DemoController\""), std::string::npos);
    EXPECT_NE(json.find("\"presses\": 0"), std::string::npos);
    EXPECT_NE(json.find("\"DemoText\""), std::string::npos);
}

// The real binary, headless: a failing script exits 1 and names its line.
TEST(RunnerBinary, FailingScriptExitsOneWithTheLine) {
    testutil::TempDir tmp{"ravelock-runner"};
    const auto& dir = tmp.path();
    auto script = dir / "fail.rvs";
    // The unnamed stream closes at the end of the statement, so the script is complete on disk
    // before the program starts. Its second line passes and its third fails.
    std::ofstream(script) << "load EngineDemo\nexpect text DemoText \"Press the button\"\n"
                             "expect text DemoText \"wrong\"\n";
    // The store goes into the temporary folder as well. popen reads standard output only, so 2>&1
    // is needed to see the error message.
    std::string cmd = std::string(RAVELOCK_BIN) + " --headless --script " + script.string() +
                      " --store " + (dir / "s.db").string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    // pclose waits for the program and gives its wait status, not the exit code itself;
    // WEXITSTATUS takes the code out. The output has been read to its end by then, so the program
    // cannot be stuck on a full pipe.
    int status = pclose(p);
    EXPECT_EQ(WEXITSTATUS(status), 1) << out;
    // Looked up from the file name on, so the folder in front of it does not matter.
    EXPECT_NE(out.find("fail.rvs:3: expected \"wrong\" got \"Press the button\""),
              std::string::npos)
        << out;
}

}  // namespace
