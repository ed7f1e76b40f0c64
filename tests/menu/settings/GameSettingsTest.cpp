/*
 * Checks how player settings travel from the settings store into the engine, and how the settings
 * screen steps their values. GameSettings::set stores a value and puts it in force at once;
 * applyAll does the same for what is already stored, as at a start. The engine side is
 * process-wide state, so the fixture restores it around each test. Messages are checked through
 * the log history, which the tests clear before the step they watch.
 */
#include "menu/settings/GameSettings.h"
#include "menu/settings/SettingsScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "core/StoreKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/FrameStats.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/WindowHost.h"
#include "platform/store/SettingsStore.h"

using menu::GameSettings;
using Id = GameSettings::Id;

class GameSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Only the printing is turned off; the history is still recorded, and the tests read it.
        engine::Log::setStderr(false);
        engine::Log::clearHistory();
        engine::SettingsStore::setGlobal(nullptr);
        putBack();
    }
    void TearDown() override {
        putBack();
        engine::SettingsStore::setGlobal(nullptr);
    }
    // These values are static and outlive a test, so they are reset both before and after: before,
    // so a test does not depend on what ran earlier, and after, so nothing leaks into later ones.
    static void putBack() {
        engine::RenderSettings::reset();
        engine::Application::setPlayerFrameCap(-1);
        engine::Application::setTargetFrameRate(50);
        engine::AudioListener::setGroupVolumes(1, 1);
        engine::FrameStats::setOverlayVisible(false);
        engine::Input::setSteeringSensitivity(1);
        engine::KeyBindings::active().restoreDefaults();
    }
    static engine::SettingsStore& store() { return engine::SettingsStore::global(); }
};

TEST_F(GameSettingsTest, AStoredValueOutOfRangeIsTheDefaultAndSaidOnceWithItsKey) {
    struct Case {
        Id id;
        int stored;
        int read;  // what counts
    } cases[] = {
        {Id::Quality, -1, 0},
        {Id::Quality, 5, 0},
        {Id::Quality, 4, 4},
        {Id::FrameCap, 3, 0},
        {Id::FrameCap, 2, 2},
        {Id::FrameTimes, -7, 0},
        {Id::Fullscreen, 2, 0},
        {Id::MusicVolume, 101, 100},
        {Id::MusicVolume, 0, 0},
        {Id::EffectsVolume, -1, 100},
        {Id::EffectsVolume, 100, 100},
        {Id::Steering, 49, 100},
        {Id::Steering, 151, 100},
        {Id::Steering, 50, 50},
        {Id::WindowWidth, 319, 1280},
        {Id::WindowWidth, 16385, 1280},
        {Id::WindowWidth, 320, 320},
        {Id::WindowHeight, 239, 720},
        {Id::WindowHeight, 16384, 16384},
    };
    // A bad stored value gives the default, not the nearest limit: EffectsVolume -1 reads as 100,
    // not 0, and Steering 151 as 100, not 150. Values exactly on a limit, such as 320 for
    // WindowWidth, count as they are.
    for (const Case& c : cases) {
        const GameSettings::Range& r = GameSettings::range(c.id);
        store().setInt(r.key, c.stored);
        // Cleared before get(), so the message may come from either get() or applyAll().
        engine::Log::clearHistory();
        EXPECT_EQ(GameSettings::get(c.id), c.read) << r.key << " " << c.stored;
        GameSettings::applyAll();
        const std::string line = std::string(r.key) + " " + std::to_string(c.stored) +
                                 " is out of range (" + std::to_string(r.min) + " to " +
                                 std::to_string(r.max) + "); the default " + std::to_string(r.def) +
                                 " holds";
        // Worked out from the same range the message quotes, so rows with a good value also prove
        // that nothing is logged.
        const bool bad = c.stored < r.min || c.stored > r.max;
        EXPECT_EQ(engine::Log::historyContains(line), bad) << line;
        // Put in force again, a bad value is not said again.
        engine::Log::clearHistory();
        GameSettings::applyAll();
        EXPECT_FALSE(engine::Log::historyContains(r.key)) << r.key;
        // Removed so that the next row's applyAll() meets only its own stored value.
        store().deleteKey(r.key);
    }
}

TEST_F(GameSettingsTest, NothingStoredIsTheGameAsItPlaysWithoutSettings) {
    // Stands for a level the game chose itself; with no stored quality it must stay in force, and
    // -1 means the player has chosen none.
    engine::RenderSettings::setQualityLevel(5);
    GameSettings::applyAll();
    EXPECT_FALSE(engine::Log::historyContains("out of range"));
    EXPECT_EQ(engine::RenderSettings::playerQualityLevel(), -1);
    EXPECT_EQ(engine::RenderSettings::quality().shadowResolution,
              engine::RenderSettings::qualityTable(5).shadowResolution);
    EXPECT_EQ(engine::Application::targetFrameRate(), 50);
    EXPECT_FALSE(engine::Application::followsDisplay());
    EXPECT_FLOAT_EQ(engine::AudioListener::musicVolume(), 1);
    EXPECT_FLOAT_EQ(engine::AudioListener::effectsVolume(), 1);
    EXPECT_FLOAT_EQ(engine::Input::steeringSensitivity(), 1);
    EXPECT_EQ(engine::KeyBindings::active(), engine::KeyBindings());
    // Applying the defaults must not write them: no key may appear in the store for any setting.
    for (int i = 0; i < GameSettings::kCount; ++i)
        EXPECT_FALSE(store().hasKey(GameSettings::range(static_cast<Id>(i)).key));
}

TEST_F(GameSettingsTest, EachSettingIsInForceAtOnceOverWhatTheGameSets) {
    // The player's quality wins over the play scene's level and the garage's own.
    engine::RenderSettings::setQualityLevel(2);
    // The store keeps the choice, 4, while the engine gets the level it stands for, 5, which
    // replaces the game's 2.
    GameSettings::set(Id::Quality, 4);
    EXPECT_EQ(store().getInt(StoreKeys::SettingQuality), 4);
    EXPECT_EQ(engine::RenderSettings::playerQualityLevel(), 5);
    EXPECT_EQ(engine::RenderSettings::quality().resolutionScale,
              engine::RenderSettings::qualityTable(5).resolutionScale);
    const char* names[] = {"Auto", "Low", "Medium", "High", "Ultra"};
    // Runs parallel to names, indexed by choice. Levels 1 and 3 are not offered, so a choice must
    // go through qualityLevelOf and cannot be used as a level.
    const int levels[] = {-1, 0, 2, 4, 5};
    for (int choice = 0; choice <= 4; ++choice) {
        EXPECT_STREQ(GameSettings::qualityName(choice), names[choice]);
        EXPECT_EQ(GameSettings::qualityLevelOf(choice), levels[choice]);
    }
    // The cap wins over the game's own 50 set after it.
    GameSettings::set(Id::FrameCap, 1);
    engine::Application::setTargetFrameRate(50);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    GameSettings::set(Id::FrameCap, 2);
    EXPECT_TRUE(engine::Application::followsDisplay());
    // Choice 0 lifts the cap, and the 50 the game asked for while it was capped comes back.
    GameSettings::set(Id::FrameCap, 0);
    EXPECT_EQ(engine::Application::targetFrameRate(), 50);
    EXPECT_FALSE(engine::Application::followsDisplay());
    // Music clips follow the music volume, everything else the effects.
    GameSettings::set(Id::MusicVolume, 30);
    GameSettings::set(Id::EffectsVolume, 80);
    engine::AudioClip music("music_game", 1), coin("coin", 1);
    // Volumes are stored in percent and applied as a fraction, so 30 becomes 0.3. A null clip
    // counts as an effect.
    EXPECT_FLOAT_EQ(engine::AudioListener::groupVolume(&music), 0.3f);
    EXPECT_FLOAT_EQ(engine::AudioListener::groupVolume(&coin), 0.8f);
    EXPECT_FLOAT_EQ(engine::AudioListener::groupVolume(nullptr), 0.8f);
    // A value past the range is cut to it as it is stored.
    GameSettings::set(Id::MusicVolume, 250);
    EXPECT_EQ(store().getInt(StoreKeys::SettingMusicVolume), 100);
    GameSettings::set(Id::Steering, 130);
    EXPECT_FLOAT_EQ(engine::Input::steeringSensitivity(), 1.3f);
    GameSettings::set(Id::FrameTimes, 1);
    EXPECT_TRUE(engine::FrameStats::overlayVisible());
}

TEST_F(GameSettingsTest, TheKeyTableIsStoredAsTextAndABadOneGivesTheDefaults) {
    engine::KeyBindings t;
    // Changes a local table only; setKeys() is what stores it and makes it active.
    t.rebind(engine::KeyBindings::Action::Fire, 10);  // G
    GameSettings::setKeys(t);
    EXPECT_EQ(store().getString(StoreKeys::SettingKeys), t.toText());
    EXPECT_EQ(engine::KeyBindings::active(), t);
    // Wipes the active table first, so the comparison after applyAll() can only pass if the keys
    // were read back from the stored text.
    engine::KeyBindings::active().restoreDefaults();
    GameSettings::applyAll();
    EXPECT_EQ(engine::KeyBindings::active(), t);  // read back at a start

    // Names a key for gas but none for brake. The whole text is refused; the gas entry is not
    // merged into the defaults.
    store().setString(StoreKeys::SettingKeys, "gas=26");
    GameSettings::applyAll();
    EXPECT_EQ(engine::KeyBindings::active(), engine::KeyBindings());
    EXPECT_EQ(GameSettings::keys(), engine::KeyBindings());
    EXPECT_TRUE(engine::Log::historyContains(
        "SettingKeys \"gas=26\" does not read (no keys for brake); the default keys hold"));
}

TEST(SettingsScreenSteps, TogglesFlipChoicesStepByOneSlidersByTenAndNonePassesItsEnds) {
    // Toggles flip in either direction, so FrameTimes goes from 0 to 1 even with -1. Sliders are
    // cut at their limits: 95 + 10 gives 100, 5 - 10 gives 0, 145 + 10 gives 150, and 50 - 10
    // stays at 50 for Steering.
    struct Case {
        Id id;
        int from, direction, to;
    } cases[] = {
        {Id::Fullscreen, 0, 1, 1},     {Id::Fullscreen, 1, 1, 0},     {Id::Fullscreen, 1, -1, 0},
        {Id::FrameTimes, 0, -1, 1},    {Id::Quality, 0, 1, 1},        {Id::Quality, 4, 1, 4},
        {Id::Quality, 0, -1, 0},       {Id::FrameCap, 1, 1, 2},       {Id::FrameCap, 2, 1, 2},
        {Id::MusicVolume, 70, -1, 60}, {Id::MusicVolume, 95, 1, 100}, {Id::EffectsVolume, 5, -1, 0},
        {Id::Steering, 50, -1, 50},    {Id::Steering, 145, 1, 150},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menu::SettingsScreen::stepped(c.id, c.from, c.direction), c.to)
            << GameSettings::range(c.id).key << " " << c.from << " " << c.direction;
}
