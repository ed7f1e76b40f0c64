/*
 * Checks the game manager's start sequence and what it keeps between starts: the daily reset, the
 * stored counters, the bonus countdown, the country flag and the opponents' names. Most tests
 * prepare the store, the scripted clock or the language first and then call the fixture's
 * startApp(), which builds a fresh world and runs one frame, because the manager reads these at
 * its start. A test that must change the manager itself before that frame creates it by hand.
 * Store and device stay across startApp(), so calling it again acts as an app restart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "CoreFixture.h"
#include "common/HostileFiles.h"
#include "common/TempDir.h"
#include "core/Progress.h"
#include "platform/engine/Instance.h"

using engine::DateTime;

namespace {

// Leaves the store as a player would have it at the end of the given day, with all mission flags
// set, so that a reset shows up as flags going back to 0.
void storeDay(int year, int day, int wins, int ads) {
    auto& s = engine::SettingsStore::global();
    s.setInt(GameManager::Year, year);
    s.setInt(GameManager::Day, day);
    s.setInt(GameManager::CountWinGame, wins);
    s.setInt(GameManager::CountWatchAds, ads);
    for (int i = 0; i < GameManager::kMissionFlags; ++i)
        s.setInt(Progress::collectMissionKey(i), 1);
}

// The flags are stored as 0 or 1, so their sum is the number set.
int missionFlagsSet() {
    int n = 0;
    for (int i = 0; i < GameManager::kMissionFlags; ++i)
        n += engine::SettingsStore::global().getInt(Progress::collectMissionKey(i));
    return n;
}

// The process id keeps test processes running at the same time apart, and a folder left by an
// earlier run is emptied first. Nothing removes the folder automatically: the calling test does
// that at its end.
std::filesystem::path tempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("ravelock_core_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

TEST_F(CoreTest, FirstStartStoresTheDateTheRatingGroupAndClearsMissions) {
    device->setUtcNow({2026, 3, 10, 8, 30, 0});
    GameManager* gm = startApp();
    EXPECT_EQ(store().getInt(GameManager::Year), 2026);
    // 10 March in a year that is not a leap year: 31 + 28 + 10 = 69.
    EXPECT_EQ(store().getInt(GameManager::Day), 69);
    int group = store().getInt(GameManager::RandomStartGame);
    EXPECT_TRUE(group == 1 || group == 2) << group;
    for (int i = 0; i < GameManager::kMissionFlags; ++i) {
        EXPECT_TRUE(store().hasKey(Progress::collectMissionKey(i))) << i;
        // The default of -1 tells a stored 0 from a missing key.
        EXPECT_EQ(store().getInt(Progress::collectMissionKey(i), -1), 0) << i;
    }
    EXPECT_EQ(gm->countWinGame, 0);
    EXPECT_EQ(gm->countWatchAds, 0);
    EXPECT_EQ(gm->currentMode, Mode::Derby);
    EXPECT_EQ(gm->stateScene, StateScene::Menu);
    EXPECT_EQ(gm->YourCountry, "us");
    EXPECT_FALSE(gm->listNameAICar.empty());

    // The group is drawn once and kept on every later start, whatever the seed.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        engine::Random::seed(seed);
        startApp();
        EXPECT_EQ(store().getInt(GameManager::RandomStartGame), group);
    }
}

// The year is compared before the day: day 300 of 2023 to day 5 of 2024 is a later date although
// the day number drops. An earlier date resets nothing and leaves the stored date as it is, so a
// clock set back and then forward again to that same day earns no second reset.
TEST_F(CoreTest, DailyResetOnlyOnALaterUtcDate) {
    struct Case {
        const char* what;
        int lastYear, lastDay;
        DateTime now;
        bool reset;
        int wantYear, wantDay;
    };
    // 2024 is a leap year: 9 April is day 100, 31 December day 366.
    const Case cases[] = {
        {"same day, other hour", 2024, 100, {2024, 4, 9, 23, 59, 59}, false, 2024, 100},
        {"next day", 2024, 100, {2024, 4, 10, 0, 0, 0}, true, 2024, 101},
        {"a week later", 2024, 100, {2024, 4, 16, 12, 0, 0}, true, 2024, 107},
        {"new year", 2023, 365, {2024, 1, 1, 0, 0, 1}, true, 2024, 1},
        {"new year, lower day", 2023, 300, {2024, 1, 5, 9, 0, 0}, true, 2024, 5},
        {"clock set back a day", 2024, 101, {2024, 4, 9, 12, 0, 0}, false, 2024, 101},
        {"clock set back a year", 2025, 1, {2024, 12, 31, 12, 0, 0}, false, 2025, 1},
        {"last day of a leap year", 2024, 365, {2024, 12, 31, 12, 0, 0}, true, 2024, 366},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case's start stored, so only the values written by storeDay()
        // count.
        store().deleteAll();
        storeDay(c.lastYear, c.lastDay, 3, 2);
        device->setUtcNow(c.now);
        GameManager* gm = startApp();
        EXPECT_EQ(gm->countWinGame, c.reset ? 0 : 3);
        EXPECT_EQ(gm->countWatchAds, c.reset ? 0 : 2);
        EXPECT_EQ(store().getInt(GameManager::CountWinGame), c.reset ? 0 : 3);
        EXPECT_EQ(store().getInt(GameManager::CountWatchAds), c.reset ? 0 : 2);
        EXPECT_EQ(missionFlagsSet(), c.reset ? 0 : GameManager::kMissionFlags);
        EXPECT_EQ(store().getInt(GameManager::Year), c.wantYear);
        EXPECT_EQ(store().getInt(GameManager::Day), c.wantDay);
    }
}

// Runs on a real file, so the values have to reach the disk and not just the store object in
// memory.
TEST_F(CoreTest, CountersSurviveRestartsOfTheSameDayOnAStoreFile) {
    auto dir = tempDir("restart");
    auto file = (dir / "settings.db").string();
    // Stands in for closing the app: a new store object reads the file and replaces the global
    // one, so later reads cannot come from the old object's memory. The assertion leaves only this
    // lambda, not the test.
    auto reopen = [&] {
        auto s = std::make_unique<engine::SettingsStore>();
        ASSERT_TRUE(s->open(file));
        engine::SettingsStore::setGlobal(std::move(s));
    };
    reopen();
    storeDay(2024, 100, 3, 2);

    device->setUtcNow({2024, 4, 10, 7, 0, 0});  // the next day: reset
    startApp();
    reopen();
    // Read before the next start, so the zero must come from the file: the reset itself was saved.
    // With -1 as the default, a lost key would fail here.
    EXPECT_EQ(store().getInt(GameManager::CountWinGame, -1), 0);
    EXPECT_EQ(missionFlagsSet(), 0);

    // A win and a video that day, then a restart later the same day keeps them.
    GameManager* gm = startApp();
    gm->IncreaseCountWinGame();
    gm->IncreaseCountWatchAds();
    store().setInt(Progress::collectMissionKey(1), 1);
    reopen();
    device->setUtcNow({2024, 4, 10, 22, 0, 0});
    gm = startApp();
    EXPECT_EQ(gm->countWinGame, 1);
    EXPECT_EQ(gm->countWatchAds, 1);
    EXPECT_EQ(missionFlagsSet(), 1);

    // Lets go of the store on this file before its folder is deleted.
    engine::SettingsStore::setGlobal(nullptr);
    std::filesystem::remove_all(dir);
}

// 30 February exists in no year. The start must neither reset the counters nor overwrite the
// stored date, but still load the counters and log the reason.
TEST_F(CoreTest, AnInvalidDeviceDateLeavesTheStoredDayAlone) {
    storeDay(2024, 100, 3, 2);
    device->setUtcNow({2024, 2, 30, 0, 0, 0});
    engine::LogCapture log;
    GameManager* gm = startApp();
    EXPECT_EQ(gm->countWinGame, 3);
    EXPECT_EQ(store().getInt(GameManager::Year), 2024);
    EXPECT_EQ(store().getInt(GameManager::Day), 100);
    EXPECT_TRUE(log.contains("not a valid date"));
}

TEST_F(CoreTest, CountersAreStoredAtOnceAndTheMissionSeamIsCalled) {
    GameManager* gm = startApp();
    gm->IncreaseCountWinGame();  // no overlay listening yet: nothing else happens
    gm->IncreaseCountWatchAds();
    int refreshes = 0;
    // The hook captures a local by reference, so it must not outlive this test; the fixture's
    // reset() clears it. The check inside fixes the order: the count is stored first, then the
    // hook is called.
    GameManager::startCheckMission = [&] {
        ++refreshes;
        // The overlay sees the stored count when it re-evaluates.
        EXPECT_EQ(engine::SettingsStore::global().getInt(GameManager::CountWatchAds), 2);
    };
    ASSERT_TRUE(gm->callOperation("IncreaseCountWatchAds", {}));
    ASSERT_TRUE(gm->callOperation("IncreaseCountWinGame", {}));
    // Both operations ran with the hook set, yet it was called once: a watched video triggers it,
    // a win does not. Each counter stands at 2, one from the direct call and one from the call by
    // name.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(store().getInt(GameManager::CountWinGame), 2);
    EXPECT_EQ(store().getInt(GameManager::CountWatchAds), 2);
    EXPECT_EQ(engine::asNumber(*gm->readField("countWinGame")), 2);

    gm->currentMode = Mode::Stunts;
    // A mode reads as its number, not its name.
    EXPECT_EQ(engine::toString(*gm->readField("currentMode")), "1");
}

// The countdown follows scaled time, so a paused game earns no bonus progress. 100 seconds, then
// 30 at scale 0, then 25 more would make 125, but the value stops at the limit of 120 and the
// routine ends.
TEST_F(CoreTest, BigBonusCountsGameSecondsAndStandsStillAtTimeScaleZero) {
    GameManager* gm = startApp();
    seconds(100);
    EXPECT_EQ(gm->currentTimeBigBonus, 100);

    engine::Time::setTimeScale(0);
    seconds(30);
    EXPECT_EQ(gm->currentTimeBigBonus, 100);
    engine::Time::setTimeScale(1);

    seconds(25);
    EXPECT_EQ(gm->currentTimeBigBonus, 120);  // ready, and it stays there
    EXPECT_FALSE(gm->isRoutineRunning("CountDownBigBonus"));

    gm->ResetTimeBigBonus();
    // Two countdowns running side by side would each add a second per second and show 10 instead
    // of 5 after the wait below.
    gm->ResetTimeBigBonus();  // a second reset must not start a second countdown
    EXPECT_EQ(gm->currentTimeBigBonus, 0);
    seconds(5);
    EXPECT_EQ(gm->currentTimeBigBonus, 5);
}

TEST_F(CoreTest, BigBonusUsesTheScenesLengthAndRestartsAtEveryAppStart) {
    engine::EngineLoop::reset();
    // Created by hand because startApp() would run the first frame before the limit could be
    // changed.
    auto* gm = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    gm->maxTimeBigBonus = 3;
    seconds(10);
    EXPECT_EQ(gm->currentTimeBigBonus, 3);
    // The bonus time is not carried over: the new manager starts from 0, although the old one had
    // reached its limit.
    gm = startApp();
    EXPECT_EQ(gm->currentTimeBigBonus, 0);
}

// Loading the start scene twice builds two managers. The one that came first must win, since it
// holds the running countdown and other code may keep pointers to it; the later one has to be gone
// from the world.
TEST_F(CoreTest, ASecondGameManagerRemovesItselfAndTheFirstSurvivesLoads) {
    using engine::SceneManager;
    SceneManager::registerScene(0, "Start", [](engine::Scene& s) {
        s.createObject("GameManager")->addComponent<GameManager>();
    });
    SceneManager::registerScene(5, "Other", [](engine::Scene&) {});
    SceneManager::loadScene(0);
    frames(2);
    GameManager* first = GameManager::instance();
    ASSERT_NE(first, nullptr);
    first->IncreaseCountWinGame();
    seconds(10);

    SceneManager::loadScene(5);
    frames(1);
    SceneManager::loadScene(0);  // brings a second manager
    seconds(2);
    EXPECT_EQ(GameManager::instance(), first);
    EXPECT_EQ(SceneManager::findObjectsOfType<GameManager>(true).size(), 1u);
    EXPECT_EQ(first->countWinGame, 1);
    // 10 seconds before the loads and 2 after them. A countdown restarted by the second manager
    // would show about 2.
    EXPECT_EQ(first->currentTimeBigBonus, 12);  // the countdown ran on across the loads
    // Compares addresses: the manager has to live in the persistent scene itself, which is why
    // loading another scene does not take it away.
    EXPECT_EQ(&first->gameObject().scene(), &SceneManager::persistentScene());
}

// Quitting is reported through the pause hook, so the third call is a second "OnPause". The events
// are first sent with no hooks set, which must be harmless, and the number of stored entries must
// not change.
TEST_F(CoreTest, AppPauseResumeAndQuitAreForwardedAndNothingElseChanges) {
    GameManager* gm = startApp();
    gm->IncreaseCountWinGame();
    auto before = store().entries().size();

    // No facade yet: the events pass without effect.
    engine::EngineLoop::applicationPause(true);
    engine::EngineLoop::applicationPause(false);
    engine::EngineLoop::applicationQuit();

    std::vector<std::string> calls;
    GameManager::sdkOnPause = [&] { calls.push_back("OnPause"); };
    GameManager::sdkOnResume = [&] { calls.push_back("OnResume"); };
    engine::EngineLoop::applicationPause(true);
    engine::EngineLoop::applicationPause(false);
    engine::EngineLoop::applicationQuit();
    EXPECT_EQ(calls, (std::vector<std::string>{"OnPause", "OnResume", "OnPause"}));
    EXPECT_EQ(store().entries().size(), before);
    EXPECT_EQ(gm->countWinGame, 1);
}

// Every row of the flag table: its place, the language the device names and the flag code.
TEST_F(CoreTest, EveryLanguageOfTheTableGivesItsFlag) {
    struct Row {
        int index;
        const char* language;
        const char* code;
    };
    const Row rows[] = {
        {0, "Afrikaans", "za"},
        {1, "Arabic", "sa"},
        {2, "Basque", "us"},
        {3, "Belarusian", "by"},
        {4, "Bulgarian", "bj"},
        {5, "Catalan", "es"},
        {6, "Chinese", "cn"},
        {7, "Czech", "hk"},
        {8, "Danish", "dk"},
        {9, "Dutch", "be"},
        {10, "English", "us"},
        {11, "Estonian", "ee"},
        {12, "Faroese", "fu"},
        {13, "Finnish", "fi"},
        {14, "French", "fr"},
        {15, "German", "de"},
        {16, "Greek", "us"},
        {17, "Hebrew", "il"},
        {18, "Hungarian", "hu"},
        {19, "Icelandic", "is"},
        {20, "Indonesian", "id"},
        {21, "Italian", "it"},
        {22, "Japanese", "jp"},
        {23, "Korean", "kr"},
        {24, "Latvian", "lv"},
        {25, "Lithuanian", "lt"},
        {26, "Norwegian", "no"},
        {27, "Polish", "pl"},
        {28, "Portuguese", "pt"},
        {29, "Romanian", "ro"},
        {30, "Russian", "ru"},
        {31, "SerboCroatian", "sp"},
        {32, "Slovak", "sk"},
        {33, "Slovenian", "si"},
        {34, "Spanish", "es"},
        {35, "Swedish", "se"},
        {36, "Thai", "th"},
        {37, "Turkish", "tr"},
        {38, "Ukrainian", "ua"},
        {39, "Vietnamese", "vn"},
        {40, "ChineseSimplified", "cn"},
        {41, "ChineseTraditional", "cn"},
        {42, "Unknown", "us"},
    };
    // Has to stop the test on a mismatch, because the loop below indexes the table with the rows'
    // numbers. A language added to the table needs a row here as well.
    ASSERT_EQ(std::size(rows), GameManager::COUTRY_CODES.size());
    for (const Row& r : rows) {
        EXPECT_EQ(GameManager::COUTRY_CODES[static_cast<size_t>(r.index)], r.code) << r.index;
        // The lookup by name has to agree with the lookup by position, so a name and a code that
        // slipped against each other are caught.
        EXPECT_EQ(GameManager::ToCountryCode(r.language), r.code) << r.language;
    }
}

TEST_F(CoreTest, CountryCodeFollowsTheLanguageTable) {
    // A language that is not in the table, and an empty one, give "us". "Serbo-Croatian" with a
    // hyphen is accepted as well as the table's "SerboCroatian".
    const std::pair<const char*, const char*> cases[] = {
        {"Czech", "hk"},
        {"English", "us"},
        {"Unknown", "us"},
        {"Klingon", "us"},
        {"", "us"},
        {"Bulgarian", "bj"},
        {"Faroese", "fu"},
        {"SerboCroatian", "sp"},
        {"Serbo-Croatian", "sp"},
        {"ChineseTraditional", "cn"},
        {"Afrikaans", "za"},
        {"Vietnamese", "vn"},
        {"Catalan", "es"},
        {"Greek", "us"},
        {"Basque", "us"},
    };
    for (auto [language, code] : cases)
        EXPECT_EQ(GameManager::ToCountryCode(language), code) << language;

    // Several languages share a flag: "us" stands for Basque, English, Greek and Unknown, "cn" for
    // the three Chinese entries, "es" for Catalan and Spanish.
    std::map<std::string_view, int> counts;
    for (auto code : GameManager::COUTRY_CODES) ++counts[code];
    EXPECT_EQ(counts["us"], 4);
    EXPECT_EQ(counts["cn"], 3);
    EXPECT_EQ(counts["es"], 2);

    // Set before the start, because the manager works out its country there.
    device->setLanguage("Czech");
    GameManager* gm = startApp();
    EXPECT_EQ(gm->YourCountry, "hk");
    EXPECT_EQ(gm->GetYouSprite(), "Flags/hk_64");
}

TEST_F(CoreTest, FlagsFallBackToTheUsFlagThenToNone) {
    // Every code of the table has its picture in the shipped data.
    for (auto code : GameManager::COUTRY_CODES)
        EXPECT_EQ(GameManager::FlagSprite(code), "Flags/" + std::string(code) + "_64");
    EXPECT_EQ(GameManager::FlagSprite("xx"), "Flags/us_64");
    EXPECT_EQ(GameManager::FlagSprite(""), "Flags/us_64");
    // A code with path parts in it gets the us flag too and does not lead to a picture outside the
    // flag folder.
    EXPECT_EQ(GameManager::FlagSprite("../sprites/coin"), "Flags/us_64");

    auto dir = tempDir("flags");
    std::filesystem::create_directories(dir / "Flags");
    // Three bytes of text are enough: the lookup asks whether the file is there and does not
    // decode it.
    std::ofstream(dir / "Flags" / "de_64.png") << "png";
    EXPECT_EQ(GameManager::FlagSprite("de", dir.string()), "Flags/de_64");
    // This folder holds neither a "fr" nor a "us" picture, so the fallback has nothing to give
    // either and the result is an empty name.
    EXPECT_EQ(GameManager::FlagSprite("fr", dir.string()), "");
    std::filesystem::remove_all(dir);

    GameManager* gm = startApp();
    // The sprite is looked up from the current value on each call, so a code changed after the
    // start still goes through the fallback.
    gm->YourCountry = "zz";
    EXPECT_EQ(gm->GetYouSprite(), "Flags/us_64");
}

// Guards against a range that is one short at either end. The seeds are fixed, so the draws repeat
// from run to run and the test does not fail by chance.
TEST_F(CoreTest, RandomDrawsReachBothEndsOfTheirRanges) {
    std::set<int> groups;
    for (uint64_t seed = 1; seed <= 64; ++seed) {
        // The stored group would otherwise be kept and no start after the first would draw again.
        store().deleteAll();
        engine::Random::seed(seed);
        startApp();
        groups.insert(store().getInt(GameManager::RandomStartGame));
    }
    EXPECT_EQ(groups, (std::set<int>{1, 2}));

    GameManager* gm = startApp();
    gm->listNameAICar = {"First", "Middle", "Last"};
    std::set<std::string> names, flags;
    // A flag with one entry among 43 is missed by all 1000 draws with a chance below one in a
    // billion, so a missing one points to the range and not to bad luck.
    for (int i = 0; i < 1000; ++i) {
        names.insert(gm->GetRandomName());
        flags.insert(GameManager::GetRandomSprite());
    }
    EXPECT_EQ(names, (std::set<std::string>{"First", "Middle", "Last"}));
    // A set, because shared flags appear once: the 43 entries hold 37 distinct codes.
    std::set<std::string> allFlags;
    for (auto code : GameManager::COUTRY_CODES)
        allFlags.insert("Flags/" + std::string(code) + "_64");
    EXPECT_EQ(flags, allFlags);  // every distinct code, "za" (entry 0) and "cn" (entry 41) too
}

TEST_F(CoreTest, OpponentNamesAreSplitAtEveryCommaWithoutTrimming) {
    using V = std::vector<std::string>;
    // n commas give n + 1 names, empty ones included, so "Ace," gives two. The empty text is the
    // exception and gives none. Spaces and line ends stay part of the name.
    const std::pair<const char*, V> cases[] = {
        {"Ace,Bolt", V{"Ace", "Bolt"}},
        {"Ace,,Bolt", V{"Ace", "", "Bolt"}},
        {" Ace , Bolt", V{" Ace ", " Bolt"}},
        {"Ace,", V{"Ace", ""}},
        {"Ace\n", V{"Ace\n"}},
        {"", V{}},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(GameManager::SplitNames(text), want) << text;

    // The shipped names load in file order, none empty.
    GameManager* gm = startApp();
    ASSERT_FALSE(gm->listNameAICar.empty());
    for (auto& n : gm->listNameAICar) EXPECT_FALSE(n.empty());
}

// A pipe, an endless device or a huge file in place of the name text is refused unread, with a
// line naming the file and why; opponents get generated names, and the arena's own read of the
// packaged text (a scene opened without a game manager) goes the same way.
TEST_F(CoreTest, ANameTextThatIsNoPlainSmallFileIsRefusedUnread) {
    testutil::TempDir tmp("ravelock-names");
    testutil::makePipe(tmp / "pipe.txt");
    testutil::linkToZero(tmp / "zero.txt");
    // 50 x 1024 x 1024 = 52428800 bytes, the size the refusal has to quote.
    testutil::sparseFile(tmp / "huge.txt", 50u << 20);
    // Exactly at the limit, and made of commas only, so the number of names read shows whether the
    // whole text was taken: 65536 commas give 65537 empty names.
    testutil::writeFile(tmp / "limit.txt", std::string(GameManager::kMaxNameBytes, ','));
    const std::pair<const char*, const char*> cases[] = {
        {"pipe.txt", "not a regular file (a pipe)"},
        {"zero.txt", "not a regular file (a device)"},
        {"huge.txt", "too large (52428800 bytes; at most 65536)"},
    };
    for (const auto& [file, why] : cases) {
        SCOPED_TRACE(file);
        engine::EngineLoop::reset();
        auto* gm = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        // Must be set before the first frame, in which the manager reads the file.
        gm->nameCarFile = (tmp / file).string();
        engine::LogCapture log;
        frames(1);
        EXPECT_TRUE(gm->listNameAICar.empty());
        // Counts one line, so the refusal is neither silent nor repeated.
        EXPECT_EQ(log.count(gm->nameCarFile + " refused (" + why + ")"), 1);
        EXPECT_EQ(gm->GetRandomName().rfind("Player", 0), 0u);
    }
    // A text at the limit is read.
    EXPECT_EQ(GameManager::ReadNames((tmp / "limit.txt").string()).size(),
              GameManager::kMaxNameBytes + 1);
}

TEST_F(CoreTest, MissingOrEmptyNameTextGivesGeneratedNames) {
    auto dir = tempDir("names");
    // Opening and closing the stream at once leaves a file of zero bytes.
    std::ofstream(dir / "empty.txt");
    std::ofstream(dir / "commas.txt") << ",,,";
    for (const char* file : {"missing.txt", "empty.txt", "commas.txt"}) {
        SCOPED_TRACE(file);
        engine::EngineLoop::reset();
        auto* gm = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        gm->nameCarFile = (dir / file).string();
        engine::LogCapture log;
        frames(1);
        // ",,," is a readable text of four empty names, so the list is not empty and this check
        // does not apply. An empty name drawn from it must still be replaced by a generated one,
        // as the loop below expects.
        if (std::string(file) != "commas.txt") {
            EXPECT_TRUE(gm->listNameAICar.empty());
            EXPECT_TRUE(log.contains(gm->nameCarFile));
        }
        for (int i = 0; i < 20; ++i) {
            std::string name = gm->GetRandomName();
            // "Player" and three more characters.
            ASSERT_EQ(name.size(), 9u) << name;
            EXPECT_EQ(name.rfind("Player", 0), 0u) << name;
        }
    }
    std::filesystem::remove_all(dir);
}
