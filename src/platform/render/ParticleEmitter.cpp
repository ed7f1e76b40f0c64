/*
 * Simulates particles in a pool sized once on waking, and lists the awake emitters for the
 * renderer. The first alive_ entries of the pool are the live particles: spawn() appends to them
 * and update() closes the gaps. Each update ages and moves the existing particles first and then
 * emits, so a new particle is first drawn at its birth position.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {
std::vector<ParticleEmitter*>& registry() {
    static std::vector<ParticleEmitter*> r = [] {
        std::vector<ParticleEmitter*> v;
        v.reserve(256);
        return v;
    }();
    return r;
}
}  // namespace

const std::vector<ParticleEmitter*>& ParticleEmitter::all() {
    return registry();
}

int ParticleEmitter::totalAlive() {
    int n = 0;
    for (auto* e : registry()) n += e->alive_;
    return n;
}

ParticleEmitter::~ParticleEmitter() {
    onDestroy();
}

void ParticleEmitter::awake() {
    pool_.resize(static_cast<size_t>(std::max(1, settings.maxParticles)));
    // burst() may have woken the emitter already; the flag keeps it from being listed twice.
    if (!listed_) {
        registry().push_back(this);
        listed_ = true;
    }
}

void ParticleEmitter::onEnable() {
    // Drops the fraction of a particle left over from before the emitter was disabled.
    carry_ = 0;
}

void ParticleEmitter::onDestroy() {
    // The destructor calls this too, so a second call must do nothing.
    if (!listed_) return;
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    listed_ = false;
}

void ParticleEmitter::spawn() {
    if (alive_ >= static_cast<int>(pool_.size())) return;
    const Settings& s = settings;
    Particle& p = pool_[static_cast<size_t>(alive_++)];
    glm::vec3 j(Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f));
    p.position = transform().position() + s.offset + j * s.jitter;
    glm::vec3 dir =
        glm::length(s.direction) > 1e-4f ? glm::normalize(s.direction) : glm::vec3(0, 1, 0);
    glm::vec3 r(Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f));
    glm::vec3 d = dir + r * (s.spread * 2.0f);
    // The random part can cancel the direction; normalising a near-zero vector would give NaN.
    if (glm::length(d) < 1e-4f) d = dir;
    p.velocity = glm::normalize(d) * Random::range(s.speedMin, s.speedMax);
    p.age = 0;
    // The minimum life keeps the renderer's age / life from dividing by zero.
    p.life = std::max(0.05f, Random::range(s.lifetimeMin, s.lifetimeMax));
    p.seed = Random::value();
}

void ParticleEmitter::burst(int count) {
    if (pool_.empty()) awake();
    int n = count < 0 ? settings.burstCount : count;
    for (int i = 0; i < n; ++i) spawn();
}

void ParticleEmitter::update() {
    float dt = Time::deltaTime();
    if (dt <= 0) return;
    const Settings& s = settings;
    // Age and move; the dead swap with the last alive, so the live ones stay packed.
    float damp = std::max(0.0f, 1.0f - s.drag * dt);
    for (int i = 0; i < alive_;) {
        Particle& p = pool_[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.life) {
            p = pool_[static_cast<size_t>(--alive_)];
            // i stays put, because this slot now holds a particle that has not been updated yet.
            continue;
        }
        p.velocity.y += s.gravity * dt;
        p.velocity *= damp;
        p.position += p.velocity * dt;
        ++i;
    }
    if (emitting && s.rate > 0) {
        // Keeps fractions between frames: at rate 10 and 0.016 s a frame adds 0.16, so the seventh
        // frame reaches 1.12, spawns one and keeps 0.12. Particles refused by a full pool still
        // use up their share and are not made up later.
        carry_ += s.rate * dt;
        while (carry_ >= 1.0f) {
            spawn();
            carry_ -= 1.0f;
        }
    }
}

}  // namespace engine
