// Headless frame cost of the engine itself: 10,000 frames of the engine demo scene; and the
// race frame drawn (BM_RaceFrame, below).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "automation/ScriptCommands.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/engine/Random.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/WindowHost.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "scenes/GameScenes.h"

#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "scenes/DemoScene.h"

static void BM_HeadlessDemoFrames(benchmark::State& state) {
    engine::Log::setStderr(false);
    engine::SceneManager::registerScene(21, "EngineDemo", scenes::buildEngineDemo);
    for (auto _ : state) {
        engine::SceneManager::loadScene("EngineDemo");
        for (int i = 0; i < 10000; ++i) engine::EngineLoop::frame(0.02);
        engine::EngineLoop::reset();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_HeadlessDemoFrames)->Unit(benchmark::kMillisecond);

// 100 active objects with an update hook, beside 0 or 10,000 inactive ones (hidden panels,
// pooled pickups): the inactive ones should cost next to nothing.
namespace {
class Spinner : public engine::Component {
  public:
    void update() override { transform().rotate({0, 1, 0}); }
};
}  // namespace

static void BM_InactiveObjects(benchmark::State& state) {
    engine::Log::setStderr(false);
    engine::EngineLoop::reset();
    for (int i = 0; i < 100; ++i) engine::GameObject::create("Active")->addComponent<Spinner>();
    auto* pool = engine::GameObject::create("Pool");
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto* g = engine::GameObject::create("Inactive", i % 2 ? pool : nullptr);
        g->addComponent<Spinner>();
        g->setActive(false);
    }
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) engine::EngineLoop::frame(0.02);
    state.SetItemsProcessed(state.iterations() * 1000);
    engine::EngineLoop::reset();
}
BENCHMARK(BM_InactiveObjects)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

// Race 7 (the player and five computer drivers) drawn at 1280×720 offscreen, a few seconds after
// the start, while the world stands still: what the race frame costs. CPU is the whole process's,
// the software rasteriser's threads included (the figure to hold under the peer's 42 ms), real
// time the frame a player waits for. The draw calls and triangles are the last frame's.
namespace {

const char* kRace7 = R"(set CurrentLevel 7
set SelectedVehicle 9
set UnlockedRaceLevels 7
load 0
frames 2
load SecondMode
frames 5
until field RaceModeIGM.raceStarted true 6
drive autopilot
wait 6
)";

bool startRace7() {
    engine::Log::setStderr(false);
    engine::tween::reset();
    engine::EngineLoop::reset();
    engine::SceneManager::clearRegistry();
    engine::SettingsStore::setGlobal(nullptr);
    engine::Device::setCurrent(std::make_unique<engine::ScriptedDevice>());
    engine::Random::seed(7);
    scenes::registerAll();
    scenes::registerScriptCommands();
    std::string err;
    auto s = engine::ScriptRunner::parse("bench", kRace7, err);
    return s && engine::ScriptRunner::run(*s) == 0;
}

}  // namespace

static void BM_RaceFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::WindowOptions o;
    o.vsync = false;
    if (!engine::WindowHost::open(o)) {
        state.SkipWithError("no window");
        return;
    }
    if (!startRace7()) {
        state.SkipWithError("race 7 did not start");
        engine::WindowHost::close();
        return;
    }
    engine::WindowHost::drawNow();
    glFinish();
    for (auto _ : state) {
        engine::WindowHost::drawNow();
        glFinish();
    }
    state.counters["draws"] = engine::Renderer::stats().drawCalls;
    state.counters["triangles"] = engine::Renderer::stats().triangles;
    engine::EngineLoop::reset();
    engine::tween::reset();
    engine::SceneManager::clearRegistry();
    engine::RenderSettings::reset();
    engine::SettingsStore::setGlobal(nullptr);
    engine::WindowHost::close();
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
