// The real game: a stunt level and the menu, drawn offscreen at 1280×720, and the headless
// stunt level's speed against real time. The world is built by the same scripts a player's
// session runs through (set keys, start, load the level, skip the intro, drive the autopilot).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "automation/ScriptCommands.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/WindowHost.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiLayout.h"
#include "scenes/GameScenes.h"

using namespace engine;

namespace {

const char* kStuntLevel = R"(set tutoshow 1
set CurrentLevel 3
set SelectedVehicle 9
load 0
frames 2
load Game
frames 5
click SkipButton
frames 1
drive autopilot
wait 4
)";

const char* kMenu = R"(load 0
wait 4
)";

// A fresh game world (store in memory, scripted device, fixed seed), then the script.
bool startGame(const char* script) {
    Log::setStderr(false);
    tween::reset();
    EngineLoop::reset();
    SceneManager::clearRegistry();
    SettingsStore::setGlobal(nullptr);
    Device::setCurrent(std::make_unique<ScriptedDevice>());
    Random::seed(7);
    scenes::registerAll();
    scenes::registerScriptCommands();
    std::string err;
    auto s = ScriptRunner::parse("bench", script, err);
    return s && ScriptRunner::run(*s) == 0;
}

void stopGame() {
    EngineLoop::reset();
    tween::reset();
    SceneManager::clearRegistry();
    RenderSettings::reset();
    SettingsStore::setGlobal(nullptr);
}

bool openWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    WindowOptions o;
    o.vsync = false;
    return WindowHost::open(o);
}

// The picture only (the world stands still): what one frame costs the renderer.
void drawFrames(benchmark::State& state, const char* script,
                const std::function<void()>& settings = {},
                const std::function<void()>& after = {}) {
    if (!openWindow()) {
        state.SkipWithError("no window");
        return;
    }
    if (!startGame(script)) {
        state.SkipWithError("the game did not start");
        WindowHost::close();
        return;
    }
    if (settings)
        settings();
    else if (state.range(0) >= 0)
        RenderSettings::setQualityLevel(static_cast<int>(state.range(0)));
    WindowHost::drawNow();
    glFinish();
    for (auto _ : state) {
        WindowHost::drawNow();
        glFinish();
    }
    if (after) after();
    stopGame();
    WindowHost::close();
}

void BM_RenderFrameStuntLevel(benchmark::State& state) {
    drawFrames(state, kStuntLevel);
}
void BM_RenderFrameMenu(benchmark::State& state) {
    drawFrames(state, kMenu);
}

// The menu's frame with its UI drawn three ways: 0 one call per piece and no kept layer (as it
// was), 1 batched, 2 batched with the kept layer (the default).
void BM_RenderFrameMenuUi(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    state.SetLabel(mode == 0 ? "unbatched" : mode == 1 ? "batched" : "batched, kept layer");
    drawFrames(
        state, kMenu,
        [mode] {
            UiRenderer::setBatching(mode >= 1);
            UiRenderer::setLayerKept(mode >= 2, mode >= 2);
        },
        [&state] {
            // The last frame's UI draw calls (a kept layer left as it was is one), and the
            // atlas pages its texts are on.
            state.counters["ui_calls"] = UiRenderer::counters().drawCalls;
            state.counters["ui_batches"] = UiRenderer::counters().batches;
            state.counters["text_pages"] = UiRenderer::textPages();
        });
}

// Laying out the menu's canvases: 0 made again every time (as every frame did), 1 kept while
// nothing in it changes.
void BM_UiLayoutMenu(benchmark::State& state) {
    if (!startGame(kMenu)) {
        state.SkipWithError("the game did not start");
        return;
    }
    const bool kept = state.range(0) == 1;
    size_t elements = 0;
    for (auto _ : state) {
        if (!kept) UiLayout::invalidate();
        elements = UiLayout::current({1280, 720}, 100.0).elements.size();
        benchmark::DoNotOptimize(elements);
    }
    state.SetLabel(kept ? "kept" : "made every time");
    state.counters["elements"] = static_cast<double>(elements);
    stopGame();
}

// Headless, the autopilot driving: game seconds per second of wall time.
void BM_HeadlessStuntLevel(benchmark::State& state) {
    if (!startGame(kStuntLevel)) {
        state.SkipWithError("the game did not start");
        return;
    }
    constexpr int kFrames = 250;  // 5 s of game
    double wall = 0;
    int64_t done = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) EngineLoop::frame(0.02);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        done += kFrames;
        if (done > 50 * 120) {  // the level ends in a couple of minutes: start it again
            state.PauseTiming();
            stopGame();
            startGame(kStuntLevel);
            done = 0;
            state.ResumeTiming();
        }
    }
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames * 0.02 / wall);
    state.SetItemsProcessed(state.iterations() * kFrames);
    stopGame();
}

}  // namespace

BENCHMARK(BM_RenderFrameStuntLevel)
    ->Arg(-1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RenderFrameMenu)->Arg(-1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HeadlessStuntLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameMenuUi)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_UiLayoutMenu)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
