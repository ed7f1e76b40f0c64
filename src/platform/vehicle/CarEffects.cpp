/*
 * Turns the cars' wheel contacts, revs and applied input into tyre marks, dust, turf, sparks and
 * looped sound, once a frame. lateUpdate sets the order: syncCars matches the list to the live
 * controllers of this scene, updateCar serves each entry, then throwSparks empties the physics
 * contact queue. awake has to come first, because it makes the shared emitters and loads the clips
 * that syncCars gives to new voices. The emitters have rate 0 and emitting off, so their particles
 * come from burstAt calls.
 */
#include "platform/vehicle/CarEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/TyreMarks.h"
#include "platform/vehicle/CarController.h"

namespace engine {
namespace {

// Shared by every instance; setVoice copies it into the source's mute flag, so a change is heard
// from the next lateUpdate and the loops keep their place meanwhile.
bool gSoundOn = true;

// engine_loop.wav sounds 60 Hz at rate 1; a four-cylinder four-stroke fires at rpm / 30 Hz.
constexpr float kRpmAtRateOne = 1800.0f;
constexpr float kPlayerEngineVolume = 0.8f;
constexpr float kOtherEngineVolume = 0.4f;
constexpr float kSkidVolume = 0.7f;
// A computer car's voice is at half its volume this far from the camera, and left silent
// (not mixed at all) below this share of it.
constexpr float kHalfVolumeAt = 14.0f;
// Compared with the final volume, after load and distance. Another car's engine at full throttle
// (0.4 × share) drops out about 49 units from the camera, and off the throttle (0.22 × share) at
// about 35.
constexpr float kInaudible = 0.03f;

ParticleEmitter::Settings dustSettings() {
    ParticleEmitter::Settings s;
    s.maxParticles = 160;
    s.rate = 0;
    s.lifetimeMin = 0.6f;
    s.lifetimeMax = 1.1f;
    s.speedMin = 0.4f;
    s.speedMax = 1.3f;
    s.direction = {0, 1, 0};
    s.spread = 0.55f;
    // Positive, where turf and sparks use negative values to fall: dust drifts upwards while it
    // grows and fades.
    s.gravity = 0.4f;
    s.drag = 1.6f;
    s.sizeStart = 0.5f;
    s.sizeEnd = 1.7f;
    s.colorStart = {0.66f, 0.58f, 0.44f, 0.55f};
    s.colorEnd = {0.70f, 0.64f, 0.52f, 0.0f};
    s.jitter = 0.2f;
    s.blend = ParticleEmitter::Blend::Alpha;
    return s;
}

// Bits of turf: small, dark green, thrown up and falling back.
ParticleEmitter::Settings grassSettings() {
    ParticleEmitter::Settings s;
    s.maxParticles = 96;
    s.rate = 0;
    s.lifetimeMin = 0.4f;
    s.lifetimeMax = 0.8f;
    s.speedMin = 2.0f;
    s.speedMax = 4.0f;
    s.spread = 0.45f;
    s.gravity = -9.0f;
    s.drag = 0.8f;
    s.sizeStart = 0.14f;
    s.sizeEnd = 0.1f;
    s.colorStart = {0.20f, 0.42f, 0.14f, 1.0f};
    s.colorEnd = {0.26f, 0.36f, 0.16f, 0.0f};
    s.jitter = 0.15f;
    s.blend = ParticleEmitter::Blend::Alpha;
    return s;
}

ParticleEmitter::Settings sparkSettings() {
    ParticleEmitter::Settings s;
    s.maxParticles = 256;
    s.rate = 0;
    s.lifetimeMin = 0.2f;
    s.lifetimeMax = 0.5f;
    s.speedMin = 4.0f;
    s.speedMax = 10.0f;
    s.spread = 0.65f;
    s.gravity = -9.8f;
    s.drag = 0.6f;
    s.sizeStart = 0.34f;
    s.sizeEnd = 0.1f;
    s.colorStart = {1.0f, 0.9f, 0.5f, 1.0f};
    s.colorEnd = {1.0f, 0.35f, 0.05f, 0.0f};
    s.jitter = 0.05f;
    s.blend = ParticleEmitter::Blend::Additive;
    return s;
}

// The source hangs under the effects object, not under the car, so it outlives the car and
// syncCars has to destroy it. It starts at volume 0 and unplayed; setVoice starts it when there is
// something to hear.
AudioSource* voice(GameObject& parent, const std::string& name, std::shared_ptr<AudioClip> clip) {
    GameObject* g = GameObject::create(name, &parent);
    auto* a = g->addComponent<AudioSource>();
    a->clip = std::move(clip);
    a->loop = true;
    a->volume = 0;
    return a;
}

// Brings a voice to the wanted state from whatever state it is in, so it can be called every
// frame. A volume of 0 stops the source instead of playing it silently, unless the game is paused,
// which only holds it.
void setVoice(AudioSource* a, float volume, bool paused) {
    if (!a) return;
    a->mute = !gSoundOn;
    a->volume = volume;
    bool wanted = volume > 0.0f;
    if (paused) {
        a->pause();
    } else if (wanted && !a->isPlaying()) {
        // A held loop resumes where it was; if the source still does not play, it was stopped or
        // never started, and play begins it.
        a->unPause();
        if (!a->isPlaying()) a->play();
    } else if (!wanted && a->isPlaying()) {
        a->stop();
    }
}

}  // namespace

void CarEffects::setSoundOn(bool on) {
    gSoundOn = on;
}

bool CarEffects::soundOn() {
    return gSoundOn;
}

// Climbs from the collider's object to the root, so a collider deep under a "Ground" object counts
// too. Null ground gives false.
bool CarEffects::offRoad(const Collider* ground) {
    for (const GameObject* g = ground ? &ground->gameObject() : nullptr; g; g = g->parent())
        if (g->name() == "Ground" || g->compareTag("Ground")) return true;
    return false;
}

bool CarEffects::grassy(const Collider* ground) {
    if (!ground) return false;
    auto* r = ground->gameObject().getComponentInChildren<MeshRenderer>(true);
    if (!r || !r->material) return false;
    glm::vec4 c = r->material->color;
    // Green has to beat both red and blue by 15%: (0.30, 0.42, 0.20) passes since 0.42 > 0.345,
    // while a grey never does. Only the material's colour is looked at.
    return c.g > c.r * 1.15f && c.g > c.b * 1.15f;
}

CarEffects::CarEffects() {
    field("cars", [this] { return Value(carCount()); });
    field("marks", [this] { return Value(markSegments()); });
    field("sparks", [this] { return Value(sparksAlive()); });
    field("dust", [this] { return Value(dustAlive()); });
    field("grass", [this] { return Value(grassAlive()); });
    field("enginePitch", &enginePitch_);
    field("engineVolume", &engineVolume_);
    field("skidVolume", &skidVolume_);
}

// Defined here, where TyreMarkStrip is complete; the header only forward-declares it, and the
// unique_ptrs could not delete it there.
CarEffects::~CarEffects() = default;

void CarEffects::awake() {
    GameObject* d = GameObject::create("Dust", &gameObject());
    dust_.reset(d->addComponent<ParticleEmitter>(dustSettings()));
    dust_->emitting = false;
    GameObject* gr = GameObject::create("Grass", &gameObject());
    grass_.reset(gr->addComponent<ParticleEmitter>(grassSettings()));
    grass_->emitting = false;
    GameObject* s = GameObject::create("Sparks", &gameObject());
    sparks_.reset(s->addComponent<ParticleEmitter>(sparkSettings()));
    sparks_->emitting = false;
    engineClip_ = AudioClip::load("engine_loop");
    skidClip_ = AudioClip::load("skid");
    contacts_.reserve(PhysicsWorld::kMaxContactEvents);
    // Touches from before this scene are not this scene's.
    PhysicsWorld::get().takeContacts(contacts_);
    contacts_.clear();
}

// Stops the loops but keeps the cars and their voices, so the next lateUpdate can start them again
// through setVoice.
void CarEffects::onDisable() {
    for (auto& c : cars_) {
        if (c->engine) c->engine->stop();
        if (c->skid) c->skid->stop();
    }
}

int CarEffects::dustAlive() const {
    return dust_ ? dust_->aliveCount() : 0;
}

int CarEffects::grassAlive() const {
    return grass_ ? grass_->aliveCount() : 0;
}

int CarEffects::sparksAlive() const {
    return sparks_ ? sparks_->aliveCount() : 0;
}

int CarEffects::markSegments() const {
    double now = Time::time();
    int n = 0;
    for (const auto& c : cars_)
        for (const auto& s : c->strips) n += s->segmentCount(now);
    return n;
}

// The pointer leads into the car's own record and is good only until syncCars drops that car.
const std::array<std::unique_ptr<TyreMarkStrip>, 4>* CarEffects::stripsOf(
    const CarController* car) const {
    for (const auto& c : cars_)
        if (c->car.get() == car) return &c->strips;
    return nullptr;
}

void CarEffects::syncCars() {
    // Cars gone: their voices go with them; their marks fade with the strips.
    for (auto it = cars_.begin(); it != cars_.end();) {
        Car& c = **it;
        if (c.car) {
            ++it;
            continue;
        }
        if (AudioSource* e = c.engine.get()) GameObject::destroy(&e->gameObject());
        if (AudioSource* k = c.skid.get()) GameObject::destroy(&k->gameObject());
        it = cars_.erase(it);
    }
    for (CarController* cc : CarController::all()) {
        // CarController::all() covers every scene, so cars of other scenes are passed over here.
        if (&cc->gameObject().scene() != &gameObject().scene()) continue;
        bool known = std::any_of(cars_.begin(), cars_.end(),
                                 [&](const auto& c) { return c->car.get() == cc; });
        if (known) continue;
        auto c = std::make_unique<Car>();
        c->car.reset(cc);
        for (auto& s : c->strips)
            s = std::make_unique<TyreMarkStrip>(kSegmentsPerWheel, kMarkFadeSeconds);
        const std::string& name = cc->gameObject().name();
        c->engine.reset(voice(gameObject(), name + " Engine", engineClip_));
        c->skid.reset(voice(gameObject(), name + " Skid", skidClip_));
        cars_.push_back(std::move(c));
    }
}

void CarEffects::lateUpdate() {
    syncCars();
    const bool paused = Time::timeScale() <= 0.0f;
    const float dt = Time::deltaTime();
    glm::vec3 ear(0.0f);
    if (Camera* cam = Camera::main()) ear = cam->transform().position();
    // Zeroed each frame and filled in by the player's car, so they read 0 when there is none or it
    // is disabled.
    enginePitch_ = engineVolume_ = skidVolume_ = 0;
    for (auto& c : cars_) updateCar(*c, dt, paused, ear);
    if (!paused) throwSparks();
    wasPaused_ = paused;
}

// Marks, dust and the skid level move only while time runs; the voices are set in either case, so
// that a pause reaches them. A disabled car, such as a wreck, lays no marks and has its voices
// stopped.
void CarEffects::updateCar(Car& c, float dt, bool paused, const glm::vec3& ear) {
    CarController* car = c.car.get();
    const bool driving = car && car->isActiveAndEnabled();
    c.player = car && car->gameObject().compareTag("Player");
    if (!driving) {
        for (auto& s : c.strips) s->lift();
        setVoice(c.engine.get(), 0, false);
        setVoice(c.skid.get(), 0, false);
        return;
    }
    const double now = Time::time();
    float skidTarget = 0;
    if (!paused && dt > 0) {
        for (int i = 0; i < 4; ++i) {
            const CarController::WheelContact& w = car->wheelContact(i);
            TyreMarkStrip& strip = *c.strips[static_cast<size_t>(i)];
            bool dirt = w.grounded && offRoad(w.ground.get());
            if (w.grounded && !dirt && w.slip > kMarkSlip) {
                // Strength starts at 0.35 at the 2.5 m/s threshold, is 0.75 at 5.7 and full from
                // 7.7.
                float strength = std::clamp(0.35f + (w.slip - kMarkSlip) / 8.0f, 0.35f, 1.0f);
                strip.extend(w.point, w.normal, w.along, w.width, strength, now);
                // The worst-sliding wheel sets the skid's loudness; the 0.2 floor keeps a slight
                // slide audible.
                skidTarget =
                    std::max(skidTarget, std::clamp((w.slip - kMarkSlip) / 6.0f, 0.2f, 1.0f));
            } else {
                strip.lift();
            }
            float& carry = c.dustCarry[static_cast<size_t>(i)];
            if (dirt && w.slip > kDustSlip && dust_) {
                // Puffs per second, capped at 40 from a slip of 7.5. At a slip of 5 it is 30,
                // which at 60 frames a second is half a puff a frame; the carry saves the
                // fraction, so one appears every second frame.
                carry += std::min(40.0f, 10.0f + 4.0f * w.slip) * dt;
                int n = static_cast<int>(carry);
                if (n > 0) {
                    glm::vec3 behind = w.point + w.normal * 0.15f - w.along * 0.3f;
                    dust_->burstAt(behind, n);
                    const Collider* ground = w.ground.get();
                    size_t k = static_cast<size_t>(i);
                    // grassy searches for a renderer, so it runs only when the wheel meets a
                    // different collider. The stored pointer is compared and never followed, so it
                    // may outlast its collider.
                    if (c.lastGround[k] != ground) {
                        c.lastGround[k] = ground;
                        c.onGrass[k] = grassy(ground);
                    }
                    if (c.onGrass[k] && grass_) grass_->burstAt(behind, n, w.normal - w.along);
                    carry -= static_cast<float>(n);
                }
            } else {
                // Drops the leftover fraction, so a new slide starts counting from nothing.
                carry = 0;
            }
        }
        // The skid swells at once and dies away a little slower.
        float rate = skidTarget > c.skidLevel ? 12.0f : 5.0f;
        // The min keeps a long frame from overshooting the target. At 60 frames a second the level
        // covers a fifth of the gap per frame rising and a twelfth falling.
        c.skidLevel += (skidTarget - c.skidLevel) * std::min(1.0f, rate * dt);
        if (c.skidLevel < 0.01f) c.skidLevel = 0;
    }

    float share = 1.0f;
    if (!c.player) {
        float d = glm::distance(ear, car->transform().position()) / kHalfVolumeAt;
        // Falls with the square of the distance: 1/2 at 14 units, 1/5 at 28. The player's car
        // keeps the full share.
        share = 1.0f / (1.0f + d * d);
    }
    const CarInputState& in = car->appliedInput();
    float load = std::clamp(in.throttle, 0.0f, 1.0f);
    // Negative throttle counts as load only once the car rolls backwards faster than 1 km/h;
    // before that it is braking, and the engine sounds unloaded.
    if (in.throttle < 0 && car->forwardSpeed() < -1.0f) load = -in.throttle;  // reversing
    // 1800 rpm gives 1 and 3600 gives 2, held between 0.4 and 4; full load adds 5% on top, so the
    // result can reach 4.2.
    float pitch = std::clamp(car->rpm() / kRpmAtRateOne, 0.4f, 4.0f) * (1.0f + 0.05f * load);
    float base = c.player ? kPlayerEngineVolume : kOtherEngineVolume * share;
    float engineVolume = base * (0.55f + 0.45f * load);
    if (engineVolume < kInaudible) engineVolume = 0;
    float skidVolume = kSkidVolume * c.skidLevel * (c.player ? 1.0f : share);
    if (skidVolume < kInaudible) skidVolume = 0;
    if (AudioSource* e = c.engine.get()) {
        if (!paused) e->setPitch(pitch);
        setVoice(e, engineVolume, paused);
    }
    if (AudioSource* k = c.skid.get()) {
        if (!paused) k->setPitch(0.9f + 0.2f * c.skidLevel);
        setVoice(k, skidVolume, paused);
    }
    if (c.player) {
        enginePitch_ = pitch;
        engineVolume_ = engineVolume;
        skidVolume_ = skidVolume;
    }
}

void CarEffects::throwSparks() {
    // The queue is emptied even without an emitter, so old contacts do not pile up for a later
    // frame.
    contacts_.clear();
    PhysicsWorld::get().takeContacts(contacts_);
    if (!sparks_) return;
    for (const ContactEvent& e : contacts_) {
        if (e.closingSpeed < kSparkSpeed) continue;
        // Three sparks per m/s within 10 to 30, thrown once each way: closing at 5 m/s gives 15
        // and 15, and from 10 m/s on it is 30 and 30.
        int n = std::clamp(static_cast<int>(e.closingSpeed * 3.0f), 10, 30);
        // Out of the contact both ways, and a little upwards so they arc over what was hit.
        const glm::vec3 up(0, 0.6f, 0);
        sparks_->burstAt(e.point, n, e.normal + up);
        sparks_->burstAt(e.point, n, -e.normal + up);
    }
}

}  // namespace engine
