// Headless frame cost of the engine itself: 10,000 frames of the engine demo scene.
#include <benchmark/benchmark.h>

#include "platform/engine/EngineLoop.h"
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
