// Headless frame cost of the engine itself: 10,000 frames of the engine demo scene.
#include <benchmark/benchmark.h>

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
