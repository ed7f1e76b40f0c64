// What the cars leave in the world and what they sound like, headless: marks where a wheel
// slides on the road (and none without sliding), dust instead off the road, sparks at a hard
// contact that are gone a second later, an engine tone that follows the revs, a skid with the
// marks, both silent with the sound off and held while paused; and none of it moves seeded play.
#include <gtest/gtest.h>

#include "CarEffectsWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/TyreMarks.h"
#include "platform/vehicle/CarInput.h"

using namespace engine;
using effects_world::frames;

namespace {

// Time scale, the sound switch, car input and the physics world are all reached through static
// calls, so what one test changes would carry into the next; clean() puts them back on both sides
// of a test.
class CarEffectsTest : public ::testing::Test {
  protected:
    void SetUp() override { clean(); }
    void TearDown() override { clean(); }
    static void clean() {
        EngineLoop::reset();
        SceneManager::clearRegistry();
        Physics::resetLayerCollisions();
        Physics::resetWorld();
        CarInput::clear();
        Time::setTimeScale(1);
        CarEffects::setSoundOn(true);
    }
    // Null stands for both a missing object and one without an AudioSource, which lets a test
    // check that a removed car's voice is gone.
    static AudioSource* voice(const char* name) {
        GameObject* g = SceneManager::find(name);
        return g ? g->getComponent<AudioSource>() : nullptr;
    }
    // The rear wheels' strips of the player's car.
    static int rearSegments(const CarEffects& fx, const CarController& car) {
        // The strips are looked up by car; a car with none gives -1, so a check for "more than 6"
        // fails instead of reading through null.
        const auto* strips = fx.stripsOf(&car);
        if (!strips) return -1;
        // One time for both wheels, because the count depends on how far the marks have faded by
        // then.
        double now = Time::time();
        return (*strips)[CarController::RearLeft]->segmentCount(now) +
               (*strips)[CarController::RearRight]->segmentCount(now);
    }
};

TEST_F(CarEffectsTest, AHandbrakeTurnOnTheRoadLeavesMarksAndSkidsAndAGentleRunLeavesNone) {
    struct Case {
        const char* what;
        void (*drive)(CarController&);
        bool marks;
    };
    // Both runs last 200 frames, four seconds, on the same paved slab, so only the driving can
    // explain a difference.
    for (Case c : {Case{"handbrake turn", effects_world::handbrakeTurn, true},
                   Case{"gentle run", effects_world::gentleRun, false}}) {
        SCOPED_TRACE(c.what);
        clean();
        effects_world::slab("Road", glm::vec4(0.45f, 0.45f, 0.47f, 1));
        CarController* car = effects_world::playerCar();
        CarEffects* fx = effects_world::effects();
        frames(10);
        c.drive(*car);
        if (c.marks) {
            // Read with the handbrake and full lock still applied, before the slide has a chance
            // to end and the skid to die away.
            EXPECT_GT(rearSegments(*fx, *car), 6);
            EXPECT_GT(fx->skidVolume(), 0.1f);
            ASSERT_NE(voice("Player Skid"), nullptr);
            EXPECT_TRUE(voice("Player Skid")->isPlaying());
            // One rear wheel may grip while the other slides, so the larger slip is what has to
            // pass the marking threshold.
            float slid = std::max(car->wheelContact(CarController::RearLeft).slip,
                                  car->wheelContact(CarController::RearRight).slip);
            EXPECT_GT(slid, CarEffects::kMarkSlip);
        } else {
            EXPECT_EQ(fx->markSegments(), 0);
            EXPECT_EQ(fx->skidVolume(), 0.0f);
            ASSERT_NE(voice("Player Skid"), nullptr);
            EXPECT_FALSE(voice("Player Skid")->isPlaying());
        }
        EXPECT_EQ(fx->dustAlive(), 0);  // paved: no dust
    }
}

TEST_F(CarEffectsTest, MarksFadeOutInGameTimeAndHoldWhilePaused) {
    effects_world::slab("Road", glm::vec4(0.45f, 0.45f, 0.47f, 1));
    CarController* car = effects_world::playerCar();
    CarEffects* fx = effects_world::effects();
    frames(10);
    effects_world::handbrakeTurn(*car);
    car->setDriverInput(0, 0);
    frames(5);
    int laid = fx->markSegments();
    ASSERT_GT(laid, 0);
    Time::setTimeScale(0);
    frames(600);  // twelve seconds paused
    EXPECT_EQ(fx->markSegments(), laid);
    Time::setTimeScale(1);
    // At 0.02 s a frame, 50 frames are one second: a fade of 4 s would give 210 frames, the last
    // 10 being 0.2 s to spare.
    frames(static_cast<int>(CarEffects::kMarkFadeSeconds * 50) + 10);
    EXPECT_EQ(fx->markSegments(), 0);
}

TEST_F(CarEffectsTest, SlidingOnTheGroundOffTheRoadRaisesDustAndOnGrassClodsAndLeavesNoMarks) {
    struct Case {
        const char* what;
        glm::vec4 colour;
        bool grass;
    };
    // Both slabs are named "Ground", so the colour alone separates grass from sand.
    for (Case c : {Case{"grass", {0.35f, 0.65f, 0.3f, 1}, true},
                   Case{"sand", {0.85f, 0.75f, 0.5f, 1}, false}}) {
        SCOPED_TRACE(c.what);
        clean();
        effects_world::slab("Ground", c.colour);
        CarController* car = effects_world::playerCar();
        CarEffects* fx = effects_world::effects();
        frames(10);
        effects_world::handbrakeTurn(*car);
        EXPECT_GT(fx->dustAlive(), 5);
        EXPECT_EQ(fx->grassAlive() > 0, c.grass);
        EXPECT_EQ(fx->markSegments(), 0);
        EXPECT_EQ(fx->skidVolume(), 0.0f);
        EXPECT_TRUE(CarEffects::offRoad(car->wheelContact(CarController::RearLeft).ground.get()));
    }
}

TEST_F(CarEffectsTest, AHardHitOnAWallThrowsSparksThatAreGoneASecondLater) {
    effects_world::slab("Road", glm::vec4(0.45f, 0.45f, 0.47f, 1));
    effects_world::wall(25);
    CarController* car = effects_world::playerCar();
    CarEffects* fx = effects_world::effects();
    frames(10);
    car->setDriverInput(1, 0);
    // The counter caps the wait at 400 frames, 8 s. Stepping single frames stops the run at the
    // first one with sparks, so that their lifetime can be timed from there.
    int frame = 0;
    while (fx->sparksAlive() == 0 && frame++ < 400) frames(1);
    ASSERT_GT(fx->sparksAlive(), 0)
        << "no sparks; the car reached z = " << car->transform().position().z;
    // The wall is 1 m thick about z = -25, so its near face is at -24.5; the car's origin stops
    // short of that by the length of its nose, hence the looser bound.
    EXPECT_LT(car->transform().position().z, -20.0f);  // at the wall, not before it
    // Off the throttle the car stops pressing on the wall, which could throw fresh sparks during
    // the second being timed.
    car->setDriverInput(0, 0);
    frames(50);
    EXPECT_EQ(fx->sparksAlive(), 0);
}

TEST_F(CarEffectsTest, TheEngineToneRisesWithTheRevsAndIsLouderOnTheThrottle) {
    effects_world::slab("Road", glm::vec4(0.45f, 0.45f, 0.47f, 1));
    CarController* car = effects_world::playerCar();
    CarEffects* fx = effects_world::effects();
    frames(30);
    AudioSource* engineVoice = voice("Player Engine");
    ASSERT_NE(engineVoice, nullptr);
    EXPECT_TRUE(engineVoice->isPlaying());
    EXPECT_FALSE(engineVoice->mute);
    float idlePitch = fx->enginePitch(), idleVolume = fx->engineVolume();
    // At idle the pitch is the revs over 1800: 900 rpm would give 0.5, and the tolerance of 0.05
    // is worth 90 rpm.
    EXPECT_NEAR(idlePitch, car->rpm() / 1800.0f, 0.05f);
    car->setDriverInput(1, 0);
    frames(100);
    EXPECT_GT(fx->enginePitch(), idlePitch * 1.5f);
    EXPECT_NEAR(engineVoice->pitch, fx->enginePitch(), 1e-5);
    EXPECT_GT(fx->engineVolume(), idleVolume);
    EXPECT_FLOAT_EQ(engineVoice->volume, fx->engineVolume());
}

TEST_F(CarEffectsTest, OtherCarsSoundQuieterAndFadeWithTheirDistance) {
    effects_world::slab("Road", glm::vec4(0.45f, 0.45f, 0.47f, 1));
    effects_world::playerCar();
    CarParameters p;
    float y = CarBuilder::restHeight(p);
    CarBuilder::build("Near", glm::vec3(6, y, 0), glm::quat(1, 0, 0, 0), p);
    CarBuilder::build("Far", glm::vec3(-25, y, 0), glm::quat(1, 0, 0, 0), p);
    CarBuilder::build("Away", glm::vec3(-300, y, 0), glm::quat(1, 0, 0, 0), p);
    auto* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    // From here the near car is about 8.6 m away, the far one about 26 m and the third about 300
    // m; the order is the same measured from the player's car.
    cam->transform().setPosition({0, 2, 6});
    effects_world::effects();
    frames(20);
    float player = voice("Player Engine")->volume, near = voice("Near Engine")->volume,
          far = voice("Far Engine")->volume;
    EXPECT_GT(player, near);
    EXPECT_GT(near, far);
    EXPECT_GT(far, 0.0f);
    EXPECT_TRUE(voice("Far Engine")->isPlaying());
    // Out of earshot a car's voice is not mixed at all.
    EXPECT_EQ(voice("Away Engine")->volume, 0.0f);
    EXPECT_FALSE(voice("Away Engine")->isPlaying());
}

TEST_F(CarEffectsTest, CarSoundsAreSilentWithTheSoundOffAndHoldWhilePaused) {
    effects_world::slab("Road", glm::vec4(0.45f, 0.45f, 0.47f, 1));
    effects_world::playerCar();
    effects_world::effects();
    frames(10);
    AudioSource* engineVoice = voice("Player Engine");
    ASSERT_NE(engineVoice, nullptr);
    CarEffects::setSoundOn(false);
    // The test allows one frame for the switch to reach the source. Sound off shows as mute, while
    // the pause further down shows as not playing.
    frames(1);
    EXPECT_TRUE(engineVoice->mute);
    CarEffects::setSoundOn(true);
    frames(1);
    EXPECT_FALSE(engineVoice->mute);
    Time::setTimeScale(0);
    frames(2);
    EXPECT_FALSE(engineVoice->isPlaying());
    Time::setTimeScale(1);
    frames(2);
    EXPECT_TRUE(engineVoice->isPlaying());
}

TEST_F(CarEffectsTest, AWreckedOrRemovedCarFallsSilent) {
    effects_world::slab("Road", glm::vec4(0.45f, 0.45f, 0.47f, 1));
    CarController* car = effects_world::playerCar();
    CarEffects* fx = effects_world::effects();
    frames(10);
    EXPECT_EQ(fx->carCount(), 1);
    car->setEnabled(false);  // a wreck: no wheels, no engine
    frames(2);
    EXPECT_FALSE(voice("Player Engine")->isPlaying());
    // Disabling left the voice in the scene but quiet; destroying the car has to take the voice
    // object with it and drop the car from the count.
    GameObject::destroy(&car->gameObject());
    frames(2);
    EXPECT_EQ(fx->carCount(), 0);
    EXPECT_EQ(voice("Player Engine"), nullptr);
}

TEST_F(CarEffectsTest, DustSparksAndMarksDrawNothingFromTheSeededGenerator) {
    // The first value after the seed is kept and the seed set again. If the effects drew even one
    // number, the last line would get the second or a later value of the sequence instead.
    Random::seed(1234);
    float expected = Random::value();
    Random::seed(1234);
    {
        effects_world::slab("Ground", glm::vec4(0.35f, 0.65f, 0.3f, 1));
        CarController* car = effects_world::playerCar();
        CarEffects* fx = effects_world::effects();
        frames(10);
        effects_world::handbrakeTurn(*car);
        // Without live effects the final comparison would hold trivially, so each block proves its
        // effects ran.
        EXPECT_GT(fx->dustAlive(), 0);
    }
    clean();
    {
        effects_world::slab("Road", glm::vec4(0.45f, 0.45f, 0.47f, 1));
        effects_world::wall(25);
        CarController* car = effects_world::playerCar();
        CarEffects* fx = effects_world::effects();
        frames(10);
        car->setDriverInput(1, 0);
        int frame = 0;
        while (fx->sparksAlive() == 0 && frame++ < 400) frames(1);
        EXPECT_GT(fx->sparksAlive(), 0);
        car->setDriverInput(0.5f, 1, true);
        frames(100);
        EXPECT_GT(fx->markSegments(), 0);
    }
    EXPECT_EQ(Random::value(), expected);
}

}  // namespace
