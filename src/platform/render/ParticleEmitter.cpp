/*
 * Simulates pooled particles on the CPU and keeps a global list of emitters for drawing code to
 * walk. awake() sizes the pool and joins the list; bursts and the timed emission in update() both
 * go through spawn(). The first alive_ entries of a pool are the live ones, in no fixed order. The
 * list and the random state are plain globals without locks.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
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
// The effects' own generator (xorshift64*): cheap, and apart from the game's seeded draws.
uint64_t effectsState = 0x9E3779B97F4A7C15ull;

float unit() {
    uint64_t x = effectsState;
    x ^= x >> 12;
    x ^= x << 25;
    x ^= x >> 27;
    effectsState = x;
    // The shift leaves the top 24 bits, which a float holds exactly, so the largest result is
    // 16777215 / 16777216, just under 1.
    return static_cast<float>((x * 0x2545F4914F6CDD1Dull) >> 40) / 16777216.0f;  // [0, 1)
}

float between(float lo, float hi) {
    return lo + (hi - lo) * unit();
}

}  // namespace

void ParticleEmitter::seedEffects(uint64_t seed) {
    // A zero state would stay zero through every xorshift step, so a zero seed falls back to the
    // starting constant.
    effectsState = seed ? seed : 0x9E3779B97F4A7C15ull;
}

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
    // At least one slot, so an empty pool means "not awake yet", which the burst methods rely on.
    pool_.resize(static_cast<size_t>(std::max(1, settings.maxParticles)));
    if (!listed_) {
        registry().push_back(this);
        listed_ = true;
    }
}

void ParticleEmitter::onEnable() {
    carry_ = 0;
}

void ParticleEmitter::onDestroy() {
    if (!listed_) return;
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    listed_ = false;
}

void ParticleEmitter::spawn(const glm::vec3& origin, const glm::vec3& direction) {
    if (alive_ >= static_cast<int>(pool_.size())) return;
    const Settings& s = settings;
    Particle& p = pool_[static_cast<size_t>(alive_++)];
    glm::vec3 j(between(-1.0f, 1.0f), between(-1.0f, 1.0f), between(-1.0f, 1.0f));
    p.position = origin + j * s.jitter;
    glm::vec3 dir = glm::length(direction) > 1e-4f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
    glm::vec3 r(between(-1.0f, 1.0f), between(-1.0f, 1.0f), between(-1.0f, 1.0f));
    // With spread 0.3 each axis of the unit direction shifts by up to 0.6; with 1 it shifts by up
    // to 2 and can outweigh the direction.
    glm::vec3 d = dir + r * (s.spread * 2.0f);
    if (glm::length(d) < 1e-4f) d = dir;
    p.velocity = glm::normalize(d) * between(s.speedMin, s.speedMax);
    p.age = 0;
    // The floor keeps the renderer's age / life from dividing by zero.
    p.life = std::max(0.05f, between(s.lifetimeMin, s.lifetimeMax));
    p.seed = unit();
}

void ParticleEmitter::burst(int count) {
    if (pool_.empty()) awake();
    int n = count < 0 ? settings.burstCount : count;
    glm::vec3 origin = transform().position() + settings.offset;
    for (int i = 0; i < n; ++i) spawn(origin, settings.direction);
}

void ParticleEmitter::burstAt(const glm::vec3& at, int count) {
    burstAt(at, count, settings.direction);
}

void ParticleEmitter::burstAt(const glm::vec3& at, int count, const glm::vec3& dir) {
    if (pool_.empty()) awake();
    for (int i = 0; i < count; ++i) spawn(at, dir);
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
            // i stays put because the particle just moved into this slot has not been stepped yet.
            continue;
        }
        p.velocity.y += s.gravity * dt;
        p.velocity *= damp;
        p.position += p.velocity * dt;
        ++i;
    }
    if (emitting && s.rate > 0) {
        // Carries fractions between frames: rate 10 at 0.016 s adds 0.16, so the seventh frame
        // reaches 1.12, spawns one and keeps 0.12. A full pool still uses up the carry, so no
        // backlog builds.
        carry_ += s.rate * dt;
        glm::vec3 origin = transform().position() + s.offset;
        while (carry_ >= 1.0f) {
            spawn(origin, s.direction);
            carry_ -= 1.0f;
        }
    }
}

}  // namespace engine
