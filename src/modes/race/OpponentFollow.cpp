/*
 * Keeps a trigger volume on one opponent and swaps that car's shaders as the player's colliders
 * come and go. FindTarget supplies both the car and its material list; until it has run, the
 * trigger handlers and update do nothing.
 */
#include "modes/race/OpponentFollow.h"

#include "modes/race/AiData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"

namespace {
bool isPlayer(engine::Collider& other) {
    engine::Rigidbody* body = other.attachedRigidbody();
    engine::GameObject& g = body ? body->gameObject() : other.gameObject();
    return g.compareTag("Player");
}
}  // namespace

OpponentFollow::OpponentFollow() {
    field("hasTarget", [this] { return engine::Value(static_cast<bool>(target)); });
    field("overlapping", &overlapping_);
}

void OpponentFollow::start() {
    invoke("FindTarget", kFindAfter, [this] { FindTarget(); });
}

void OpponentFollow::FindTarget() {
    auto* ai = engine::SceneManager::findObjectOfType<AiData>();
    if (!ai) return;
    target.reset(&ai->gameObject());
    // Points into the AiData component's own list, so it is valid only while that component lives.
    opponentMaterial = &ai->carMaterials;
}

void OpponentFollow::update() {
    if (!target) return;
    transform().setPosition(target->transform().position());
    transform().setRotation(target->transform().rotation());
}

void OpponentFollow::setShader(const char* name) {
    if (!opponentMaterial) return;
    for (auto& m : *opponentMaterial)
        if (m) m->setShader(name);
}

void OpponentFollow::onTriggerEnter(engine::Collider& other) {
    if (!target || !isPlayer(other)) return;
    // Only the first collider in switches the shader and the last one out restores it: with two,
    // the count runs 1, 2, 1, 0.
    if (overlaps_++ == 0) setShader(kSeeThrough);
    overlapping_ = true;
}

void OpponentFollow::onTriggerExit(engine::Collider& other) {
    // The count can be 0 here if the player was already inside before the target was found.
    if (!target || !isPlayer(other) || overlaps_ == 0) return;
    if (--overlaps_ == 0) {
        setShader(kGlossy);
        overlapping_ = false;
    }
}
