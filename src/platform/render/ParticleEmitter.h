#pragma once
// A pooled particle emitter: smoke, fire, sparks, explosion flashes and debris drawn as
// camera-facing quads (ParticleRenderer, after the see-through meshes). Each emitter owns a
// fixed pool of `maxParticles` made when it wakes, so emitting and simulating never allocate;
// when the pool is full new particles are dropped.
//
// Particles live in world space: they stay where they were emitted while the object moves on.
// An emitter emits `rate` particles a second while its object is active and the component
// enabled, and `burst(n)` at once. It simulates in update (game time: frozen at time scale 0).
// The renderer draws the emitters of active objects only.
//
// The scatter of every particle comes from a generator of the effects' own, never the game's
// seeded one: how much smoke a frame shows must not change what a seeded match plays.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class ParticleEmitter : public Component {
    RAVELOCK_COMPONENT(ParticleEmitter)
  public:
    enum class Blend { Alpha, Additive };
    struct Settings {
        int maxParticles = 64;
        float rate = 10.0f;  // per second while emitting; 0 for bursts only
        int burstCount = 30;
        float lifetimeMin = 0.8f, lifetimeMax = 1.4f;  // seconds
        float speedMin = 0.5f, speedMax = 1.5f;        // m/s along the direction (spread)
        glm::vec3 direction{0, 1, 0};                  // world axes
        float spread = 0.3f;                           // 0 a straight line .. 1 every way
        float gravity = 0.0f;                          // m/s² along +Y (negative falls)
        float drag = 0.0f;                             // share of speed lost per second
        float sizeStart = 0.4f, sizeEnd = 1.2f;        // metres
        glm::vec4 colorStart{1, 1, 1, 1}, colorEnd{1, 1, 1, 0};
        glm::vec3 offset{0.0f};  // emission point from the object's origin (world axes)
        float jitter = 0.1f;     // random scatter of the emission point, metres
        Blend blend = Blend::Alpha;
    };
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age, life;
        float seed;
    };

    ParticleEmitter() = default;
    explicit ParticleEmitter(const Settings& s) : settings(s) {}
    ~ParticleEmitter() override;

    Settings settings;
    bool emitting = true;

    void burst(int count = -1);  // settings.burstCount when negative
    // A burst from `at` (world space) instead of the object's origin: one emitter serves many
    // places (every wheel of a car, every contact of a match).
    void burstAt(const glm::vec3& at, int count);
    // A burst from `at` whose particles fly about `dir` (world axes) instead of the settings'.
    void burstAt(const glm::vec3& at, int count, const glm::vec3& dir);
    // Restarts the effects' own generator (tests that compare pictures).
    static void seedEffects(uint64_t seed);
    int aliveCount() const { return alive_; }
    const Particle* particles() const { return pool_.data(); }
    // Every emitter that is awake and not destroyed (the renderer walks these).
    static const std::vector<ParticleEmitter*>& all();
    // Particles alive over every emitter.
    static int totalAlive();

    void awake() override;
    void onEnable() override;
    void update() override;
    void onDestroy() override;

  private:
    void spawn(const glm::vec3& origin, const glm::vec3& dir);
    std::vector<Particle> pool_;
    int alive_ = 0;
    float carry_ = 0;
    bool listed_ = false;
};

}  // namespace engine
