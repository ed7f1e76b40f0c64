#pragma once
// How the cars of a scene mark the world and sound: one object ("CarEffects") serves every car
// the scene has or gains later (respawned, built at run time), so each mode gets it by building
// it once.
//   - Tyre marks: a TyreMarkStrip a wheel, laid while the wheel slides on the road.
//   - Dust and grass: puffs behind a wheel that spins or slides on the ground off the road (a
//     collider on an object named or tagged "Ground", or under one), with clods of grass flung
//     up where that ground is drawn green; one pooled emitter of each for all cars.
//   - Sparks: a burst of short bright additive sparks where a car meets another car, a wall or
//     a barrel hard enough (PhysicsWorld's contact events); one pooled emitter for all contacts.
//   - Engine and skid sound: a looped engine tone a car whose pitch follows the revs and whose
//     loudness follows the throttle, and a looped skid that swells with the marks. The player's
//     car ("Player") is loudest; the others are quieter and fade with their distance from the
//     camera. Both are effects: they fall silent while the sound is off (setSoundOn) and hold
//     while the game is paused (time scale 0).
// None of it draws from the game's seeded generator, so seeded play is the same with it.
#include <array>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

class AudioClip;
class AudioSource;
class CarController;
class Collider;
class ParticleEmitter;
class TyreMarkStrip;

class CarEffects : public Component {
    RAVELOCK_COMPONENT(CarEffects)
  public:
    // A wheel sliding faster than this (m/s) marks the road and is heard.
    static constexpr float kMarkSlip = 2.5f;
    // A wheel sliding or spinning faster than this (m/s) off the road raises dust.
    static constexpr float kDustSlip = 1.5f;
    // Contacts closing faster than this (m/s) throw sparks.
    static constexpr float kSparkSpeed = 3.0f;
    static constexpr int kSegmentsPerWheel = 96;
    static constexpr float kMarkFadeSeconds = 8.0f;

    CarEffects();
    ~CarEffects() override;

    // The sound setting for every scene's car sounds (the sessions pass the stored setting on).
    static void setSoundOn(bool on);
    static bool soundOn();
    // True for a wheel on ground off the road: dust there, no marks.
    static bool offRoad(const Collider* ground);
    // True for ground drawn green (grass): its first renderer's colour.
    static bool grassy(const Collider* ground);

    // The player's car's engine: pitch and volume given to its voice, and the skid's volume.
    float enginePitch() const { return enginePitch_; }
    float engineVolume() const { return engineVolume_; }
    float skidVolume() const { return skidVolume_; }
    // Tyre-mark segments still to be seen, over every car.
    int markSegments() const;
    int carCount() const { return static_cast<int>(cars_.size()); }
    // Dust puffs and sparks alive now.
    int dustAlive() const;
    int grassAlive() const;
    int sparksAlive() const;

    void awake() override;
    void lateUpdate() override;
    void onDisable() override;

    // The mark strips of a car, wheel order (front left, front right, rear left, rear right);
    // null for a car it does not serve.
    const std::array<std::unique_ptr<TyreMarkStrip>, 4>* stripsOf(const CarController* car) const;

  private:
    struct Car {
        Ref<CarController> car;
        std::array<std::unique_ptr<TyreMarkStrip>, 4> strips;
        Ref<AudioSource> engine, skid;
        std::array<float, 4> dustCarry{0, 0, 0, 0};
        // What each wheel last stood on, and whether it is grass (looked up once a surface).
        std::array<const Collider*, 4> lastGround{};
        std::array<bool, 4> onGrass{};
        float skidLevel = 0;
        float quietFor = 0;  // seconds the skid has been near silent
        bool player = false;
    };
    void syncCars();
    void updateCar(Car& c, float dt, bool paused, const glm::vec3& ear);
    void throwSparks();

    std::vector<std::unique_ptr<Car>> cars_;
    std::vector<ContactEvent> contacts_;
    Ref<ParticleEmitter> dust_, grass_, sparks_;
    std::shared_ptr<AudioClip> engineClip_, skidClip_;
    float enginePitch_ = 0, engineVolume_ = 0, skidVolume_ = 0;
    bool wasPaused_ = false;
};

}  // namespace engine
