/*
 * Builds the derby's spawnable objects in code: cars for both sides, the marker of an opponent,
 * the health pickup and the rocket. Each template pairs a name with a function that fills a root
 * object with shapes, colliders and scripts. Both kinds of car take one path, which reads the car
 * catalogue, builds the body, hangs the effects on it and then attaches the player's or the
 * computer's script. Smoke, fire and blast are made switched off, and their pointers go to the
 * script on the same root. The rocket reuses the cars' blast.
 */
#include "modes/derby/DerbyTemplates.h"

#include "menu/motions/RoateObject.h"
#include "modes/common/CarBuilder.h"
#include "modes/common/CarCatalog.h"
#include "modes/common/FollowTarget.h"
#include "modes/derby/DerbyArenaBuilder.h"
#include "modes/derby/DerbyBar.h"
#include "modes/derby/DerbyDamage.h"
#include "modes/derby/PlayerDerbyScript.h"
#include "modes/derby/Rocket.h"
#include "modes/derby/aiDerbyScript.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/AIDriver.h"

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::ParticleEmitter;
using engine::Primitive;

namespace {

// The offset is local to the parent, so an effect hung on a car moves and turns with it.
GameObject* effect(GameObject* parent, const char* name, glm::vec3 at) {
    GameObject* g = GameObject::create(name, parent);
    g->transform().setLocalPosition(at);
    return g;
}

// Only loads the clip and returns the source; dressCar passes it to the car's script, and nothing
// is played here.
engine::AudioSource* crash(GameObject& root) {
    GameObject* g = GameObject::create("CrashSound", &root);
    auto* a = g->addComponent<engine::AudioSource>();
    a->clip = engine::AudioClip::load("crash");
    return a;
}

}  // namespace

GameObject* DerbyTemplates::addSmoke(GameObject* car) {
    GameObject* g = effect(car, "Smoke", {0, 0.6f, -1.2f});
    ParticleEmitter::Settings s;
    // The cap must stay above rate times longest life, or emission would stall: 14 a second for at
    // most 2.0 seconds is about 28 alive, well under 48.
    s.maxParticles = 48;
    s.rate = 14;
    s.lifetimeMin = 1.2f;
    s.lifetimeMax = 2.0f;
    s.speedMin = 0.8f;
    s.speedMax = 1.6f;
    s.spread = 0.25f;
    s.sizeStart = 0.5f;
    s.sizeEnd = 2.2f;
    s.colorStart = {0.45f, 0.45f, 0.47f, 0.7f};
    // Alpha ends at 0, so a puff fades out instead of popping away at the end of its life.
    s.colorEnd = {0.6f, 0.6f, 0.62f, 0.0f};
    s.jitter = 0.25f;
    g->addComponent<ParticleEmitter>(s);
    g->setActive(false);
    return g;
}

GameObject* DerbyTemplates::addFire(GameObject* car) {
    GameObject* g = effect(car, "fireSmoke", {0, 0.6f, -1.2f});
    // Tongues of orange and red laid over one another (alpha, so they never add up to white),
    // licking upwards and shrinking from a yellow-orange base into red.
    ParticleEmitter::Settings flame;
    // Short lives need a high rate to look solid: 70 a second for up to 0.6 seconds keeps about 42
    // tongues alive, within the cap of 90.
    flame.maxParticles = 90;
    flame.rate = 70;
    flame.lifetimeMin = 0.3f;
    flame.lifetimeMax = 0.6f;
    flame.speedMin = 1.8f;
    flame.speedMax = 3.2f;
    flame.spread = 0.25f;
    flame.sizeStart = 1.0f;
    flame.sizeEnd = 0.25f;
    flame.colorStart = {1.0f, 0.62f, 0.1f, 0.92f};
    flame.colorEnd = {0.85f, 0.12f, 0.03f, 0.0f};
    flame.jitter = 0.35f;
    flame.blend = ParticleEmitter::Blend::Alpha;
    g->addComponent<ParticleEmitter>(flame);
    ParticleEmitter::Settings soot;
    soot.maxParticles = 40;
    soot.rate = 10;
    soot.lifetimeMin = 1.4f;
    soot.lifetimeMax = 2.2f;
    soot.speedMin = 1.5f;
    soot.speedMax = 2.5f;
    soot.sizeStart = 0.8f;
    soot.sizeEnd = 2.6f;
    soot.colorStart = {0.12f, 0.11f, 0.1f, 0.65f};
    soot.colorEnd = {0.2f, 0.2f, 0.2f, 0.0f};
    soot.offset = {0, 0.6f, 0};
    // The soot is a child of the fire object, so switching the fire on or off takes both emitters
    // with it. Its own offset starts it 0.6 above the base of the flames.
    GameObject* s = effect(g, "Soot", {0, 0, 0});
    s->addComponent<ParticleEmitter>(soot);
    g->setActive(false);
    return g;
}

// Four emitters hang under one object and are switched together. Flash, fireball and debris have
// rate 0 and live from a single burst; only the wreck smoke keeps flowing while the object is
// active. Each burst has to fit its emitter's cap, as with 36 fireball particles in 40.
GameObject* DerbyTemplates::addBlast(GameObject* parent) {
    GameObject* g = effect(parent, "SmokeBlast", {0, 0.5f, 0});
    // The flash: a few huge, short, additive quads.
    ParticleEmitter::Settings flash;
    flash.maxParticles = 4;
    flash.rate = 0;
    flash.burstCount = 3;
    flash.lifetimeMin = 0.12f;
    flash.lifetimeMax = 0.2f;
    flash.speedMin = flash.speedMax = 0;
    flash.sizeStart = 7;
    flash.sizeEnd = 9;
    flash.colorStart = {1, 0.95f, 0.8f, 1};
    flash.colorEnd = {1, 0.7f, 0.3f, 0};
    flash.jitter = 0;
    flash.blend = ParticleEmitter::Blend::Additive;
    effect(g, "Flash", {0, 0, 0})->addComponent<ParticleEmitter>(flash);
    // The fireball.
    ParticleEmitter::Settings ball;
    ball.maxParticles = 40;
    ball.rate = 0;
    ball.burstCount = 36;
    ball.lifetimeMin = 0.4f;
    ball.lifetimeMax = 0.9f;
    ball.speedMin = 2;
    ball.speedMax = 6;
    ball.spread = 1;
    ball.drag = 2.5f;
    ball.sizeStart = 1.6f;
    ball.sizeEnd = 3.2f;
    ball.colorStart = {1, 0.6f, 0.15f, 0.9f};
    ball.colorEnd = {0.6f, 0.1f, 0.02f, 0};
    ball.blend = ParticleEmitter::Blend::Additive;
    effect(g, "Fireball", {0, 0, 0})->addComponent<ParticleEmitter>(ball);
    // Debris: dark chips thrown up and falling back.
    ParticleEmitter::Settings debris;
    debris.maxParticles = 32;
    debris.rate = 0;
    debris.burstCount = 28;
    debris.lifetimeMin = 1.0f;
    debris.lifetimeMax = 1.8f;
    debris.speedMin = 5;
    debris.speedMax = 10;
    debris.spread = 0.7f;
    // Gravity turns the chips around within their life: leaving drag aside, one thrown straight up
    // at 5 stops after about 0.5 seconds, and the shortest life is 1.0.
    debris.gravity = -9.81f;
    debris.sizeStart = 0.28f;
    debris.sizeEnd = 0.2f;
    debris.colorStart = {0.15f, 0.13f, 0.12f, 1};
    debris.colorEnd = {0.2f, 0.18f, 0.16f, 0.6f};
    effect(g, "Debris", {0, 0, 0})->addComponent<ParticleEmitter>(debris);
    // And the smoke that stays over the wreck.
    ParticleEmitter::Settings smoke;
    smoke.maxParticles = 40;
    // The steady part of the blast: 12 a second for up to 2.5 seconds is about 30 puffs, under the
    // cap of 40.
    smoke.rate = 12;
    smoke.lifetimeMin = 1.5f;
    smoke.lifetimeMax = 2.5f;
    smoke.speedMin = 1;
    smoke.speedMax = 2;
    smoke.sizeStart = 1;
    smoke.sizeEnd = 3;
    smoke.colorStart = {0.1f, 0.1f, 0.1f, 0.6f};
    smoke.colorEnd = {0.25f, 0.25f, 0.25f, 0};
    effect(g, "WreckSmoke", {0, 0, 0})->addComponent<ParticleEmitter>(smoke);
    g->setActive(false);
    return g;
}

namespace {

// Opponents' paints: none of them wears the garage's paint of its car.
const glm::vec4 kOpponentPaints[6] = {{0.95f, 0.55f, 0.1f, 1}, {0.15f, 0.7f, 0.35f, 1},
                                      {0.2f, 0.45f, 0.95f, 1}, {0.92f, 0.2f, 0.5f, 1},
                                      {0.95f, 0.85f, 0.2f, 1}, {0.55f, 0.3f, 0.85f, 1}};

// The arenas are balanced with the later cars (those with a handling of their own) all on one
// computer tuning, their pace set by the arena's Aispeed: as opponents they keep it, and the
// car's own feel is for the player who drives it.
CarModel computerTuned(CarModel m) {
    // The model came in by value, so the changes below touch a copy and the catalogue keeps the
    // player's figures.
    if (!m.ownHandling) return m;
    m.topSpeed = 210;
    m.maxRpm = 7000;
    // Torque follows mass, so heavy and light cars get the same pull per unit of mass: a mass of
    // 1200 gives 7200.
    m.torque = 6.0f * m.mass;
    m.grip = 2.4f;
    m.steering = 32;
    m.handling = {};
    return m;
}

// Order matters here: the body and all effects must exist before the layer is set, and the script
// comes last because it is handed the finished parts. Opponent paint wraps around the six colours,
// so car 7 wears entry 1.
void dressCar(GameObject& root, const CarModel& model, int index, bool player) {
    if (player)
        CarBuilder::build(root, model, index);
    else
        CarBuilder::build(
            root, model, index,
            engine::Material::create("Reflective/Bumped Specular", kOpponentPaints[index % 6]));
    engine::AudioSource* bang = crash(root);
    GameObject* smoke = DerbyTemplates::addSmoke(&root);
    GameObject* fire = DerbyTemplates::addFire(&root);
    GameObject* blast = DerbyTemplates::addBlast(&root);
    // Reaches only the children present now; a part added after this call would keep its own
    // layer.
    engine::Physics::setLayerRecursively(root, DerbyArenaBuilder::kCarLayer);
    if (player) {
        root.setTag("Player");
        auto* p = root.addComponent<PlayerDerbyScript>();
        p->Smoke = smoke;
        p->fireSmoke = fire;
        p->SmokeBlast = blast;
        p->crashSound = bang;
        // Leaving here keeps the computer driver and the opponent tag off the player's car.
        return;
    }
    root.setTag("opponent");
    // The body carries the tag as well as the root, so a tag check on either object recognises an
    // opponent. A car without a child of that name is simply skipped.
    if (GameObject* body = root.findChild("Body")) body->setTag("opponent");
    root.addComponent<engine::AIDriver>();
    auto* ai = root.addComponent<aiDerbyScript>();
    ai->Smoke = smoke;
    ai->fireSmoke = fire;
    ai->SmokeBlast = blast;
    ai->crashSound = bang;
}

// Entry i of the result is catalogue car i, for both lists, so one index picks the same car in
// either.
std::vector<engine::Template> cars(bool player) {
    std::vector<engine::Template> out;
    for (int i = 0; i < CarCatalog::shipped().count(); ++i) {
        CarModel model = *CarCatalog::shipped().car(i);
        if (!player) model = computerTuned(model);
        // The function captures its own copy of the model, because it can run long after this
        // loop's local is gone.
        out.emplace_back(
            model.name, [model, i, player](GameObject& root) { dressCar(root, model, i, player); });
    }
    return out;
}

}  // namespace

std::vector<engine::Template> DerbyTemplates::playerCars() {
    return cars(true);
}

std::vector<engine::Template> DerbyTemplates::opponentCars() {
    return cars(false);
}

engine::Template DerbyTemplates::positionPanel() {
    return engine::Template("PositionPanel", [](GameObject& root) {
        auto* ft = root.addComponent<FollowTarget>();
        ft->distance = {0, -2.6f, 0};  // the marker hangs above its car
        auto back = Material::create("Unlit", {0.05f, 0.05f, 0.07f, 0.85f});
        MeshRenderer::addPrimitiveChild(&root, "Back", Primitive::Box, back, glm::vec3(0),
                                        glm::vec3(1.9f, 0.3f, 0.02f))
            ->getComponent<MeshRenderer>()
            ->castShadows = false;
        GameObject* bar = GameObject::create("HealthImage", &root);
        // The plate is 0.02 thick, so its front face lies at -0.01; at -0.03 the bar stays clear
        // of it and does not flicker.
        bar->transform().setLocalPosition({0, 0, -0.03f});  // in front: the panel faces -Z
        auto* img = bar->addComponent<engine::Image>();
        img->color = DerbyDamage::kGreen;
        img->fillMethod = engine::FillMethod::Horizontal;
        // FollowTarget and DerbyBar share this one image, so a change made to it through either is
        // seen by both.
        ft->HealthImage = img;
        auto* fill = bar->addComponent<DerbyBar>();
        fill->image = img;
        // Slightly smaller than the 1.9 by 0.3 plate, which leaves a dark rim of 0.07 at the ends
        // and 0.06 above and below.
        fill->width = 1.76f;
        fill->height = 0.18f;
    });
}

engine::Template DerbyTemplates::healthPickup() {
    return engine::Template("HealthPickup", [](GameObject& root) {
        root.setTag("life");
        // The trigger is larger than the visible 1.0 box, so a car collects the pickup shortly
        // before reaching it. It sits on the root, outside the spinning child, and so does not
        // turn with the look.
        root.addComponent<engine::BoxCollider>(glm::vec3(1.8f, 2.0f, 1.8f))->setTrigger(true);
        GameObject* look = GameObject::create("Look", &root);
        look->addComponent<RoateObject>()->RotationSpeed = 90;
        auto red = Material::create("Reflective/Bumped Specular", {0.9f, 0.12f, 0.12f, 1});
        auto white = Material::create("Standard", {0.97f, 0.97f, 0.97f, 1});
        MeshRenderer::addPrimitiveChild(look, "Box", Primitive::Box, white, glm::vec3(0),
                                        glm::vec3(1.0f, 1.0f, 1.0f));
        // The two red bars cross at right angles. At 1.04 deep they stand 0.02 proud of the white
        // box at front and back, which keeps the faces from coinciding.
        MeshRenderer::addPrimitiveChild(look, "CrossA", Primitive::Box, red, glm::vec3(0),
                                        glm::vec3(0.75f, 0.22f, 1.04f));
        MeshRenderer::addPrimitiveChild(look, "CrossB", Primitive::Box, red, glm::vec3(0),
                                        glm::vec3(0.22f, 0.75f, 1.04f));
    });
}

engine::Template DerbyTemplates::rocket() {
    return engine::Template("Rocket", [](GameObject& root) {
        auto* r = root.addComponent<Rocket>();
        r->box = root.addComponent<engine::BoxCollider>(glm::vec3(0.6f, 0.6f, 1.2f));
        r->box->setTrigger(true);
        // Tube, nose and trail all hang on this child, so hiding it removes the visible rocket
        // while the root, its trigger and the blast remain.
        GameObject* body = GameObject::create("rocket", &root);
        r->rocket = body;
        auto grey = Material::create("Reflective/Bumped Specular", {0.85f, 0.86f, 0.9f, 1});
        auto red = Material::create("Standard", {0.9f, 0.15f, 0.1f, 1});
        // Turned 90 degrees about X so the cylinder lies along Z; the nose sits at -0.45, half the
        // 0.9 length, which makes -Z the front.
        MeshRenderer::addPrimitiveChild(body, "Tube", Primitive::Cylinder, grey, glm::vec3(0),
                                        glm::vec3(0.22f, 0.9f, 0.22f), glm::vec3(90, 0, 0));
        MeshRenderer::addPrimitiveChild(body, "Nose", Primitive::Sphere, red, {0, 0, -0.45f},
                                        glm::vec3(0.24f));
        ParticleEmitter::Settings trail;
        trail.maxParticles = 60;
        trail.rate = 60;
        trail.lifetimeMin = 0.25f;
        trail.lifetimeMax = 0.45f;
        trail.speedMin = 0.2f;
        trail.speedMax = 0.6f;
        trail.spread = 1;
        trail.sizeStart = 0.45f;
        trail.sizeEnd = 0.9f;
        trail.colorStart = {1, 0.8f, 0.35f, 0.9f};
        trail.colorEnd = {0.6f, 0.6f, 0.6f, 0};
        trail.jitter = 0.05f;
        trail.blend = ParticleEmitter::Blend::Additive;
        GameObject* flame = GameObject::create("Trail", body);
        // Just behind the tail, at the end opposite the nose.
        flame->transform().setLocalPosition({0, 0, 0.5f});
        flame->addComponent<ParticleEmitter>(trail);
        // Hung on the root rather than the body, so the blast can still show once the body is
        // hidden. It arrives switched off.
        r->explode = addBlast(&root);
    });
}
