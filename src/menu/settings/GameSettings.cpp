/*
 * Checks, stores and applies the player's settings, with one table of keys, limits and defaults
 * behind every numeric one. Reads go through `read`, which replaces a bad value by the default;
 * writes are clamped, stored and then handed to `apply`, which passes them to the engine. The key
 * table travels as text beside the numbers. Window size and fullscreen also go the other way:
 * windowOptions feeds them to a window about to open, and keepWindow writes the live state back.
 */
#include "menu/settings/GameSettings.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "core/StoreKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/FrameStats.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/WindowHost.h"
#include "platform/store/SettingsStore.h"

namespace menu {
namespace {

using Id = GameSettings::Id;

// Each row is key, minimum, maximum, default. The rows must stay in the order of `Id`, because
// range() uses the id as the index.
constexpr std::array<GameSettings::Range, GameSettings::kCount> kRanges{{
    {StoreKeys::SettingFullscreen, 0, 1, 0},
    {StoreKeys::SettingWindowWidth, 320, 16384, 1280},
    {StoreKeys::SettingWindowHeight, 240, 16384, 720},
    {StoreKeys::SettingQuality, 0, 4, 0},
    {StoreKeys::SettingFrameCap, 0, 2, 0},
    {StoreKeys::SettingFrameTimes, 0, 1, 0},
    {StoreKeys::SettingMusicVolume, 0, 100, 100},
    {StoreKeys::SettingEffectsVolume, 0, 100, 100},
    {StoreKeys::SettingSteering, 50, 150, 100},
}};

// A bad stored value is said once a run, however often the settings are put in force.
void warnOnce(const std::string& line) {
    // Keyed by the whole line, so the same setting warns again if it later holds a different bad
    // value.
    static std::set<std::string> said;
    if (said.insert(line).second) engine::logWarn("settings", "{}", line);
}

engine::SettingsStore& store() {
    return engine::SettingsStore::global();
}

// The stored value and whether it holds (nothing stored holds: it is the default).
int read(Id id, bool* bad) {
    const GameSettings::Range& r = GameSettings::range(id);
    if (bad) *bad = false;
    if (!store().hasKey(r.key)) return r.def;
    const int v = store().getInt(r.key, r.def);
    if (v >= r.min && v <= r.max) return v;
    // Only a stored value outside its limits counts as bad. It stays in the store as it is, which
    // lets applyAll name it in the warning.
    if (bad) *bad = true;
    return r.def;
}

}  // namespace

const GameSettings::Range& GameSettings::range(Id id) {
    return kRanges[static_cast<size_t>(id)];
}

int GameSettings::get(Id id) {
    return read(id, nullptr);
}

// Writing clamps while reading falls back: setting Steering to 200 stores 150, but a 200 already
// in the store reads as 100.
void GameSettings::set(Id id, int value) {
    const Range& r = range(id);
    value = std::clamp(value, r.min, r.max);
    // Stored before it is applied, because the volume case of `apply` reads both volumes back from
    // the store.
    store().setInt(r.key, value);
    apply(id, value);
}

// Falls back to the defaults without a word; applyAll is where unreadable text gets its warning.
engine::KeyBindings GameSettings::keys() {
    const std::string text = store().getString(StoreKeys::SettingKeys);
    if (text.empty()) return {};
    if (auto table = engine::KeyBindings::fromText(text)) return *table;
    return {};
}

void GameSettings::setKeys(const engine::KeyBindings& table) {
    store().setString(StoreKeys::SettingKeys, table.toText());
    engine::KeyBindings::active() = table;
}

void GameSettings::apply(Id id, int v) {
    switch (id) {
        case Id::Fullscreen:
            // With no window open the flag waits in the store until windowOptions picks it up.
            if (engine::WindowHost::isOpen()) engine::WindowHost::setFullscreen(v != 0);
            break;
        case Id::WindowWidth:
        case Id::WindowHeight:
            break;  // read as the window opens
        case Id::Quality:
            engine::RenderSettings::setPlayerQualityLevel(qualityLevelOf(v));
            break;
        case Id::FrameCap: {
            // Leaving the default cap to the game keeps its own 50 a second as it always was.
            const int fps = frameCapOf(v);
            // Choice 0 passes -1 with vsync off, choice 1 passes 60 with vsync off, and choice 2
            // passes 0 with vsync on, so the display sets the pace.
            engine::Application::setPlayerFrameCap(v == 0 ? -1 : fps);
            engine::WindowHost::setVsync(fps == 0);
            break;
        }
        case Id::FrameTimes:
            engine::FrameStats::setOverlayVisible(v != 0);
            break;
        case Id::MusicVolume:
        case Id::EffectsVolume:
            // One call sets both groups, so a change to either volume needs the other one's stored
            // value as well.
            engine::AudioListener::setGroupVolumes(get(Id::MusicVolume) / 100.0f,
                                                   get(Id::EffectsVolume) / 100.0f);
            break;
        case Id::Steering:
            engine::Input::setSteeringSensitivity(static_cast<float>(v) / 100.0f);
            break;
    }
}

void GameSettings::applyAll() {
    for (int i = 0; i < kCount; ++i) {
        const Id id = static_cast<Id>(i);
        bool bad = false;
        const int v = read(id, &bad);
        if (bad)
            warnOnce(fmt::format("{} {} is out of range ({} to {}); the default {} holds",
                                 range(id).key, store().getInt(range(id).key), range(id).min,
                                 range(id).max, range(id).def));
        apply(id, v);
    }
    // Empty text means no keys were ever stored and gives the defaults without a warning; `why` is
    // for text that fails to parse.
    const std::string text = store().getString(StoreKeys::SettingKeys);
    std::string why;
    std::optional<engine::KeyBindings> table =
        text.empty() ? engine::KeyBindings() : engine::KeyBindings::fromText(text, &why);
    if (!table) {
        warnOnce(fmt::format("{} \"{}\" does not read ({}); the default keys hold",
                             StoreKeys::SettingKeys, text, why));
        table = engine::KeyBindings();
    }
    engine::KeyBindings::active() = *table;
}

// An option the caller marks as given is left untouched in `o`; width and height are given or
// taken together.
void GameSettings::windowOptions(engine::WindowOptions& o, bool sizeGiven, bool fullscreenGiven) {
    if (!fullscreenGiven) o.fullscreen = get(Id::Fullscreen) != 0;
    if (!sizeGiven) {
        o.width = get(Id::WindowWidth);
        o.height = get(Id::WindowHeight);
    }
}

void GameSettings::keepWindow() {
    if (!engine::WindowHost::isOpen()) return;
    auto keep = [](Id id, int v) {
        const Range& r = range(id);
        v = std::clamp(v, r.min, r.max);
        // Skips the write when the store already reads as this value. The hasKey test still writes
        // a value equal to the default the first time.
        if (get(id) != v || !store().hasKey(r.key)) store().setInt(r.key, v);
    };
    keep(Id::Fullscreen, engine::WindowHost::fullscreen() ? 1 : 0);
    const glm::ivec2 size = engine::WindowHost::windowedSize();
    // A size of zero would otherwise be clamped to 320 x 240 and stored as the player's choice.
    if (size.x > 0 && size.y > 0) {
        keep(Id::WindowWidth, size.x);
        keep(Id::WindowHeight, size.y);
    }
    keep(Id::FrameTimes, engine::FrameStats::overlayVisible() ? 1 : 0);
}

const char* GameSettings::qualityName(int choice) {
    static constexpr const char* kNames[] = {"Auto", "Low", "Medium", "High", "Ultra"};
    return kNames[std::clamp(choice, 0, 4)];
}

const char* GameSettings::frameCapName(int choice) {
    static constexpr const char* kNames[] = {"50", "60", "Display"};
    return kNames[std::clamp(choice, 0, 2)];
}

// Choices are not levels: 1 (Low) gives level 0, 3 (High) gives level 4, and 0 (Auto) gives -1. A
// choice outside 0 to 4 is clamped to the nearest end.
int GameSettings::qualityLevelOf(int choice) {
    // The game plays at levels 2, 4 and 5 (tight screens, stunts, races and derbies); Low goes
    // below them.
    static constexpr int kLevels[] = {-1, 0, 2, 4, 5};
    return kLevels[std::clamp(choice, 0, 4)];
}

int GameSettings::frameCapOf(int choice) {
    static constexpr int kFps[] = {50, 60, 0};
    return kFps[std::clamp(choice, 0, 2)];
}

}  // namespace menu
