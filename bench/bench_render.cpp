// One frame of a playground-like scene at 1280×720 offscreen: a ground, an elevated track with
// ramps, six cars of a few primitives each, scattered props, a sky and a HUD with texts.
// The argument is the quality level (2, 4, 5). Peak memory is reported as a counter (MB).
//
// BM_RenderStuntScenery: the scenery of a real stunt level (road, pillars, props, finish gate)
// seen from behind its first respawn point, with the merged scenery off (0) and on (1), so one
// run shows what merging buys.
//
// BM_RenderStuntShadows: the same view at quality 4 with the shadows as they were (0: the level's
// full map, a lookup on every receiver) and as they are (1: under a software rasteriser a smaller
// map, and no lookups on receivers outside the shadow box). CPU is the whole process's, the
// rasteriser's threads included.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <cstdlib>
#include <functional>

#include "modes/stunt/StuntLevelBuilder.h"
#include "modes/stunt/StuntLevelFile.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sky.h"
#include "platform/render/Texture.h"
#include "platform/render/WindowHost.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

using namespace engine;

namespace {

// Puts all its objects into the current scene without clearing it, so the caller resets the engine
// loop first; otherwise a second run would draw two playgrounds at once.
void buildPlayground() {
    auto* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>()->farClipPlane = 500;
    cam->transform().setPosition({0, 6, 14});
    cam->transform().lookAt({0, 2, -10});
    RenderSettings::skybox = Sky::material(0);

    auto* ground = GameObject::create("Ground");
    ground->transform().setLocalScale({800, 1, 800});
    MeshRenderer::addPrimitive(ground, Primitive::Plane, glm::vec4(0.36f, 0.66f, 0.32f, 1));

    auto asphalt = Material::create("Standard", {0.35f, 0.36f, 0.38f, 1});
    asphalt->mainTexture = Texture::stripes(4, {1, 1, 1, 1}, {0.85f, 0.85f, 0.85f, 1}, true);
    auto ramp = Material::create("Standard", {0.98f, 0.82f, 0.1f, 1});
    // The z scale of each piece equals the 20 unit spacing, so with unit boxes the pieces meet end
    // to end, centres running from z 0 to -380.
    for (int i = 0; i < 20; ++i) {
        auto* piece = GameObject::create("Track");
        piece->transform().setPosition({0, 2, -20.0f * i});
        piece->transform().setLocalScale({10, 0.6f, 20});
        MeshRenderer::addPrimitive(piece, Primitive::Box, asphalt);
        // True for i = 4, 9, 14 and 19, which puts ramps at z -80, -180, -280 and -380. With unit
        // shapes the track's top is at 2 + 0.3 = 2.3 and the ramp's base at 3.3 - 1 = 2.3, so the
        // ramp rests on the track.
        if (i % 5 == 4) {
            auto* r = GameObject::create("Ramp");
            r->transform().setPosition({0, 3.3f, -20.0f * i});
            r->transform().setLocalScale({8, 2, 6});
            MeshRenderer::addPrimitive(r, Primitive::Wedge, ramp);
        }
    }
    auto tyre = Material::create("Standard", {0.08f, 0.08f, 0.08f, 1});
    for (int c = 0; c < 6; ++c) {
        auto* car = GameObject::create("Car");
        // The remainder picks one of three columns and the integer division one of two rows: car 4
        // gets x = -3 + 1 * 3 = 0 and z = -6 * 1 = -6.
        car->transform().setPosition({-3.0f + (c % 3) * 3.0f, 2.9f, -6.0f * (c / 3)});
        // Each car gets a material of its own, while all the wheels share one. The factors keep
        // the colours within 0 to 1: car 5 has red 0.85 and blue 0.3.
        auto paint = Material::create("Reflective/Bumped Specular",
                                      {0.2f + 0.13f * c, 0.3f, 0.9f - 0.12f * c, 1});
        MeshRenderer::addPrimitiveChild(car, "Body", Primitive::Box, paint, {0, 0.3f, 0},
                                        {1.8f, 0.5f, 3.8f});
        MeshRenderer::addPrimitiveChild(car, "Cabin", Primitive::Wedge, paint, {0, 0.75f, 0.3f},
                                        {1.5f, 0.45f, 1.6f});
        MeshRenderer::addPrimitiveChild(car, "Spoiler", Primitive::Box, paint, {0, 0.8f, 1.8f},
                                        {1.6f, 0.08f, 0.3f});
        // The middle scale, 0.3, is the wheel's width; the 90 degree turn about z lays that axis
        // across the car.
        for (float x : {-0.9f, 0.9f})
            for (float z : {-1.3f, 1.3f})
                MeshRenderer::addPrimitiveChild(car, "Wheel", Primitive::Cylinder, tyre, {x, 0, z},
                                                {0.7f, 0.3f, 0.7f}, {0, 0, 90});
    }
    auto rock = Material::create("Standard", {0.55f, 0.52f, 0.5f, 1});
    auto leaves = Material::create("Standard", {0.2f, 0.55f, 0.25f, 1});
    for (int i = 0; i < 40; ++i) {
        auto* p = GameObject::create("Prop");
        // 37 and 40 share no factor, so the 40 props get 40 different offsets from 0 to 39, the
        // same on every run. Odd props go right and even ones left, 15 to 54 from the centre line
        // and so clear of the track. Prop 3: 111 % 40 = 31, so x = 46.
        float x = (i % 2 ? 1 : -1) * (15.0f + (i * 37) % 40);
        p->transform().setPosition({x, 1.5f, -10.0f * i + 40});
        p->transform().setLocalScale({3, 3, 3});
        // Both choices test the same remainder, so shape and material agree: every third prop is a
        // rock box, the others are leafy spheres.
        MeshRenderer::addPrimitive(p, i % 3 ? Primitive::Sphere : Primitive::Box,
                                   i % 3 ? leaves : rock);
    }

    auto* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>()->stretch();
    auto text = [&](const char* name, glm::vec2 anchor, glm::vec2 at, const char* s) {
        auto* g = GameObject::create(name, canvas);
        // Passing one anchor as both minimum and maximum pins the element to a point, so its size
        // stays fixed instead of stretching with the canvas.
        g->addComponent<RectTransform>()->anchor(anchor, anchor).size({300, 70}).at(at);
        g->addComponent<Text>()->text = s;
    };
    text("TimeShow", {0.5f, 1}, {0, -50}, "01:25");
    text("Coins", {0, 1}, {200, -50}, "12500");
    text("Lives", {0, 1}, {200, -120}, "x 3");
    for (const char* s : {"pause", "left", "right", "pedal_gas", "pedal_brake", "coin"}) {
        auto* g = GameObject::create(s, canvas);
        // The six images share one size and offset, so they lie on top of each other.
        g->addComponent<RectTransform>()->size({120, 120}).at({0, 0});
        g->addComponent<Image>()->sprite = s;
    }
}

void BM_RenderFrame(benchmark::State& state) {
    // The final 0 keeps a value already set in the environment, so a run can choose another
    // driver. This has to come before the window opens, since SDL picks its drivers when it
    // starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Log::setStderr(false);
    WindowOptions o;
    // With vsync on, the time would include waiting for the display.
    o.vsync = false;
    if (!WindowHost::open(o)) {
        state.SkipWithError("no window");
        return;
    }
    EngineLoop::reset();
    buildPlayground();
    RenderSettings::setQualityLevel(static_cast<int>(state.range(0)));
    WindowHost::drawNow();  // uploads, glyphs
    glFinish();
    for (auto _ : state) {
        WindowHost::drawNow();
        // Blocks until GL has finished the frame; without it the loop could time little more than
        // handing over the commands.
        glFinish();
    }
    // The high-water mark belongs to the whole process and never falls, so it includes benchmarks
    // run earlier in the same process. Linux gives it in kB, hence the division.
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["peak_MB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
    EngineLoop::reset();
    // Settings are global, so the quality level and sky set here would otherwise carry over to the
    // next benchmark.
    RenderSettings::reset();
    WindowHost::close();
}

// Shared by both stunt benchmarks. The callback runs once, after the level is built and before the
// first untimed draw, so that draw already does its set-up work under the settings being measured.
void drawStuntView(benchmark::State& state, const std::function<void()>& settings) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Log::setStderr(false);
    WindowOptions o;
    o.vsync = false;
    if (!WindowHost::open(o)) {
        state.SkipWithError("no window");
        return;
    }
    EngineLoop::reset();
    StuntLevelSet set = StuntLevelFile::loadAll();
    // Index 3 needs at least four entries, and the slot itself may be empty. Either failure gives
    // a null level, which the checkpoint test below turns into a skipped benchmark.
    GameObject* level = set.levels.size() > 3 && set.levels[3]
                            ? StuntLevelBuilder::build(*set.levels[3], *SceneManager::activeScene())
                            : nullptr;
    Transform* cps = level ? level->transform().find("checkpoints") : nullptr;
    if (!cps || cps->childCount() == 0) {
        state.SkipWithError("no stunt level 3");
        WindowHost::close();
        return;
    }
    level->setActive(true);
    RenderSettings::skybox = Sky::material(2);
    settings();
    auto* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>()->farClipPlane = 600;
    Transform* p = cps->child(0);
    // Nine units behind the checkpoint and four above it, aimed 20 ahead. For a point at the
    // origin with forward (0, 0, 1), the camera is at (0, 4, -9) and looks at (0, 0, 20).
    cam->transform().setPosition(p->position() - p->forward() * 9.0f + glm::vec3(0, 4, 0));
    cam->transform().lookAt(p->position() + p->forward() * 20.0f);
    WindowHost::drawNow();
    glFinish();
    for (auto _ : state) {
        WindowHost::drawNow();
        glFinish();
    }
    // Read once after the loop, so this is a figure for the last frame and not a sum over the run.
    state.counters["draws"] = Renderer::stats().drawCalls;
    EngineLoop::reset();
    RenderSettings::reset();
    WindowHost::close();
}

void BM_RenderStuntScenery(benchmark::State& state) {
    drawStuntView(state, [&] { RenderSettings::staticBatching = state.range(0) != 0; });
}

void BM_RenderStuntShadows(benchmark::State& state) {
    const bool now = state.range(0) != 0;
    state.SetLabel(now ? "small map, spared lookups" : "full map, every lookup");
    // Both variants set the same quality level, so only the two shadow settings differ between
    // them.
    drawStuntView(state, [now] {
        RenderSettings::setQualityLevel(4);
        RenderSettings::sparedShadowLookups = now;
        RenderSettings::softwareShadowResolution = now ? 1024 : 0;
    });
}

}  // namespace

// Real time decides how many iterations run; process CPU time is needed because the default counts
// the main thread alone.
BENCHMARK(BM_RenderStuntShadows)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_RenderStuntScenery)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderFrame)
    ->Arg(0)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
