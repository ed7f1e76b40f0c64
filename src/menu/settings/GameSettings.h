#pragma once
// The player's settings: what the settings screen shows and changes, each under its own stored
// key (StoreKeys::Setting...), put in force at once and again at every start.
//
// A stored value out of its range counts as the default, with one warning naming the key and
// the value (said when the settings are put in force, not at every read). The defaults are the
// game as it plays without settings: a 1280 × 720 window, the game's own quality levels, 50
// frames a second, full volumes, the keys of KeyBindings' defaults.
//
// Contract: main thread; the global store is set.
#include <string>
#include <string_view>

#include "platform/input/KeyBindings.h"

namespace engine {
struct WindowOptions;
}

namespace menu {

class GameSettings {
  public:
    enum class Id {
        Fullscreen,
        WindowWidth,
        WindowHeight,
        Quality,
        FrameCap,
        FrameTimes,
        MusicVolume,
        EffectsVolume,
        Steering,
    };
    static constexpr int kCount = 9;
    struct Range {
        std::string_view key;
        int min, max, def;
    };
    static const Range& range(Id id);

    // The stored value, or the default when none is stored or it is out of range.
    static int get(Id id);
    // Stores `value` (cut into the range) and puts it in force.
    static void set(Id id, int value);
    // The stored key table, or the defaults when it does not read.
    static engine::KeyBindings keys();
    // Stores the table and makes it the one the keys play.
    static void setKeys(const engine::KeyBindings& table);

    // Puts every setting in force (volumes, quality, frame cap, frame-time overlay, steering,
    // keys, and fullscreen when a window is open), saying once which stored values did not hold.
    static void applyAll();
    // Before the window opens: the stored fullscreen flag and window size, where the command
    // line gave none.
    static void windowOptions(engine::WindowOptions& o, bool sizeGiven, bool fullscreenGiven);
    // Keeps what the window is like now (fullscreen, its size, the F3 overlay) in the store: the
    // window calls it after the player changed it and as it closes.
    static void keepWindow();

    // Names the screen shows.
    static const char* qualityName(int choice);   // "Auto", "Low", "Medium", "High", "Ultra"
    static const char* frameCapName(int choice);  // "50", "60", "Display"
    // The quality level a choice stands for (-1: the game's own), the cap in frames a second
    // (0: the display's refresh).
    static int qualityLevelOf(int choice);
    static int frameCapOf(int choice);

  private:
    static void apply(Id id, int value);
};

}  // namespace menu
