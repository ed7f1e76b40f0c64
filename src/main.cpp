// Ravelock: the desktop and headless entry point.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "automation/ScriptCommands.h"
#include "menu/settings/GameSettings.h"
#include "modes/common/CarCatalog.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/device/DateTime.h"
#include "platform/device/DesktopDevice.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/FrameStats.h"
#include "platform/engine/HeapKeeper.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Renderer.h"
#include "platform/render/WindowHost.h"
#include "platform/store/InstanceLock.h"
#include "platform/store/SettingsStore.h"
#include "scenes/GameScenes.h"

namespace {

// What the command line gave. Several defaults also mean "not given": -1 for memoryMb and frames,
// an empty string for the texts, no value for seed. That keeps 0 usable as a seed and as a frame
// count.
struct Options {
    bool headless = false;
    std::string script;
    std::string store;
    std::optional<uint64_t> seed;
    std::string now;
    std::string language;
    bool offline = false;
    bool online = false;
    int memoryMb = -1;
    std::string screenshot;
    long frames = -1;
    std::string scene;
    bool verbose = false;
    int width = 1280, height = 720;
    bool fullscreen = false;
    // Measuring: frame statistics at exit, and script runs paced like a player's game.
    bool frameStats = false;
    bool realtime = false;
};

// Seconds per headless frame: 50 frames make one second of game time, however fast the machine
// runs them.
constexpr double kFrame = 1.0 / 50.0;

// The headless step reads no clock and does not sleep, so each frame gets the same 0.02 seconds.
void oneFrame() {
    engine::EngineLoop::frame(kFrame);
    engine::Device::current().update(kFrame);
}

// Windowed: real time, paced to the target frame rate so menus do not burn the CPU.
void pacedFrame() {
    using Clock = std::chrono::steady_clock;
    static Clock::time_point last = Clock::now();
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    engine::EngineLoop::frame(dt);
    engine::Device::current().update(dt);
    // Following the display, the swap waits for its refresh; the pacing stays, at the display's
    // rate, for a driver that does not wait.
    const int fps = engine::Application::followsDisplay() ? engine::WindowHost::refreshRate()
                                                          : engine::Application::targetFrameRate();
    std::this_thread::sleep_until(now + std::chrono::microseconds(1000000 / fps));
}

// Signs do not count as digits, so "-1" is looked up as a scene name.
bool allDigits(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// An empty path, script or scene name would quietly mean the default one (the player's real
// store, the start-up scene) or a run that never ends: an option given is given a value.
const CLI::Validator kNotEmpty(
    [](std::string& v) { return v.empty() ? std::string("an empty value names nothing") : ""; },
    "");

// Plain decimal digits that fit 64 bits: the number parser would wrap -1 onto the largest seed,
// saturate a longer number and read 0x10 as sixteen.
const CLI::Validator kSeed(
    [](std::string& v) {
        const bool fits =
            allDigits(v) && (v.size() < 20 || (v.size() == 20 && v <= "18446744073709551615"));
        return fits ? std::string() : "Value " + v + " not in range 0 to 18446744073709551615";
    },
    "");

bool startScene(const Options& o) {
    if (!o.scene.empty()) {
        bool ok = false;
        if (allDigits(o.scene)) {
            // Checked before the conversion: a huge index must not wrap onto a real scene.
            const bool fits = o.scene.size() <= 9;
            // Nine digits reach at most 999999999, below the int limit of 2147483647, so stoi
            // cannot throw for range. Length alone decides: ten digits are refused even when the
            // number would fit.
            const int idx = fits ? std::stoi(o.scene) : -1;
            ok = fits && engine::SceneManager::isRegistered(idx) &&
                 engine::SceneManager::loadScene(idx);
            if (!ok)
                std::fprintf(stderr, "ravelock: --scene %s: no scene has that build index\n",
                             o.scene.c_str());
        } else {
            ok = engine::SceneManager::loadScene(o.scene);
            if (!ok)
                std::fprintf(stderr, "ravelock: --scene %s: no scene has that name\n",
                             o.scene.c_str());
        }
        return ok;
    }
    // Without --scene the first registered of start-up, playground and engine demo is loaded. The
    // demo is tried without a test, so its result tells main whether anything could start.
    if (engine::SceneManager::isRegistered(scenes::kStartup))
        return engine::SceneManager::loadScene(scenes::kStartup);
    if (engine::SceneManager::isRegistered(scenes::kPlayground))
        return engine::SceneManager::loadScene(scenes::kPlayground);
    return engine::SceneManager::loadScene(scenes::kEngineDemo);
}

bool deviceQuit() {
    // Only the desktop device can report a quit request here; with another kind of device the cast
    // gives null and the answer is false.
    auto* d = dynamic_cast<engine::DesktopDevice*>(&engine::Device::current());
    return d && d->quitRequested();
}

}  // namespace

int main(int argc, char** argv) {
    // Before the first thread: every thread allocates (the GL driver's too).
    engine::HeapKeeper::configure();
    CLI::App cli{"Ravelock: stunts, races and derbies"};
    Options o;
    cli.add_flag("--headless", o.headless, "Run the game with no window, at 50 fixed frames/s");
    cli.add_option("--script", o.script, "Automation script to play (see README)")
        ->check(kNotEmpty);
    cli.add_option("--store", o.store, "Settings store file (default: the user's data folder)")
        ->check(kNotEmpty);
    cli.add_option("--seed", o.seed, "Seed of every random draw")->check(kSeed);
    cli.add_option("--now", o.now, "Fixed date and time, ISO 8601 UTC (2026-05-01T12:00:00Z)")
        ->check(kNotEmpty);
    cli.add_option("--language", o.language, "Device language (English, Czech, ...)")
        ->check(kNotEmpty);
    auto* offline =
        cli.add_flag("--offline", o.offline, "Behave as if there were no internet connection");
    cli.add_flag("--online", o.online,
                 "Behave as if there were an internet connection, whatever the routes say")
        ->excludes(offline);
    cli.add_option("--memory-mb", o.memoryMb, "Device memory in MB")
        ->check(CLI::Range(1, 16 * 1024 * 1024));
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame")->check(kNotEmpty);
    cli.add_option("--frames", o.frames, "Stop after this many frames")
        ->check(CLI::Range(0L, 1000000000L));
    cli.add_option("--scene", o.scene, "Start in this scene (name or build index)")
        ->check(kNotEmpty);
    auto* width =
        cli.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(320, 16384));
    auto* height = cli.add_option("--height", o.height, "Window height in pixels")
                       ->check(CLI::Range(240, 16384));
    auto* fullscreen = cli.add_flag("--fullscreen", o.fullscreen, "Start fullscreen");
    cli.add_flag("--verbose", o.verbose, "Log debug lines too");
    // Measuring.
    cli.add_flag("--frame-stats", o.frameStats,
                 "Print frame-time percentiles of the whole frame and its phases at exit");
    cli.add_flag("--realtime", o.realtime,
                 "Windowed --script runs: real frame times, paced to the target frame rate");
    CLI11_PARSE(cli, argc, argv);

    if (o.verbose) engine::Log::setLevel(engine::LogLevel::Debug);
    // The log goes to the user's state folder, never beside a store the player named.
    if (std::string log = engine::Log::defaultPath(); !log.empty() && !engine::Log::openFile(log))
        engine::logWarn("app", "cannot write the log file {}; logging to the terminal only", log);

    // The cars are what every level drives: without them there is no game to play.
    if (CarCatalogLoad cars = CarCatalog::load(CarCatalog::defaultPath()); !cars.ok()) {
        std::fprintf(stderr, "ravelock: cannot start: %s\n", cars.error.text().c_str());
        return 1;
    }

    engine::DesktopDevice::Options dev;
    if (!o.language.empty()) dev.language = o.language;
    if (o.memoryMb >= 0) dev.memoryMb = o.memoryMb;
    dev.offline = o.offline;
    dev.online = o.online;
    if (!o.now.empty()) {
        auto t = engine::DateTime::parseIso(o.now);
        if (!t) {
            std::fprintf(stderr, "--now: '%s' is not an ISO 8601 date and time\n", o.now.c_str());
            return 2;
        }
        dev.now = *t;
    }
    engine::Device::setCurrent(std::make_unique<engine::DesktopDevice>(dev));
    engine::Random::seed(o.seed ? *o.seed
                                : static_cast<uint64_t>(
                                      std::chrono::system_clock::now().time_since_epoch().count()));

    std::string storePath = o.store.empty() ? engine::SettingsStore::defaultPath() : o.store;
    if (!o.store.empty()) {
        // A file the player names is theirs: if it is not a store it is left exactly as it is.
        if (auto why = engine::SettingsStore::notAStore(o.store)) {
            std::fprintf(stderr, "ravelock: --store %s: %s; it was left untouched\n",
                         o.store.c_str(), why->c_str());
            return 2;
        }
    }
    engine::InstanceLock lock;
    if (!storePath.empty()) {
        // One copy per store, headless too: two copies playing on one store race for it.
        std::error_code ec;
        auto dir = std::filesystem::path(storePath).parent_path();
        if (!dir.empty()) std::filesystem::create_directories(dir, ec);
        std::string why;
        if (!lock.acquire(engine::InstanceLock::pathFor(storePath), why)) {
            if (lock.busy()) {
                std::fprintf(stderr,
                             "ravelock: %s (%s); close it first, or start this copy with "
                             "its own --store\n",
                             why.c_str(), storePath.c_str());
            } else {
                std::fprintf(stderr, "ravelock: cannot use the store %s: %s\n", storePath.c_str(),
                             why.c_str());
            }
            return 1;
        }
        if (auto linked = engine::SettingsStore::companionProblem(storePath)) {
            std::fprintf(stderr,
                         "ravelock: cannot use the store %s: %s; the game does not write "
                         "through it: remove it, or start with another --store\n",
                         storePath.c_str(), linked->c_str());
            return 1;
        }
    }
    auto store = std::make_unique<engine::SettingsStore>();
    if (!storePath.empty()) store->open(storePath);
    engine::SettingsStore::setGlobal(std::move(store));

    scenes::registerAll();
    scenes::registerScriptCommands();

    std::optional<engine::Script> script;
    if (!o.script.empty()) {
        std::string err;
        script = engine::ScriptRunner::load(o.script, err);
        if (!script) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 2;
        }
    }

    bool windowed = !o.headless;
    if (windowed) {
        engine::WindowOptions wo;
        wo.width = o.width;
        wo.height = o.height;
        wo.fullscreen = o.fullscreen;
        wo.vsync = false;  // the loop paces itself to the target frame rate
        // The window opens as the player left it, unless the command line says otherwise.
        menu::GameSettings::windowOptions(wo, width->count() + height->count() > 0,
                                          fullscreen->count() > 0);
        if (!engine::WindowHost::open(wo)) {
            std::fprintf(stderr,
                         "ravelock: no window could be opened (see the log above); "
                         "run with --headless to play without one\n");
            return 1;
        }
        engine::WindowHost::onChanged([] { menu::GameSettings::keepWindow(); });
        engine::HeapKeeper::install();
        engine::ScriptRunner::registerCommand("screenshot", [](const engine::ScriptLine& l) {
            return engine::WindowHost::saveScreenshot(l.args[0])
                       ? std::string()
                       : "could not write the screenshot " + l.args[0];
        });
    } else if (!o.screenshot.empty()) {
        engine::logWarn("app", "--screenshot needs a window (leave out --headless); ignored");
    }

    menu::GameSettings::applyAll();
    engine::FrameStats::setRecording(o.frameStats);
    if (script && windowed && o.realtime) {
        // The script sees the game a player sees: measured frame times, paced to the cap.
        engine::ScriptRunner::setFrameDriver([] { pacedFrame(); });
    } else if (o.realtime) {
        engine::logWarn("app", "--realtime paces windowed script runs only; ignored");
    }

    // A player's game (and a script paced like one) draws its 3D view smaller under a software
    // rasteriser while frames run late; a run of counted frames keeps its pictures as they are.
    if (windowed && (script ? o.realtime : o.frames < 0)) engine::Renderer::setAutoResolution(true);

    int rc = 0;
    if (script) {
        // No scene loads before the script's first `load`.
        rc = engine::ScriptRunner::run(*script);
    } else {
        if (!startScene(o)) return 1;
        for (long n = 0; o.frames < 0 || n < o.frames; ++n) {
            if (deviceQuit() || (windowed && engine::WindowHost::quitRequested())) break;
            if (!windowed) {
                oneFrame();
                continue;
            }
            pacedFrame();
        }
    }
    if (windowed && !o.screenshot.empty() && !engine::WindowHost::saveScreenshot(o.screenshot)) {
        std::fprintf(stderr, "ravelock: could not write %s\n", o.screenshot.c_str());
        if (rc == 0) rc = 1;
    }
    if (o.frameStats) std::fputs(engine::FrameStats::report().c_str(), stdout);
    engine::EngineLoop::applicationQuit();
    engine::EngineLoop::reset();
    if (windowed) {
        engine::HeapKeeper::uninstall();
        engine::WindowHost::close();
        engine::WindowHost::onChanged(nullptr);
    }
    engine::SettingsStore::setGlobal(nullptr);
    return rc;
}
