// One physics step of an arena: a triangle-mesh floor with a rim (about 8 000 triangles) and N
// cars driving circles on it. Each run builds a fresh world; the world is rebuilt (untimed)
// every few hundred steps so the cars never wander off and the figures stay comparable.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarInput.h"

namespace {

using namespace engine;

void buildArena(int cars) {
    EngineLoop::reset();
    Physics::resetWorld();
    // 120 m across, 64 × 64 cells with gentle waves, and a 3 m rim all round.
    constexpr int kCells = 64;
    constexpr float kSize = 120.0f;
    std::vector<glm::vec3> v;
    std::vector<uint32_t> idx;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) {
            float px = -kSize / 2 + kSize * x / kCells, pz = -kSize / 2 + kSize * z / kCells;
            float edge = std::max(std::abs(px), std::abs(pz));
            float y = 0.05f * std::sin(px * 0.3f) * std::cos(pz * 0.3f);
            if (edge > kSize / 2 - 4) y += 3.0f * (edge - (kSize / 2 - 4)) / 4;
            v.emplace_back(px, y, pz);
        }
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            uint32_t a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
            idx.insert(idx.end(), {a, c, b, b, c, d});
        }
    GameObject* arena = GameObject::create("Arena");
    arena->addComponent<MeshCollider>(std::move(v), std::move(idx));
    CarParameters p;
    for (int i = 0; i < cars; ++i) {
        float angle = 6.2831853f * i / std::max(1, cars);
        glm::vec3 at(30 * std::cos(angle), CarBuilder::restHeight(p) + 0.1f, 30 * std::sin(angle));
        CarBuilder::build("Car" + std::to_string(i), at, glm::angleAxis(-angle, glm::vec3(0, 1, 0)),
                          p);
    }
    CarInput::set(0.7f, 0.6f);                             // every car drives a circle
    for (int i = 0; i < 50; ++i) EngineLoop::frame(0.02);  // settle and get going
}

void BM_PhysicsStep(benchmark::State& state) {
    int cars = static_cast<int>(state.range(0));
    buildArena(cars);
    int steps = 0;
    for (auto _ : state) {
        Physics::simulate(0.02f);
        if (++steps % 500 == 0) {
            state.PauseTiming();
            buildArena(cars);
            state.ResumeTiming();
        }
    }
    // A sanity figure: wheels on the ground per car at the end (4 when they really drive).
    int wheels = 0;
    for (int i = 0; i < cars; ++i)
        if (auto* g = SceneManager::find("Car" + std::to_string(i)))
            wheels += g->getComponent<CarController>()->wheelsOnGround();
    state.counters["wheelsPerCar"] = static_cast<double>(wheels) / cars;
    EngineLoop::reset();
    CarInput::clear();
}
BENCHMARK(BM_PhysicsStep)->Arg(1)->Arg(6)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace
