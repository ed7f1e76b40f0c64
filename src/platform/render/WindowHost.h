#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, the renderer that draws the
// loaded scenes (3D view, then every Canvas on top), the audio device that mixes the AudioSources,
// and the window's input (keyboard, mouse, touch, game controller, Back key, focus).
//
// open() plugs its work into the frame: input is read in the Input phase, the picture is drawn
// and shown in the Render phase. The app loop only calls EngineLoop::frame() and paces it.
#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace engine {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Ravelock";
};

class WindowHost {
  public:
    // False, with a log line saying why, when no window can be opened (no display, no GL 3.3).
    // A size larger than the display's usable area (offscreen: kOffscreenSide a side) is cut
    // down to it, with a warning.
    static bool open(const WindowOptions& options);
    static constexpr int kOffscreenSide = 4096;
    // `asked` cut down to `room` (each side at least 64 pixels).
    static glm::ivec2 fitSize(glm::ivec2 asked, glm::ivec2 room);
    static void close();
    static bool isOpen();

    // Fullscreen (on the desktop's mode) or a window; F11 and Alt+Enter toggle it too.
    static bool fullscreen();
    static void setFullscreen(bool on);
    // The window's size out of fullscreen, in screen units (0 × 0 when none is open).
    static glm::ivec2 windowedSize();
    // Swaps wait for the display's refresh (the loop then needs no pacing of its own).
    static void setVsync(bool on);
    // The refresh rate of the window's display, frames per second (60 when it does not say).
    static int refreshRate();
    // Called after the player changed the window (F11, Alt+Enter, a resize, the F3 overlay) and
    // once as it closes, so the game can keep what it was like. One listener; null removes it.
    static void onChanged(std::function<void()> f);
    // The player closed the window (or the platform asked the app to quit).
    static bool quitRequested();
    // Writes what the player sees (the last drawn frame) as a PNG. False when it cannot.
    static bool saveScreenshot(const std::string& pngPath);

    // Runs f once, right after the next picture is shown (in the frame's render phase, so a
    // scene asked for there loads before the next frame draws). A picture with nothing in it
    // is not shown and does not count. False, and f is dropped, when no window is open.
    static bool afterNextPicture(std::function<void()> f);

    // Draws a frame now without showing it (tests, the benchmark, a screenshot before the
    // first frame). False when no window is open.
    static bool drawNow();

    // An idle scene (one that set RenderSettings::setIdleRedrawRate) draws a new picture at most
    // at that rate once a second has gone by without input, and less often when its pictures
    // are dear: idle drawing takes at most kIdleCpuShare of one core (what a picture costs is
    // measured as CPU time of the whole process, renderer threads included), but never less
    // than one picture every kLongestIdleInterval. 0 when the scene has no idle rate.
    static constexpr double kIdleCpuShare = 0.12;
    static constexpr double kLongestIdleInterval = 1.0;
    static double idleInterval();
};

}  // namespace engine
