// What the catalogue cars cost to draw, offscreen at 1280×720 on quality level 2:
//   BM_ShowroomCar/N   the garage's turntable view of car N alone (floor, turntable, sun, car)
//   BM_SixCarGrid      six different catalogue cars on a start grid under a sky, seen from a
//                      chase camera behind them
// Counters: triangles drawn and draw calls per frame; tris_per_car counts the car's own meshes.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <glm/gtc/quaternion.hpp>

#include "modes/common/CarBuilder.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sky.h"
#include "platform/render/WindowHost.h"
#include "platform/vehicle/CarBuilder.h"

using namespace engine;

namespace {

// A false return means the run is already marked as skipped, so the caller must return at once and
// must not touch the engine.
bool openWindow(benchmark::State& state) {
    // The final 0 keeps a driver that is already set in the environment. Both variables must be in
    // place before the window opens, as SDL reads them when it starts up.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Log::setStderr(false);
    WindowOptions o;
    o.vsync = false;
    if (!WindowHost::open(o)) {
        state.SkipWithError("no window");
        return false;
    }
    EngineLoop::reset();
    return true;
}

// Walks the tree depth first: the object's own renderers, then each child's subtree. A mesh shared
// by several renderers counts once for each of them, and a renderer without a mesh adds nothing.
int trianglesUnder(GameObject& root) {
    int n = 0;
    for (auto* r : root.getComponents<MeshRenderer>())
        if (r->mesh) n += r->mesh->triangleCount();
    for (int i = 0; i < root.transform().childCount(); ++i)
        n += trianglesUnder(root.transform().child(i)->gameObject());
    return n;
}

// Here `at` is the point on the ground under the car; the rest height is added to it. Returns null
// when the template is invalid or the catalogue has no such index, so callers must check.
GameObject* placeCar(int index, glm::vec3 at, float yaw) {
    // The leading :: picks the global CarBuilder. With `using namespace engine` in force, the bare
    // name would be ambiguous with engine::CarBuilder.
    Template t = ::CarBuilder::carTemplate(index);
    const CarModel* model = CarCatalog::shipped().car(index);
    if (!t.valid() || !model) return nullptr;
    float rest = engine::CarBuilder::restHeight(model->parameters());
    GameObject* car = t.instantiate(at + glm::vec3(0, rest, 0),
                                    glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    // A kinematic body ignores gravity and forces, so the car keeps the pose given here.
    if (auto* rb = car->getComponent<Rigidbody>()) rb->setKinematic(true);
    return car;
}

// Needs an open window and a finished scene, and tears both down at the end. Callers therefore
// count the car's triangles beforehand and pass in the number.
void measure(benchmark::State& state, int carTriangles) {
    RenderSettings::setQualityLevel(2);
    WindowHost::drawNow();  // uploads
    glFinish();
    for (auto _ : state) {
        WindowHost::drawNow();
        // Waits for the GPU; without it the loop would mostly time the queueing of commands.
        glFinish();
    }
    state.counters["triangles"] = Renderer::stats().triangles;
    state.counters["draw_calls"] = Renderer::stats().drawCalls;
    state.counters["tris_per_car"] = carTriangles;
    // The scene and settings go first, while the window's GL context still exists.
    EngineLoop::reset();
    RenderSettings::reset();
    WindowHost::close();
}

void BM_ShowroomCar(benchmark::State& state) {
    if (!openWindow(state)) return;
    auto* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>()->fieldOfView = 50.0f;
    cam->transform().setPosition({5.5f, 3.0f, 7.5f});
    cam->transform().lookAt({0, 0.9f, 0});
    auto* sun = GameObject::create("Sun");
    sun->addComponent<Light>()->intensity = 1.1f;
    sun->transform().setEulerAngles({-50, 30, 0});
    auto* floor = GameObject::create("Floor");
    MeshRenderer::addPrimitiveChild(floor, "Floor", Primitive::Box,
                                    Material::create("Standard", {0.36f, 0.42f, 0.52f, 1}),
                                    {0, -0.5f, 0}, {60, 1, 60});
    MeshRenderer::addPrimitiveChild(
        floor, "Turntable", Primitive::Cylinder,
        Material::create("Reflective/Bumped Specular", {0.85f, 0.86f, 0.9f, 1}), {0, 0.12f, 0},
        {7.0f, 0.2f, 7.0f});
    // The turntable's centre at 0.12 plus half its 0.2 height gives 0.22, the surface the car
    // stands on.
    GameObject* car = placeCar(static_cast<int>(state.range(0)), {0, 0.22f, 0}, 35);
    // Without a car the empty showroom is still timed, and tris_per_car reads 0.
    measure(state, car ? trianglesUnder(*car) : 0);
}

void BM_SixCarGrid(benchmark::State& state) {
    if (!openWindow(state)) return;
    auto* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>()->farClipPlane = 500;
    cam->transform().setPosition({0, 3.2f, 12});
    cam->transform().lookAt({0, 0.8f, -2});
    RenderSettings::skybox = Sky::material(0);
    auto* ground = GameObject::create("Ground");
    ground->transform().setLocalScale({400, 1, 400});
    MeshRenderer::addPrimitive(ground, Primitive::Plane, glm::vec4(0.36f, 0.66f, 0.32f, 1));
    auto* road = GameObject::create("Road");
    road->transform().setPosition({0, -0.25f, -20});
    road->transform().setLocalScale({12, 0.5f, 80});
    MeshRenderer::addPrimitive(road, Primitive::Box, glm::vec4(0.35f, 0.36f, 0.38f, 1));
    const int cars[6] = {0, 3, 5, 7, 11, 16};
    int tris = 0;
    for (int i = 0; i < 6; ++i) {
        // The remainder picks the column and the integer division the row: i = 3 gives x = 2.2, z
        // = -5.5.
        GameObject* c = placeCar(cars[i], {(i % 2 ? 2.2f : -2.2f), 0, -5.5f * (i / 2)}, 0);
        if (c) tris += trianglesUnder(*c);
    }
    measure(state, tris / 6);
}

}  // namespace

// Real time is used because waiting in glFinish may take little CPU time.
BENCHMARK(BM_ShowroomCar)->Arg(0)->Arg(7)->Arg(11)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SixCarGrid)->Unit(benchmark::kMillisecond)->UseRealTime();
