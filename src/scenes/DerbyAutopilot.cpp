/*
 * Plays the derby for the player's car by choosing throttle and steering on every physics step.
 * fixedUpdate picks an opponent, or a health pickup when health is low, works out a point to aim
 * at, and then lets barrels, arena edges, targets behind and being stuck override the plain drive.
 * The collision callbacks reset a timer that tells it whether it is pushing its target. Backing
 * off runs on a timer of its own and skips the steering logic until it ends.
 */
#include "scenes/DerbyAutopilot.h"

#include <algorithm>
#include <cmath>

#include "modes/derby/DerbyModeIGM.h"
#include "modes/derby/PlayerDerbyScript.h"
#include "modes/derby/aiDerbyScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/CarController.h"

namespace {
constexpr float kPi = 3.14159265f;

// A hit may report a collider on a child object, so the rigidbody's object is used to compare
// against a whole car.
engine::GameObject* ownerOf(engine::Collider* c) {
    if (!c) return nullptr;
    if (engine::Rigidbody* rb = c->attachedRigidbody()) return &rb->gameObject();
    return &c->gameObject();
}

// Signed angle (radians, + to the left) from the car's forward to the point, seen from above.
float bearing(const engine::Transform& car, glm::vec3 to) {
    glm::vec3 f = car.forward();
    glm::vec3 d = to - car.position();
    // The difference of two angles can pass half a turn and is wrapped below: -170 degrees minus
    // 170 is -340, which becomes 20 to the left.
    float a = std::atan2(-d.x, -d.z) - std::atan2(-f.x, -f.z);
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    return a;
}

bool floorAt(glm::vec3 p) {
    // The ray starts 2.5 above the point and is 6 long, so it finds a floor down to 3.5 below it.
    // Small steps and slopes don't count as an edge.
    return engine::Physics::raycast(p + glm::vec3(0, 2.5f, 0), {0, -1, 0}, 6.0f);
}
}  // namespace

DerbyAutopilot::DerbyAutopilot() {
    field("target", [this] { return engine::Value(target_.get()); });
}

// Returns an empty text on success, otherwise the reason for the failure. A second call adds no
// second component.
std::string DerbyAutopilot::engageOnPlayer() {
    auto* gm = DerbyModeIGM::instance();
    if (!gm) return "no derby match in this scene";
    engine::GameObject* car = gm->Player.get();
    if (!car) return "the derby has no player car";
    if (!engine::Autopilot::of(*car)) return car->name() + " has no car controller";
    if (!car->getComponent<DerbyAutopilot>()) car->addComponent<DerbyAutopilot>();
    return "";
}

engine::Rigidbody* DerbyAutopilot::rb_() const {
    return gameObject().getComponent<engine::Rigidbody>();
}

engine::GameObject* DerbyAutopilot::pickTarget() {
    auto* gm = DerbyModeIGM::instance();
    if (!gm) return nullptr;
    engine::GameObject* best = nullptr;
    float bestScore = 1e9f;
    glm::vec3 me = transform().position();
    for (auto& c : gm->AICar) {
        engine::GameObject* car = c.get();
        if (!car) continue;
        auto* ai = car->getComponent<aiDerbyScript>();
        if (ai && ai->vehicleDestroyed) continue;
        // Near ones first, and the weak ones count as nearer: they are one push from a wreck.
        float d = glm::length(car->transform().position() - me);
        // Each health point adds 0.15 to the distance: a car 30 away with health 20 scores 33 and
        // beats one 20 away with health 100, which scores 35.
        float score = d + (ai ? ai->Health * 0.15f : 0);
        // The penalty leaves such a car eligible, but only when no better one is left.
        if (car->transform().position().y < me.y - 3) score += 1000;  // falling off already
        if (score < bestScore) {
            bestScore = score;
            best = car;
        }
    }
    return best;
}

void DerbyAutopilot::onCollisionEnter(const engine::Collision& c) {
    if (ownerOf(c.collider) == target_.get()) touching_ = 0;
}

void DerbyAutopilot::onCollisionStay(const engine::Collision& c) {
    if (ownerOf(c.collider) == target_.get()) touching_ = 0;
}

void DerbyAutopilot::fixedUpdate() {
    auto* pilot = gameObject().getComponent<engine::Autopilot>();
    auto* gm = DerbyModeIGM::instance();
    auto* me = gameObject().getComponent<PlayerDerbyScript>();
    if (!pilot || !gm) return;
    // Before the start, after the end or once wrecked, the controls are released so that no
    // earlier input stays held.
    if (gm->GameFinished || (me && me->vehicleDestroyed) || !gm->startGame) {
        pilot->hold(0, 0);
        return;
    }
    float dt = engine::Time::fixedDeltaTime();
    // Despite its name this is the time since the last contact with the target, so a small value
    // means the cars are touching.
    touching_ += dt;
    retarget_ -= dt;
    auto* ai = target_ ? target_->getComponent<aiDerbyScript>() : nullptr;
    // A live target is kept for at least 3 seconds, and longer while contact is recent, so a push
    // isn't broken off for a nearer car.
    if (!target_ || (ai && ai->vehicleDestroyed) || (retarget_ <= 0 && touching_ > 1.0f)) {
        target_ = pickTarget();
        retarget_ = 3.0f;
    }
    rocketWait_ -= dt;
    if (rocketWait_ <= 0 && gm->numberRocket > 0 && gm->GetCarAITarget()) {
        gm->ClickButtonRocket();
        rocketWait_ = 4.0f;
    }
    engine::GameObject* goal = target_.get();
    // Low on health: a pickup first, if one stands.
    if (me && me->Health <= 60) {
        // The nearest active pickup replaces the goal but not target_, so the staging and gentle
        // approach below are skipped for it.
        float bestD = 1e9f;
        for (engine::GameObject* h : engine::SceneManager::findAllWithTag("life")) {
            float d = glm::length(h->transform().position() - transform().position());
            if (h->activeInHierarchy() && d < bestD) {
                bestD = d;
                goal = h;
            }
        }
    }
    if (!goal) {
        pilot->hold(0, 0);
        return;
    }
    auto* cc = gameObject().getComponent<engine::CarController>();
    float speed = cc ? cc->speed() : 0;
    if (backOff_ > 0) {
        backOff_ -= dt;
        pilot->hold(-1, backSteer_);
        return;
    }
    glm::vec3 aim = goal->transform().position();
    // Leads a moving goal by 0.35 seconds: at 10 m/s the aim is 3.5 m ahead of it.
    if (auto* rb = goal->getComponent<engine::Rigidbody>()) aim += rb->velocity() * 0.35f;
    // Push outwards: come at a car from the middle of the arena, so the shove carries it
    // towards the edge (and over it, where the arena is open).
    glm::vec3 mine = transform().position();
    glm::vec2 out(aim.x, aim.z);
    bool staging = false;
    // The origin counts as the arena's middle. Within 4 of it there is no clear outward direction,
    // so the car simply drives at the target.
    if (goal == target_.get() && glm::length(out) > 4.0f) {
        out = glm::normalize(out);
        float rMe = glm::length(glm::vec2(mine.x, mine.z));
        float rGoal = glm::length(glm::vec2(aim.x, aim.z));
        // Without a recent touch, the car must be at least 3 nearer the middle than the target
        // before it attacks. For a target at radius 30, a car at 28 first heads for a point at 22,
        // until it is within 3 of it.
        if (!(touching_ < 0.5f) && rMe > rGoal - 3.0f) {
            glm::vec3 stage = aim - glm::vec3(out.x, 0, out.y) * 8.0f;
            if (glm::length(glm::vec2(stage.x - mine.x, stage.z - mine.z)) > 3.0f) {
                aim = stage;
                staging = true;
            }
        }
    }
    float a = bearing(transform(), aim);
    // Full lock is reached at 0.6 radians; a point 0.3 to the left gives -0.5.
    float steer = std::clamp(-a / 0.6f, -1.0f, 1.0f);  // + steer turns right
    float throttle = staging ? 0.7f : cruise;
    bool pushing = touching_ < 0.3f;
    // Close in gently: a touch under 2 m/s costs the player nothing, and once the cars touch the
    // full push wears the opponent down and carries it to the edge.
    if (goal == target_.get() && !pushing && !staging) {
        glm::vec3 d = goal->transform().position() - transform().position();
        float dist = glm::length(glm::vec2(d.x, d.z));
        glm::vec3 vMe = rb_() ? rb_()->velocity() : glm::vec3(0);
        glm::vec3 vIt(0);
        if (auto* rb = goal->getComponent<engine::Rigidbody>()) vIt = rb->velocity();
        // Speed along the line between the cars, positive while the gap shrinks. The distance
        // check avoids dividing by zero.
        float closing = dist > 0.01f ? glm::dot(vMe - vIt, d / dist) : 0.0f;
        // Within 9 it brakes above 1.4, coasts between 0.9 and 1.4 and drives below that, which
        // holds the closing speed under the harmful 2 m/s.
        if (dist < 9.0f) throttle = closing > 1.4f ? -0.6f : (closing > 0.9f ? 0.0f : 0.6f);
    }
    // Barrels hurt: steer round one that is close ahead.
    for (engine::GameObject* b : engine::SceneManager::findAllWithTag("destructor")) {
        if (!b->activeInHierarchy()) continue;
        glm::vec3 to = b->transform().position() - transform().position();
        float dist = glm::length(glm::vec2(to.x, to.z));
        float side = bearing(transform(), b->transform().position());
        // A barrel on the left gives full right and the other way round. With several in range,
        // the last one in the list decides.
        if (dist < 6.0f && std::abs(side) < 0.5f) steer = side > 0 ? 1.0f : -1.0f;
    }
    // Keep off the edge, unless a car is being pushed over it.
    glm::vec3 ahead = transform().position() + transform().forward() * (3.0f + speed / 10.0f);
    if (!pushing && !floorAt(ahead)) {
        backOff_ = 0.9f;
        backSteer_ = -steer;
        pilot->hold(-1, backSteer_);
        return;
    }
    // Past about 126 degrees. In reverse, steering right swings the nose left, so the sign is the
    // opposite of forward driving. This also replaces any barrel steering.
    if (std::abs(a) > 2.2f) {
        // Behind us: swing round in reverse.
        throttle = -0.8f;
        steer = a > 0 ? 1.0f : -1.0f;
    }
    // Time counts only while driving forward hardly moves the car, and drains at the same rate
    // otherwise, so brief slow moments don't add up. Pushing is exempt because it is slow by
    // nature.
    if (speed < 3.0f && throttle > 0 && !pushing)
        stuck_ += dt;
    else
        stuck_ = std::max(0.0f, stuck_ - dt);
    // Reversing starts on the next step; this one still sends the controls worked out above.
    if (stuck_ > 1.2f) {
        stuck_ = 0;
        backOff_ = 1.0f;
        backSteer_ = -steer;
    }
    pilot->hold(throttle, steer);
}
