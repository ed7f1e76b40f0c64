/*
 * Owns the game's single window, its GL context, controller and accelerometer, and connects them
 * to the engine loop. WindowHost::open builds everything and registers two loop systems:
 * inputPhase turns SDL events and polled devices into Input and PointerEvents state, and
 * renderPhase decides whether a new picture is due, then draws and shows it. Both work on the one
 * Host behind `h`, which is null while no window is open, so whatever can be called from outside
 * tests it before use. WindowHost::close takes everything down in an order that keeps the GL
 * context alive until the renderer has shut down.
 */
#include "platform/render/WindowHost.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <time.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/FrameStats.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/DrivingControls.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/PointerEvents.h"

namespace engine {
namespace {

// Everything that lasts exactly as long as the window: allocated in open(), deleted in close().
struct Host {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool es = false;
    bool quit = false;
    bool focused = true;
    bool fullscreen = false;
    glm::ivec2 windowedSize{1280, 720};  // the last size the window had out of fullscreen
    // What addSystem returned, kept so that close() can take the two phases out of the loop.
    int inputSystem = 0, renderSystem = 0;
    SDL_GameController* pad = nullptr;
    SDL_Sensor* accel = nullptr;
    // SDL's finger ids mapped to the small pointer ids handed to PointerEvents; a finger is listed
    // only while it is down.
    std::map<SDL_FingerID, int> fingers;
    int nextFinger = 1;
    // The lower idle redraw rate (RenderSettings::setIdleRedrawRate) starts a second after the
    // last input and after the last change of scene.
    std::chrono::steady_clock::time_point lastInput{}, lastDraw{};
    // The scene keepLastPicture last saw. It follows the active scene at once, while shownScene
    // waits until a picture with something in it has been swapped in.
    uint64_t drawnScene = 0;
    uint64_t shownScene = 0;                          // the scene of the last picture shown
    std::vector<std::function<void()>> afterPicture;  // WindowHost::afterNextPicture
    bool stale = false;                               // frames went by without a new picture
    // What an idle picture costs the whole process in CPU time (every renderer thread counts),
    // smoothed: the idle rate is lowered further so idle drawing stays within its budget.
    double idleDrawCpu = 0;
};
Host* h = nullptr;
// Kept outside Host so that a callback set before open() is in force from the start and outlasts
// close().
std::function<void()> g_changed;  // WindowHost::onChanged

void changed() {
    if (g_changed) g_changed();
}

// At least 1 x 1 whatever SDL reports, so no caller draws into or scales by an empty size.
glm::ivec2 pixelSize() {
    int w = 0, hh = 0;
    SDL_GL_GetDrawableSize(h->window, &w, &hh);
    return {std::max(w, 1), std::max(hh, 1)};
}

// Window coordinates (points) to drawable pixels (high-DPI screens have more pixels than points).
glm::vec2 toPixels(float x, float y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(h->window, &ww, &wh);
    glm::ivec2 d = pixelSize();
    // In a window 1280 points wide with 2560 drawable pixels, x = 100 becomes 100 * 2560 / 1280 =
    // 200. The max keeps a zero window size from dividing by zero.
    return {x * d.x / std::max(ww, 1), y * d.y / std::max(wh, 1)};
}

// Makes the window and its context together, since the GL attributes must be set before the window
// is created. On failure it destroys what it made and nulls the pointers again, so open() can call
// it a second time for the other API.
bool createContext(const WindowOptions& o, bool es) {
    // Nothing set for an earlier attempt may carry over into this one.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Overrides SDL's default, which asks for a depth buffer on the window.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    h->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 std::max(o.width, 64), std::max(o.height, 64), flags);
    if (!h->window) {
        logWarn("window", "no {} window: {}", es ? "GLES 3.0" : "GL 3.3", SDL_GetError());
        return false;
    }
    h->context = SDL_GL_CreateContext(h->window);
    if (!h->context) {
        logWarn("window", "no {} context: {}", es ? "GLES 3.0" : "GL 3.3 core", SDL_GetError());
        SDL_DestroyWindow(h->window);
        h->window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(h->window, h->context);
    // epoxy gives major * 10 + minor and needs a current context, hence the call after
    // MakeCurrent. GL 3.2 gives 32 and is refused on desktop; GLES 3.0 gives 30 and passes.
    int version = epoxy_gl_version();
    if (version < 30 || (!es && version < 33)) {
        logWarn("window", "context too old (GL {}.{})", version / 10, version % 10);
        SDL_GL_DeleteContext(h->context);
        SDL_DestroyWindow(h->window);
        h->context = nullptr;
        h->window = nullptr;
        return false;
    }
    h->es = es;
    return true;
}

// A context in the window's share group for the renderer's builder thread, bound to the window:
// GLX lets two contexts in two threads share a drawable. EGL does not (and SDL's EGL binding
// without a surface quietly binds nothing where surfaceless contexts are missing), so elsewhere
// the renderer builds on its own thread.
class BuilderContext : public Renderer::SharedContext {
  public:
    // Takes over the context but only borrows the window, so it has to be destroyed before the
    // window is.
    BuilderContext(SDL_Window* window, SDL_GLContext context)
        : window_(window), context_(context) {}
    ~BuilderContext() override { SDL_GL_DeleteContext(context_); }
    // A context is current per thread, so this belongs on the thread that will use it, and
    // release() on that same thread.
    bool makeCurrent() override { return SDL_GL_MakeCurrent(window_, context_) == 0; }
    void release() override {
        SDL_GL_MakeCurrent(nullptr, nullptr);
        SDL_TLSCleanup();  // SDL keeps per-thread data for a thread it did not start
    }

  private:
    SDL_Window* window_;
    SDL_GLContext context_;
};

// Null when the driver gives no second context; the window's context stays current either way.
std::unique_ptr<Renderer::SharedContext> builderContext() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "x11") return nullptr;
    // Sharing goes with whichever context is current on this thread, so the window's must be
    // current here. The attribute is cleared afterwards so that later contexts do not share by
    // accident.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    SDL_GLContext c = SDL_GL_CreateContext(h->window);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    // Creating a context also makes it current, so the window's is put back before the result is
    // even looked at.
    SDL_GL_MakeCurrent(h->window, h->context);
    if (!c) {
        logDebug("window", "no second GL context: {}", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<BuilderContext>(h->window, c);
}

// Picks XDG_DATA_HOME when set and not empty, else .local/share under HOME, else the temporary
// directory, and names the file by local time to the second.
std::string screenshotPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path dir = (xdg && *xdg) ? std::filesystem::path(xdg)
                                : home        ? std::filesystem::path(home) / ".local/share"
                                              : std::filesystem::temp_directory_path();
    dir /= "ravelock/screenshots";
    // With an error code a directory that cannot be made does not throw; the failure shows later,
    // when saveScreenshot cannot write the file.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::time_t t = std::time(nullptr);
    char name[64];
    std::strftime(name, sizeof name, "ravelock-%Y%m%d-%H%M%S.png", std::localtime(&t));
    return (dir / name).string();
}

// Both window focus events and the mobile background and foreground events end here. The first
// test lets only a real change through, so a pause or resume is not sent twice in a row.
void setFocus(bool focused) {
    if (h->focused == focused) return;
    h->focused = focused;
    logInfo("window", "{}",
            focused ? "focus back: the game resumes" : "focus lost: the game pauses");
    // Keys and pointers held at this moment may be released while another window has the focus,
    // and that release would not arrive here. They are let go now so that none stays pressed.
    if (!focused) {
        Input::reset();
        PointerEvents::cancelAll();
    }
    AudioListener::setPaused(!focused);
    EngineLoop::applicationPause(!focused);
}

// The shortcuts and WindowHost::setFullscreen share this path. The flag is set before SDL is
// asked, so the resize event that follows on entering fullscreen is not taken for a new windowed
// size.
void setFullscreenMode(bool on) {
    if (h->fullscreen == on) return;
    h->fullscreen = on;
    SDL_SetWindowFullscreen(h->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    changed();
}

// Takes a device index, not an instance id. Only one controller is used at a time: while one is
// open, others are ignored.
void openController(int index) {
    if (h->pad || !SDL_IsGameController(index)) return;
    h->pad = SDL_GameControllerOpen(index);
    if (h->pad) logInfo("input", "controller: {}", SDL_GameControllerName(h->pad));
}

// Goes through the event twice: the first switch only notes that something happened, which holds
// off the idle redraw rate, and the second acts on it.
void handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_WINDOWEVENT:
            // Window events count as well, so a resized or uncovered window is redrawn at the full
            // rate for the next second.
            h->lastInput = std::chrono::steady_clock::now();
            break;
        default:
            break;
    }
    switch (e.type) {
        case SDL_QUIT:
            h->quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) setFocus(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) setFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) h->quit = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !h->fullscreen &&
                !(SDL_GetWindowFlags(h->window) &
                  (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
                // In window points, the same unit as WindowOptions, not drawable pixels. Sizes
                // reached by maximizing, minimizing or fullscreen are left out, so this stays the
                // last ordinary size.
                h->windowedSize = {e.window.data1, e.window.data2};
                changed();
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setFocus(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setFocus(true);
            break;
        case SDL_KEYDOWN: {
            // Without this a held F11 would flip fullscreen back and forth at the key repeat rate.
            if (e.key.repeat) break;
            SDL_Scancode sc = e.key.keysym.scancode;
            bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            if (sc == SDL_SCANCODE_F11 ||
                (alt && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER))) {
                // Shortcuts leave the switch before Input::setKey, so the game does not see them
                // as key presses. For Alt+Enter that goes for Enter only; the Alt press has
                // already gone through.
                setFullscreenMode(!h->fullscreen);
                break;
            }
            if (sc == SDL_SCANCODE_F3) {
                FrameStats::setOverlayVisible(!FrameStats::overlayVisible());
                changed();
                break;
            }
            if (sc == SDL_SCANCODE_F12) {
                std::string path = screenshotPath();
                if (WindowHost::saveScreenshot(path)) logInfo("window", "screenshot {}", path);
                break;
            }
            Input::setKey(sc, true);
            break;
        }
        case SDL_KEYUP:
            Input::setKey(e.key.keysym.scancode, false);
            break;
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches. The same touch arrives as finger events,
            // so taking both would press everything twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            {
                glm::vec2 p =
                    toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                Input::setMouse(p, (e.motion.state & SDL_BUTTON_LMASK) != 0);
                // Pointer 0 is the mouse; fingers get ids from 1 up.
                PointerEvents::pointerMove(0, p);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            {
                glm::vec2 p =
                    toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                Input::setMouse(p, down);
                if (down)
                    PointerEvents::pointerDown(0, p);
                else
                    PointerEvents::pointerUp(0, p);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            glm::ivec2 d = pixelSize();
            // SDL gives finger positions as fractions of the window: 0.5 on a drawable 2400 pixels
            // wide is 1200. They need no toPixels.
            glm::vec2 p(e.tfinger.x * d.x, e.tfinger.y * d.y);
            if (e.type == SDL_FINGERDOWN) {
                // Ids run from 1 to 1000 and then start at 1 again, so they never meet the mouse's
                // 0.
                int id = h->nextFinger++;
                if (h->nextFinger > 1000) h->nextFinger = 1;
                h->fingers[e.tfinger.fingerId] = id;
                PointerEvents::pointerDown(id, p);
                break;
            }
            auto it = h->fingers.find(e.tfinger.fingerId);
            // A move or release of a finger whose press was not seen here has no pointer to act
            // on.
            if (it == h->fingers.end()) break;
            if (e.type == SDL_FINGERMOTION) {
                PointerEvents::pointerMove(it->second, p);
            } else {
                PointerEvents::pointerUp(it->second, p);
                h->fingers.erase(it);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is the device index, as openController wants; for a
            // removed one it is the instance id, hence the different comparison below.
            openController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (h->pad &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(h->pad)) == e.cdevice.which) {
                SDL_GameControllerClose(h->pad);
                h->pad = nullptr;
            }
            break;
        default:
            break;
    }
}

// Reads the pad's present state once a frame instead of following its events. Without a pad, Input
// is told so and given zero sticks and triggers, so a stick held while unplugging does not keep
// steering.
void readController() {
    if (!h->pad) {
        Input::setController(false, {}, 0, 0, false, false, 0);
        Input::setControllerBack(false);
        Input::setControllerActions(false, false, false);
        return;
    }
    auto axis = [](SDL_GameControllerAxis a) {
        // SDL's sticks run from -32768 to 32767, so 16384 gives about 0.5 and full left falls a
        // hair below -1. Triggers run from 0 to 1.
        return static_cast<float>(SDL_GameControllerGetAxis(h->pad, a)) / 32767.0f;
    };
    auto button = [](SDL_GameControllerButton b) {
        return SDL_GameControllerGetButton(h->pad, b) != 0;
    };
    // Right is 1 and left is -1; both together, or neither, give 0. The vertical value below works
    // the same way with up as 1.
    int dpad = (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? 1 : 0) -
               (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? 1 : 0);
    Input::setController(true, {axis(SDL_CONTROLLER_AXIS_LEFTX), axis(SDL_CONTROLLER_AXIS_LEFTY)},
                         axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT),
                         axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), button(SDL_CONTROLLER_BUTTON_A),
                         button(SDL_CONTROLLER_BUTTON_B), dpad);
    Input::setControllerDpadY((button(SDL_CONTROLLER_BUTTON_DPAD_UP) ? 1 : 0) -
                              (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) ? 1 : 0));
    Input::setControllerBack(button(SDL_CONTROLLER_BUTTON_BACK));
    Input::setControllerActions(button(SDL_CONTROLLER_BUTTON_X), button(SDL_CONTROLLER_BUTTON_Y),
                                button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
}

// When a reading fails Input is simply not told anything this frame.
void readSensor() {
    if (!h->accel) return;
    float v[3] = {0, 0, 0};
    if (SDL_SensorGetData(h->accel, v, 3) == 0) Input::setAccelerometer(true, {v[0], v[1], v[2]});
}

// The order counts: the screen size is set before the events whose positions are measured in it,
// the pad is read after the events that may open or close it, and DrivingInput::apply comes last,
// when keys, pointers, pad and sensor are all in.
void inputPhase() {
    if (!h) return;
    Input::beginFrame();
    glm::ivec2 d = pixelSize();
    Input::setWindowSize(d);
    PointerEvents::setScreenSize(d);
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    readController();
    readSensor();
    DrivingInput::apply();
}

// CPU time of the whole process so far, in seconds.
double processCpuSeconds() {
    timespec t{};
    // A failed reading counts as 0; renderPhase keeps the difference of two readings from going
    // negative.
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// While the active scene asks for a lower idle rate and nobody touches anything, most frames
// keep the picture already on screen.
bool keepLastPicture() {
    using Clock = std::chrono::steady_clock;
    auto now = Clock::now();
    uint64_t scene = SceneManager::activeScene()->serial();
    // A new scene counts as input, so it gets at least a second at the full rate.
    if (scene != h->drawnScene) {
        h->drawnScene = scene;
        h->lastInput = now;
    }
    int fps = RenderSettings::idleRedrawRate();
    // A rate of 0 or less turns the saving off, and before the first frame there is nothing to
    // keep.
    if (fps <= 0 || !Renderer::hasFrame()) return false;
    if (now - h->lastInput < std::chrono::seconds(1)) return false;
    // With an interval of 0.1 s, a picture begun 0.04 s ago is kept and one begun 0.12 s ago is
    // replaced.
    return now - h->lastDraw < std::chrono::duration<double>(WindowHost::idleInterval());
}

void renderPhase() {
    if (!h) return;
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double>(b - a).count();
    };
    // The sound is still synced on a skipped frame, and `stale` makes saveScreenshot draw afresh
    // instead of saving the old picture.
    if (keepLastPicture()) {
        FrameStats::countPicture(false);
        h->stale = true;
        AudioDevice::sync();
        return;
    }
    h->stale = false;
    FrameStats::countPicture(true);
    glm::ivec2 d = pixelSize();
    // Until a scene has shown a picture its UI is drawn straight, with the states the picture
    // before it used: the kept layer's own states would cost a software driver fresh shader
    // variants just when the player waits for the scene.
    const uint64_t scene = SceneManager::activeScene()->serial();
    if (scene != h->shownScene) UiRenderer::drawStraightOnce();
    // Only pictures drawn while idle are measured, because their cost is what sets the idle
    // interval.
    const bool idle = RenderSettings::idleRedrawRate() > 0 &&
                      Clock::now() - h->lastInput >= std::chrono::seconds(1);
    const double cpu0 = idle ? processCpuSeconds() : 0;
    auto t0 = Clock::now();
    // Taken before drawing, so the idle interval runs from start to start and does not grow by the
    // drawing time.
    h->lastDraw = t0;
    Renderer::drawFrame(d.x, d.y);
    auto t1 = Clock::now();
    // A picture with nothing in it (no camera, no UI: a scene still setting itself up) is not
    // shown: the window keeps what it showed, and the first picture a player sees is the cover,
    // not a plain background.
    bool empty = !Camera::main() && Renderer::stats().uiElements == 0;
    // For an empty picture shownScene stays as it was, so the next one is drawn straight again,
    // and the functions waiting in afterPicture go on waiting.
    if (!empty) {
        Renderer::present(d.x, d.y);
        SDL_GL_SwapWindow(h->window);
        FrameStats::markShown(SceneManager::activeScene()->name());
        // The view is seen once it is drawn and no cover hides it: a loading cover over a view
        // already drawn is still a wait.
        if (Renderer::stats().view3D && !Renderer::stats().viewCovered)
            FrameStats::markShown(SceneManager::activeScene()->name() + " (3D view)");
        h->shownScene = scene;
        // Taken out first: what runs may ask to run after the next picture again.
        auto after = std::move(h->afterPicture);
        // A moved-from vector may hold anything, so it is emptied before the functions run and add
        // to it.
        h->afterPicture.clear();
        for (auto& f : after) f();
    }
    AudioDevice::sync();
    if (idle) {
        double cost = std::max(0.0, processCpuSeconds() - cpu0);
        // Each new cost weighs a fifth: 0.010 s so far and 0.020 s now give 0.012 s. Zero means
        // nothing measured yet, so the first cost is taken whole.
        h->idleDrawCpu = h->idleDrawCpu > 0 ? 0.8 * h->idleDrawCpu + 0.2 * cost : cost;
    }
    auto t2 = Clock::now();
    FrameStats::add(FrameStats::Phase::RenderSubmit, seconds(t0, t1));
    FrameStats::add(FrameStats::Phase::Present, seconds(t1, t2));
}

}  // namespace

// Each side is limited by itself, so the shape may change: 16384 x 16384 in a room of 1920 x 1040
// gives 1920 x 1040, and 20 x 500 gives 64 x 500.
glm::ivec2 WindowHost::fitSize(glm::ivec2 asked, glm::ivec2 room) {
    // Raised to 64 first so that the clamp's lower bound is never above its upper one.
    room = glm::max(room, glm::ivec2(64));
    return glm::clamp(asked, glm::ivec2(64), room);
}

bool WindowHost::open(const WindowOptions& asked) {
    // A second call leaves the open window as it is and does not look at the new options.
    if (h) return true;
    // Set before the subsystems start. They keep controller events coming without focus, deliver
    // Android's back button as a key instead of leaving the app, and keep a fullscreen window up
    // when it loses focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError("window", "no window: the video system does not start ({})", SDL_GetError());
        return false;
    }
    // A window larger than the screen cannot be seen whole and its pictures cost memory for
    // nothing (16384 x 16384 took 6.5 GB): it opens at most as large as the display's usable
    // area, and an offscreen one (no display to ask) at most kOffscreenSide a side.
    WindowOptions o = asked;
    {
        // Also what remains when a real display answers neither question below. The usable bounds
        // come first because they leave out task bars and docks.
        glm::ivec2 room(kOffscreenSide);
        const char* driver = SDL_GetCurrentVideoDriver();
        SDL_Rect usable{};
        SDL_DisplayMode mode{};
        if (driver && std::string(driver) != "offscreen" && std::string(driver) != "dummy") {
            if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
                room = {usable.w, usable.h};
            else if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0)
                room = {mode.w, mode.h};
        }
        const glm::ivec2 fit = fitSize({o.width, o.height}, room);
        if (fit.x != o.width || fit.y != o.height)
            logWarn("window", "a {}x{} window does not fit the display ({}x{}); it opens at {}x{}",
                    o.width, o.height, room.x, room.y, fit.x, fit.y);
        o.width = fit.x;
        o.height = fit.y;
    }
    // Has to exist before createContext, which stores the window and context in it.
    h = new Host();
    h->fullscreen = o.fullscreen;
    h->windowedSize = {o.width, o.height};
    // RAVELOCK_GL=es asks for GLES 3.0 first (how the Android build draws), to check the shaders
    // on the desktop.
    const char* api = std::getenv("RAVELOCK_GL");
    bool esFirst = api && std::string(api) == "es";
    // Tries the preferred API, then the other; the second call runs only if the first failed.
    if (!createContext(o, esFirst) && !createContext(o, !esFirst)) {
        logError("window", "no window: neither GL 3.3 core nor GLES 3.0 is available");
        delete h;
        h = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0)
        logDebug("window", "swap interval not set: {}", SDL_GetError());
    // Under a software driver two more contexts share the shader warm-up, so a first start's
    // garage follows its menu sooner. A GPU's driver needs none.
    auto builder = builderContext();
    std::vector<std::unique_ptr<Renderer::SharedContext>> helpers;
    if (builder && Renderer::softwareRasteriser())
        for (int i = 0; i < 2; ++i)
            if (auto c = builderContext()) helpers.push_back(std::move(c));
    // The renderer takes over the contexts. From here on a failure can go through close(), as
    // there is a window and context to take down.
    if (!Renderer::init(h->es, std::move(builder), std::move(helpers))) {
        logError("window", "no window: the renderer cannot start (see above)");
        close();
        return false;
    }
    // Controllers and sensors are extras: when their subsystem does not start, the window opens
    // all the same. The loop picks up a pad already plugged in.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) openController(i);
    }
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        for (int i = 0; i < SDL_NumSensors(); ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                h->accel = SDL_SensorOpen(i);
                break;
            }
    }
    AudioDevice::openInBackground();
    glm::ivec2 d = pixelSize();
    logDebug("window", "window and renderer ready {:.2f} s after the start",
             FrameStats::secondsSinceStart());
    logInfo("window", "window {}x{} ({}x{} pixels) on {}", o.width, o.height, d.x, d.y,
            SDL_GetCurrentVideoDriver());
    // Registered last, so neither phase can run on a half-built Host.
    h->inputSystem = EngineLoop::addSystem(EngineLoop::Phase::Input, inputPhase);
    h->renderSystem = EngineLoop::addSystem(EngineLoop::Phase::Render, renderPhase);
    return true;
}

// Takes things down from users to used: the loop phases first, then audio and renderer, then the
// context the renderer needed, then the window. open() also calls it when the renderer does not
// start.
void WindowHost::close() {
    if (!h) return;
    changed();  // what the window was like at the end is kept
    EngineLoop::removeSystem(h->inputSystem);
    EngineLoop::removeSystem(h->renderSystem);
    AudioDevice::close();
    Renderer::shutdown();
    if (h->pad) SDL_GameControllerClose(h->pad);
    if (h->accel) SDL_SensorClose(h->accel);
    if (h->context) SDL_GL_DeleteContext(h->context);
    if (h->window) SDL_DestroyWindow(h->window);
    // Functions still waiting in afterPicture are dropped here without being run.
    delete h;
    h = nullptr;
    PointerEvents::cancelAll();
    Input::reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

// Seconds between idle pictures, or 0 when no idle rate is set.
double WindowHost::idleInterval() {
    int fps = RenderSettings::idleRedrawRate();
    if (fps <= 0) return 0;
    double interval = 1.0 / fps;
    // Stretches the interval until a picture's cost is at most kIdleCpuShare of it. At 10 pictures
    // a second the start is 0.1 s; if the share were 0.05, a cost of 0.010 s would make it 0.2 s.
    // kLongestIdleInterval caps the result either way.
    if (h && h->idleDrawCpu > 0) interval = std::max(interval, h->idleDrawCpu / kIdleCpuShare);
    return std::min(interval, kLongestIdleInterval);
}

// The function runs once, after the next picture that is really swapped to the screen; kept and
// empty pictures do not count. False means it was not stored and will not run.
bool WindowHost::afterNextPicture(std::function<void()> f) {
    if (!h || !f) return false;
    h->afterPicture.push_back(std::move(f));
    return true;
}

bool WindowHost::fullscreen() {
    return h && h->fullscreen;
}
void WindowHost::setFullscreen(bool on) {
    if (h) setFullscreenMode(on);
}
glm::ivec2 WindowHost::windowedSize() {
    return h ? h->windowedSize : glm::ivec2(0);
}
void WindowHost::setVsync(bool on) {
    if (h && SDL_GL_SetSwapInterval(on ? 1 : 0) != 0)
        logDebug("window", "swap interval not set: {}", SDL_GetError());
}
// SDL gives 0 for an unknown rate, and then, or with no window, the answer is 60. Known rates are
// held between 10 and 240.
int WindowHost::refreshRate() {
    SDL_DisplayMode mode{};
    if (h && SDL_GetWindowDisplayMode(h->window, &mode) == 0 && mode.refresh_rate > 0)
        return std::clamp(mode.refresh_rate, 10, 240);
    return 60;
}
// There is one callback: a new one replaces the old, and an empty one turns the notice off.
void WindowHost::onChanged(std::function<void()> f) {
    g_changed = std::move(f);
}

bool WindowHost::isOpen() {
    return h != nullptr;
}
// Once set, the request stands until close(); it does not clear on being read.
bool WindowHost::quitRequested() {
    return h && h->quit;
}

// Draws into the renderer's frame without presenting or swapping, so the window goes on showing
// what it had. True means there is a frame to read.
bool WindowHost::drawNow() {
    if (!h) return false;
    glm::ivec2 d = pixelSize();
    Renderer::drawFrame(d.x, d.y);
    return Renderer::hasFrame();
}

bool WindowHost::saveScreenshot(const std::string& pngPath) {
    if (!h) {
        logWarn("window", "screenshot {}: no window is open", pngPath);
        return false;
    }
    // Draws first when there is no frame yet or when recent loop frames kept an old picture, so
    // the file shows the present state.
    if (!Renderer::hasFrame() || h->stale) drawNow();
    std::vector<uint8_t> px;
    int w = 0, hh = 0;
    if (!Renderer::readFrame(px, w, hh)) {
        logWarn("window", "screenshot {}: nothing drawn yet", pngPath);
        return false;
    }
    // Four bytes a pixel, rows packed without gaps, hence the stride of w * 4.
    if (!stbi_write_png(pngPath.c_str(), w, hh, 4, px.data(), w * 4)) {
        logWarn("window", "screenshot {}: the file cannot be written", pngPath);
        return false;
    }
    return true;
}

}  // namespace engine
