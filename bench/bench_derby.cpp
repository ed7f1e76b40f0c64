// The heaviest scene of the game: a derby arena with the player and five opponents.
//   BM_DerbyPhysicsStep     one physics step of the six cars in the arena (no window)
//   BM_DerbySimulationFrame one whole headless frame: scripts, computer drivers, physics,
//                           routines, particles
//   BM_DerbyAutopilotFrame  the same with the runner's autopilot driving the player's car (its
//                           floor and drop probes are rays every physics step)
//   BM_DerbyRenderedFrame   one drawn frame at 1280×720 offscreen, with smoke and fire on two
//                           opponents and a rocket in flight (quality 5, as the derby sets it)
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "automation/DerbyAutopilot.h"
#include "modes/derby/DerbyModeIGM.h"
#include "modes/derby/aiDerbyScript.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/WindowHost.h"
#include "platform/store/SettingsStore.h"
#include "scenes/DerbyScene.h"

namespace {

constexpr int kArenaWithFiveOpponents = 8;

// Loads the arena and runs the countdown; the match is on when it returns.
DerbyModeIGM* startDerby(bool effects) {
    engine::Log::setStderr(false);
    engine::EngineLoop::reset();
    engine::SceneManager::clearRegistry();
    engine::SettingsStore::setGlobal(nullptr);
    engine::Device::setCurrent(std::make_unique<engine::ScriptedDevice>());
    engine::SceneManager::registerScene(1, "MainMenu", [](engine::Scene&) {});
    engine::SceneManager::registerScene(5, "DerbyMode", scenes::buildDerbyScene);
    engine::SettingsStore::global().setInt("CurrentLevel", kArenaWithFiveOpponents);
    engine::SettingsStore::global().setInt("SelectedVehicle", 9);
    engine::SceneManager::loadScene("DerbyMode");
    for (int i = 0; i < 3; ++i) engine::EngineLoop::frame(0.02);
    DerbyModeIGM* gm = DerbyModeIGM::instance();
    if (!gm) return nullptr;
    gm->startTheRace();
    for (int i = 0; i < 260; ++i) engine::EngineLoop::frame(0.02);
    if (effects) {
        // Smoke on one opponent, fire on another, a rocket on its way to a third.
        if (gm->AICar.size() >= 3) {
            if (auto* a = gm->AICar[0]->getComponent<aiDerbyScript>()) a->Smoke->setActive(true);
            if (auto* a = gm->AICar[1]->getComponent<aiDerbyScript>())
                a->fireSmoke->setActive(true);
        }
        gm->ClickButtonRocket();
        for (int i = 0; i < 30; ++i) engine::EngineLoop::frame(0.02);
    }
    return gm;
}

void stopDerby() {
    engine::EngineLoop::reset();
    engine::SceneManager::clearRegistry();
    engine::Device::setCurrent(nullptr);
}

void BM_DerbyPhysicsStep(benchmark::State& state) {
    if (!startDerby(false)) {
        state.SkipWithError("no derby");
        return;
    }
    for (auto _ : state) engine::Physics::simulate(0.02f);
    state.counters["bodies"] = engine::Physics::objectCount();
    stopDerby();
}
BENCHMARK(BM_DerbyPhysicsStep)->Unit(benchmark::kMicrosecond)->Iterations(1500);

void BM_DerbySimulationFrame(benchmark::State& state) {
    if (!startDerby(true)) {
        state.SkipWithError("no derby");
        return;
    }
    for (auto _ : state) engine::EngineLoop::frame(0.02);
    state.counters["particles"] = engine::ParticleEmitter::totalAlive();
    stopDerby();
}
BENCHMARK(BM_DerbySimulationFrame)->Unit(benchmark::kMicrosecond)->Iterations(1500);

void BM_DerbyAutopilotFrame(benchmark::State& state) {
    if (!startDerby(true) || !DerbyAutopilot::engageOnPlayer().empty()) {
        state.SkipWithError("no derby");
        return;
    }
    for (auto _ : state) engine::EngineLoop::frame(0.02);
    stopDerby();
}
BENCHMARK(BM_DerbyAutopilotFrame)->Unit(benchmark::kMicrosecond)->Iterations(1500);

void BM_DerbyRenderedFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::setStderr(false);
    engine::WindowOptions o;
    o.vsync = false;
    if (!engine::WindowHost::open(o)) {
        state.SkipWithError("no window");
        return;
    }
    if (!startDerby(true)) {
        state.SkipWithError("no derby");
        engine::WindowHost::close();
        return;
    }
    engine::WindowHost::drawNow();
    glFinish();
    for (auto _ : state) {
        engine::EngineLoop::frame(0.02);
        engine::WindowHost::drawNow();
        glFinish();
    }
    state.counters["particles"] = engine::ParticleEmitter::totalAlive();
    stopDerby();
    engine::RenderSettings::reset();
    engine::WindowHost::close();
}
BENCHMARK(BM_DerbyRenderedFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

}  // namespace
