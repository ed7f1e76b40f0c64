// What the player sees of the cars' effects, in real pictures: a handbrake turn on a flat road
// leaves dark marks there (and a run without sliding none), and a hard hit on a wall shows
// bright sparks at the contact that are gone a second later.
#include "../vehicle/CarEffectsWorld.h"
#include "RenderFixture.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleEmitter.h"

using namespace engine;
using effects_world::frames;

namespace {

const glm::vec4 kRoad(0.50f, 0.50f, 0.52f, 1);

// A camera 14 m up and 6 m back from `at`, looking down on it.
void lookDownOn(glm::vec3 at) {
    auto* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>()->farClipPlane = 300;
    cam->transform().setPosition(at + glm::vec3(0, 14, 6));
    cam->transform().lookAt(at);
}

// Pixels much darker than the bare road: marks (the car itself is not drawn here, only its
// effects: the engine-side car builder gives it no looks).
template <class Picture>
int darkPixels(const Picture& p) {
    int n = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            auto c = p.at(x, y);
            if (c.r < 80 && c.g < 80 && c.b < 80) ++n;
        }
    return n;
}

// Bright, warm pixels: sparks over the grey road and the blue wall.
template <class Picture>
int sparkPixels(const Picture& p) {
    int n = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            auto c = p.at(x, y);
            if (c.r > 200 && c.g > 140 && c.r > c.b + 60) ++n;
        }
    return n;
}

}  // namespace

TEST_F(WindowTest, AHandbrakeTurnOnAFlatRoadLeavesMarksInThePictureAndAGentleRunNone) {
    struct Case {
        const char* what;
        void (*drive)(CarController&);
        bool marks;
    };
    for (Case c : {Case{"handbrake turn", effects_world::handbrakeTurn, true},
                   Case{"gentle run", effects_world::gentleRun, false}}) {
        SCOPED_TRACE(c.what);
        EngineLoop::reset();
        Physics::resetWorld();
        effects_world::slab("Road", kRoad);
        CarController* car = effects_world::playerCar();
        effects_world::effects();
        frames(10);
        c.drive(*car);
        car->setDriverInput(0, 0);
        // Where the car went: look back along its way, over the marks it left.
        glm::vec3 at = car->transform().position();
        lookDownOn(glm::vec3(at.x, 0, at.z + 4));
        frames(2);
        Picture p = shoot(c.marks ? "ravelock_marks_turn.png" : "ravelock_marks_gentle.png");
        ASSERT_EQ(p.w, width);
        if (c.marks)
            EXPECT_GT(darkPixels(p), 400);
        else
            EXPECT_EQ(darkPixels(p), 0);
    }
}

TEST_F(WindowTest, SparksShowWhereACarHitsAWallAndAreGoneASecondLater) {
    effects_world::slab("Road", kRoad);
    effects_world::wall(25);
    CarController* car = effects_world::playerCar();
    CarEffects* fx = effects_world::effects();
    lookDownOn(glm::vec3(0, 0.5f, -23));
    ParticleEmitter::seedEffects(1);
    frames(10);
    Picture before = shoot("ravelock_sparks_before.png");
    ASSERT_EQ(before.w, width);
    EXPECT_EQ(sparkPixels(before), 0);
    car->setDriverInput(1, 0);
    int frame = 0;
    while (fx->sparksAlive() == 0 && frame++ < 400) frames(1);
    ASSERT_GT(fx->sparksAlive(), 0);
    car->setDriverInput(0, 0);
    frames(3);
    Picture hit = shoot("ravelock_sparks.png");
    EXPECT_GT(sparkPixels(hit), 20);
    frames(50);
    Picture later = shoot("ravelock_sparks_later.png");
    EXPECT_EQ(sparkPixels(later), 0);
}
