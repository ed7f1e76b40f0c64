#include "automation/DerbyAutopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "modes/arena/DerbyModeOnlineManager.h"
#include "modes/derby/BulletDerby.h"
#include "modes/derby/DerbyArenaBuilder.h"
#include "modes/derby/DerbyModeIGM.h"
#include "modes/derby/LevelDataDerbyModeScript.h"
#include "modes/derby/PlayerDerbyScript.h"
#include "modes/derby/aiDerbyScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/CarController.h"

namespace {
constexpr float kPi = 3.14159265f;
// The arena's solid parts: floor, walls, ramps and barrels. The derby arenas stand on a layer of
// their own, the online arena on the default one; cars are never floor.
constexpr uint32_t kArenaMask = engine::Physics::kAllLayers & ~(1u << DerbyArenaBuilder::kCarLayer);
constexpr float kCell = 2.0f;           // metres per cached drop probe
constexpr float kCruise = 10.0f;        // m/s in a derby arena
constexpr float kOnlineCruise = 13.0f;  // m/s online, a little above the opponents' 40 km/h
constexpr float kRingLook = 8.0f;       // metres ahead along the pickup ring
// The online arena's circle: its radius while the safe zone is still away (clear of every
// opponent's loop and of the walls), how far inside the zone it keeps once the zone shrinks,
// and the band of ramps and barrels round the middle it does not circle through.
constexpr float kOnlineCircle = 62.0f;
constexpr float kCircleMargin = 8.0f;
constexpr float kObstacleRingOuter = 28.0f;
constexpr float kObstacleRingInner = 15.0f;

engine::GameObject* ownerOf(engine::Collider* c) {
    if (!c) return nullptr;
    if (engine::Rigidbody* rb = c->attachedRigidbody()) return &rb->gameObject();
    return &c->gameObject();
}

// Signed angle (radians, + to the left) from the car's forward to the point, seen from above.
float bearing(const engine::Transform& car, glm::vec3 to) {
    glm::vec3 f = car.forward();
    glm::vec3 d = to - car.position();
    float a = std::atan2(-d.x, -d.z) - std::atan2(-f.x, -f.z);
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    return a;
}

glm::vec2 flat(glm::vec3 v) {
    return {v.x, v.z};
}

// Arena floor (not a car) under the point.
bool floorAt(glm::vec3 p) {
    return engine::Physics::raycast(p + glm::vec3(0, 2.5f, 0), {0, -1, 0}, 6.0f, kArenaMask);
}

bool debugOn() {
    static const bool on = std::getenv("RAVELOCK_DERBY_PILOT_LOG") != nullptr;
    return on;
}

// The online arena's safe zone once it has appeared: its middle and half its size on the
// ground. Outside it a car loses 10 every 3 s, and the last car standing ranks first.
struct Zone {
    glm::vec2 mid{0, 0};
    glm::vec2 half{0, 0};
    bool on = false;
    bool holds(glm::vec2 p, float margin) const {
        return !on ||
               (std::abs(p.x - mid.x) < half.x - margin && std::abs(p.y - mid.y) < half.y - margin);
    }
    // The point nearest p that lies `margin` inside the zone (its middle when the zone is
    // narrower than that).
    glm::vec2 clamp(glm::vec2 p, float margin) const {
        if (!on) return p;
        glm::vec2 room = glm::max(half - glm::vec2(margin), glm::vec2(0));
        return glm::clamp(p, mid - room, mid + room);
    }
};

Zone safeZone() {
    Zone z;
    auto* online = DerbyModeOnlineManager::instance();
    engine::GameObject* box = online ? online->boxWarning : nullptr;
    if (!box || !box->activeInHierarchy()) return z;
    glm::vec3 scale = box->transform().localScale();
    z.mid = flat(box->transform().position());
    z.half = glm::vec2(scale.x, scale.z) * 0.5f;
    z.on = true;
    return z;
}

// How far inside the zone's edge the autopilot keeps: a car's length and a bit, and a third of
// the way in while the zone is large (it narrows by a metre in every 2.6 s, and a knock can
// throw the car several metres).
float zoneMargin(const Zone& z) {
    float small = std::min(z.half.x, z.half.y);
    return std::max(std::min(6.0f, 0.5f * small), 0.3f * small);
}
}  // namespace

DerbyAutopilot::DerbyAutopilot() {
    field("target", [this] { return engine::Value(target_.get()); });
    // Whether the floor probes find the arena under the car: blind probes read every place as
    // an edge, and the car would only ever back away from it.
    field("onFloor", [this] { return engine::Value(floorAt(transform().position())); });
}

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

DerbyAutopilot::Drop DerbyAutopilot::dropFrom(glm::vec3 p) {
    int64_t cx = static_cast<int64_t>(std::floor(p.x / kCell));
    int64_t cz = static_cast<int64_t>(std::floor(p.z / kCell));
    int64_t key = (cx << 32) ^ (cz & 0xffffffff);
    if (auto it = drops_.find(key); it != drops_.end()) return it->second;
    glm::vec3 c((static_cast<float>(cx) + 0.5f) * kCell, 0,
                (static_cast<float>(cz) + 0.5f) * kCell);
    Drop best;
    // Only a point that stands on the floor has a drop worth pushing towards.
    engine::RaycastHit ground;
    if (engine::Physics::raycast(c + glm::vec3(0, 2.5f, 0), {0, -1, 0}, 6.0f, ground, kArenaMask)) {
        float y = ground.point.y;
        constexpr int kDirs = 24;
        for (int k = 0; k < kDirs; ++k) {
            float a = 2 * kPi * static_cast<float>(k) / kDirs;
            glm::vec2 d(std::cos(a), std::sin(a));
            glm::vec3 d3(d.x, 0, d.y);
            // A wall (or ramp, or barrel) across the way stops a shove in that direction.
            engine::RaycastHit wall;
            float open = 40.0f;
            if (engine::Physics::raycast(glm::vec3(c.x, y + 0.7f, c.z), d3, open, wall, kArenaMask))
                open = wall.distance;
            for (float s = 1.0f; s < open && s < best.dist; s += 1.0f) {
                if (!floorAt(glm::vec3(c.x, y, c.z) + d3 * s)) {
                    best.dir = d;
                    best.dist = s;
                    best.found = true;
                    break;
                }
            }
        }
    }
    drops_[key] = best;
    return best;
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
        glm::vec3 at = car->transform().position();
        if (at.y < me.y - 3) continue;  // falling off already
        Drop drop = dropFrom(at);
        // The way round to the side away from the drop, then the shove to the drop.
        glm::vec2 stage = flat(at) - drop.dir * 7.0f;
        float score = drop.found ? glm::length(stage - flat(me)) + drop.dist * 1.5f
                                 : 60.0f + glm::length(flat(at - me));
        if (ai && ai->Health <= 0) score -= 25.0f;  // one touch wrecks it
        if (car == target_.get()) score -= 8.0f;    // do not dither between two
        if (score < bestScore) {
            bestScore = score;
            best = car;
        }
    }
    return best;
}

engine::GameObject* DerbyAutopilot::nearestPickup(const char* tag, float within) const {
    engine::GameObject* best = nullptr;
    float bestD = within;
    Zone zone = safeZone();
    for (engine::GameObject* h : engine::SceneManager::findAllWithTag(tag)) {
        if (!h->activeInHierarchy()) continue;
        if (auto* b = h->getComponent<BulletDerby>(); b && !b->available()) continue;
        // Nothing is worth fetching from outside the safe zone: the drain costs more.
        if (!zone.holds(flat(h->transform().position()), 2.0f)) continue;
        float d = glm::length(flat(h->transform().position() - transform().position()));
        if (d < bestD) {
            bestD = d;
            best = h;
        }
    }
    return best;
}

void DerbyAutopilot::buildPatrol() {
    patrolBuilt_ = true;
    auto* gm = DerbyModeIGM::instance();
    LevelDataDerbyModeScript* rec = gm ? gm->record() : nullptr;
    if (!rec) return;
    std::vector<glm::vec3> pts;
    for (engine::Transform* t : rec->HealthSpawnPoint)
        if (t) pts.push_back(t->position());
    for (engine::GameObject* g : engine::SceneManager::findAllWithTag("BulletRocket"))
        if (auto* b = g->getComponent<BulletDerby>())
            for (engine::Transform* t : b->listPos)
                if (t) pts.push_back(t->position());
    if (pts.size() < 3) return;
    glm::vec3 mid(0);
    for (glm::vec3 p : pts) mid += p;
    mid /= static_cast<float>(pts.size());
    std::sort(pts.begin(), pts.end(), [&](glm::vec3 a, glm::vec3 b) {
        return std::atan2(a.z - mid.z, a.x - mid.x) < std::atan2(b.z - mid.z, b.x - mid.x);
    });
    patrol_ = pts;
    ringMid_ = flat(mid);
    ringRadius_ = 0;
    for (glm::vec3 p : pts) ringRadius_ += glm::length(flat(p) - ringMid_);
    ringRadius_ = std::max(ringRadius_ / static_cast<float>(pts.size()), 3.0f);
}

bool DerbyAutopilot::findWayOut(glm::vec2& out) const {
    auto* gm = DerbyModeIGM::instance();
    if (!gm) return false;
    glm::vec3 mine = transform().position();
    glm::vec2 me = flat(mine);
    glm::vec2 fwd = flat(transform().forward());
    if (glm::length(fwd) > 1e-3f) fwd = glm::normalize(fwd);
    // Where each car will be in a moment: the gap is judged against that, not where they stand.
    std::vector<glm::vec2> cars;
    for (auto& c : gm->AICar) {
        if (!c) continue;
        auto* ai = c->getComponent<aiDerbyScript>();
        if (ai && ai->vehicleDestroyed) continue;
        glm::vec3 v(0);
        if (auto* rb = c->getComponent<engine::Rigidbody>()) v = rb->velocity();
        glm::vec2 at = flat(c->transform().position()) + flat(v) * 0.6f;
        if (glm::length(at - me) < 30.0f) cars.push_back(at);
    }
    constexpr int kDirs = 16;
    constexpr float kReach = 12.0f;
    float bestScore = -1e9f;
    bool found = false;
    for (int k = 0; k < kDirs; ++k) {
        float a = 2 * kPi * static_cast<float>(k) / kDirs;
        glm::vec2 d(std::cos(a), std::sin(a));
        glm::vec3 d3(d.x, 0, d.y);
        float open = kReach;
        engine::RaycastHit wall;
        if (engine::Physics::raycast(mine + glm::vec3(0, 0.7f, 0), d3, kReach, wall, kArenaMask))
            open = wall.distance - 2.0f;
        for (float s = 2.0f; s <= open; s += 2.0f)
            if (!floorAt(mine + d3 * (s + 1.5f))) {
                open = s - 2.0f;
                break;
            }
        if (open < 4.0f) continue;
        float reach = std::min(open, 9.0f);
        glm::vec2 p = me + d * reach;
        float clear = 12.0f;
        float inWay = 0;
        for (glm::vec2 c : cars) {
            clear = std::min(clear, glm::length(c - p));
            // A car across the way out is the knock we are running from.
            glm::vec2 r = c - me;
            float along = glm::dot(r, d);
            float side = std::abs(r.x * d.y - r.y * d.x);
            if (along > 0 && along < reach + 2.0f && side < 3.0f) inWay += 1;
        }
        float score = clear + open * 0.3f + glm::dot(d, fwd) * 2.5f - inWay * 12.0f;
        if (score > bestScore) {
            bestScore = score;
            out = d;
            found = true;
        }
    }
    return found;
}

void DerbyAutopilot::onCollisionEnter(const engine::Collision& c) {
    if (target_ && ownerOf(c.collider) == target_.get()) touching_ = 0;
    if (debugOn())
        if (engine::GameObject* o = ownerOf(c.collider); o && !o->compareTag("Untagged"))
            engine::logInfo("pilot", "bump {} at {:.1f} doing {} from {:.0f} deg {}", o->name(),
                            glm::length(c.relativeVelocity), doing_,
                            glm::degrees(bearing(transform(), o->transform().position())),
                            o->getComponent<engine::AIDriver>() &&
                                    o->getComponent<engine::AIDriver>()->mode() ==
                                        engine::AIDriver::Mode::ChaseTarget
                                ? "chaser"
                                : "route");
}

void DerbyAutopilot::onCollisionStay(const engine::Collision& c) {
    if (target_ && ownerOf(c.collider) == target_.get()) touching_ = 0;
}

void DerbyAutopilot::steerTo(glm::vec3 aim, float throttle) {
    auto* pilot = gameObject().getComponent<engine::Autopilot>();
    float a = bearing(transform(), aim);
    float steer = std::clamp(-a / 0.5f, -1.0f, 1.0f);  // + steer turns right
    // Behind us: swing round in reverse, and keep at it until the nose points roughly there;
    // flipping between forwards and backwards every step only leaves the car standing.
    if (throttle > 0 && (std::abs(a) > 2.0f || (reversing_ > 0 && std::abs(a) > 1.0f))) {
        if (reversing_ <= 0) reverseSide_ = a > 0 ? 1.0f : -1.0f;
        reversing_ = 0.8f;
        throttle = -0.8f;
        steer = reverseSide_;
    }
    pilot->hold(throttle, steer);
    held_ = {throttle, steer};
}

void DerbyAutopilot::logEnd(const DerbyModeIGM& gm, const PlayerDerbyScript* me) {
    rocketWait_ = -1000;
    int left = 0;
    for (auto& c : gm.AICar) left += c ? 1 : 0;
    engine::logInfo("pilot",
                    "END left={} timer={:.0f} hp={} chances={} wrecked={} fired={} healed={}", left,
                    gm.timer, me ? me->Health : -1, gm.TotalChancesleft, me && me->vehicleDestroyed,
                    fired_, healed_);
}

void DerbyAutopilot::keepTarget(const PlayerDerbyScript* me, glm::vec3 mine) {
    auto* ai = target_ ? target_->getComponent<aiDerbyScript>() : nullptr;
    bool lost =
        !target_ || (ai && ai->vehicleDestroyed) || target_->transform().position().y < mine.y - 3;
    if (debugOn() && ai && ai->vehicleDestroyed)
        engine::logInfo("pilot", "wrecked {} at health {} y {:.1f}", target_->name(), ai->Health,
                        target_->transform().position().y);
    if (lost || (retarget_ <= 0 && touching_ > 1.0f)) {
        engine::GameObject* was = target_.get();
        target_ = pickTarget();
        retarget_ = 2.0f;
        if (target_.get() != was) pushTime_ = 0;
        if (debugOn() && target_.get() != was && target_)
            engine::logInfo("pilot", "target {} (health {}, me {})", target_->name(),
                            target_->getComponent<aiDerbyScript>()
                                ? target_->getComponent<aiDerbyScript>()->Health
                                : -1,
                            me ? me->Health : -1);
    }
}

void DerbyAutopilot::logState(const DerbyModeIGM& gm, const PlayerDerbyScript* me, const Step& s) {
    std::string cars;
    for (auto& c : gm.AICar) {
        if (!c) continue;
        auto* drv = c->getComponent<engine::AIDriver>();
        glm::vec3 p = c->transform().position();
        cars += fmt::format(" [{}{} ({:.0f},{:.0f}) d={:.0f}]", c.get() == target_.get() ? "T" : "",
                            drv && drv->mode() == engine::AIDriver::Mode::ChaseTarget ? "C" : "",
                            p.x, p.z, glm::length(flat(p - s.mine)));
    }
    int lifes = 0;
    for (engine::GameObject* h : engine::SceneManager::findAllWithTag("life"))
        lifes += h->activeInHierarchy() ? 1 : 0;
    engine::logInfo("pilot",
                    "t={:.1f} me=({:.0f},{:.0f}) hp={} v={:.1f} touch={:.1f} rk={} left={:.0f} "
                    "life={} back={:.1f} up={:.2f} {} T={:.2f} S={:.2f}{}",
                    engine::Time::fixedTime(), s.mine.x, s.mine.z, me ? me->Health : -1, s.speed,
                    touching_, gm.numberRocket, gm.timer, lifes, backOff_,
                    (transform().rotation() * glm::vec3(0, 1, 0)).y, doing_, held_.x, held_.y,
                    cars);
}

void DerbyAutopilot::fireRockets(DerbyModeIGM& gm, float dt) {
    rocketWait_ -= dt;
    // A rocket flies at the weakest car, and one at 0 health takes no harm from it (only a
    // touch wrecks it): hold fire until that car is gone rather than throw the stock away.
    engine::GameObject* aimed = gm.GetCarAITarget();
    bool wasted = false;
    if (aimed)
        if (auto* ai = aimed->getComponent<aiDerbyScript>(); ai && ai->Health <= 0) wasted = true;
    if (rocketWait_ <= 0 && gm.numberRocket > 0 && aimed && !wasted) {
        gm.ClickButtonRocket();
        ++fired_;
        rocketWait_ = 1.5f;
    }
}

bool DerbyAutopilot::keepOnFloor(engine::Autopilot& pilot, const Step& s) {
    // Reversing is as blind as driving: no backing off over an edge either.
    bool floorBehind = floorAt(s.mine - s.fwd * (2.6f + std::max(0.0f, -s.forwardSpeed) * 0.5f));
    if (backOff_ > 0 && floorBehind) {
        doing_ = "backoff";
        backOff_ -= s.dt;
        pilot.hold(-1, backSteer_);
        return true;
    }
    if (backOff_ > 0) {
        backOff_ = 0;
        escape_ = 0.6f;
        backSteer_ = bearing(transform(), glm::vec3(0)) > 0 ? -1.0f : 1.0f;
    }
    // Never off the edge: whatever the plan, a missing floor ahead means stop and back away.
    float probe = 2.6f + std::max(0.0f, s.forwardSpeed) * 0.45f;
    if (s.forwardSpeed > -1.0f && !floorAt(s.mine + s.fwd * probe)) {
        doing_ = "edge";
        backOff_ = s.pushing ? 1.2f : 0.8f;
        backSteer_ = 0;
        pilot.hold(-1, 0);
        return true;
    }
    if (s.forwardSpeed < -1.0f && !floorBehind) {
        pilot.hold(1, 0);  // reversing towards a drop: drive out of it
        return true;
    }
    return false;
}

bool DerbyAutopilot::breakOut(const Step& s) {
    // Pinned (barely moved for a few seconds while trying to): whatever the plan, out of the
    // spot first. Cars merely closing in are left to the dodging: a car that turns away from
    // two of them at walking pace is still slow when they arrive, and takes both knocks.
    spotTime_ += s.dt;
    if (spotTime_ >= 3.0f) {
        bool stood = glm::length(flat(s.mine - lastSpot_)) < 2.0f;
        pinned_ = stood && !s.pushing ? pinned_ + spotTime_ : 0;
        lastSpot_ = s.mine;
        spotTime_ = 0;
    }
    breakOut_ -= s.dt;
    if (pinned_ >= 6.0f && breakOut_ <= 0) {
        glm::vec2 dir;
        if (findWayOut(dir)) {
            breakOutDir_ = dir;
            breakOut_ = 1.2f;
            pinned_ = 0;
        }
    }
    if (breakOut_ <= 0) return false;
    doing_ = "breakout";
    glm::vec3 to(s.mine.x + breakOutDir_.x * 8.0f, s.mine.y, s.mine.z + breakOutDir_.y * 8.0f);
    backOff_ = 0;
    escape_ = 0;
    stuck_ = 0;
    float throttle = s.forwardSpeed > 10.0f ? 0.0f : 1.0f;
    steerTo(to, throttle);
    return true;
}

engine::GameObject* DerbyAutopilot::pickErrand(const PlayerDerbyScript* me, bool pushing) const {
    // Errands first: a worn car fetches health, and rocket ammo close by is always worth it.
    // In a derby arena every pickup lies on the ring the car drives, so the round itself is the
    // errand: turning off it for one that is behind or across costs speed, and a slow car is the
    // one the chasers catch.
    if (!me || !DerbyModeOnlineManager::instance()) return nullptr;
    engine::GameObject* errand = nullptr;
    // Health early: a worn car is one run of knocks in a crowd from a wreck.
    constexpr float low = 80, mid = 95, near = 12, ammo = 30;
    if (me->Health <= low)
        errand = nearestPickup("life", 200.0f);
    else if (me->Health <= mid && !pushing)
        errand = nearestPickup("life", 200.0f);
    else if (me->Health <= 90)
        errand = nearestPickup("life", pushing ? 6.0f : near);
    if (!errand) errand = nearestPickup("BulletRocket", pushing ? 8.0f : ammo);
    return errand;
}

bool DerbyAutopilot::finishOff(const DerbyModeIGM& gm, const Step& s) {
    // The round leaves the fighting to the rockets: a ram costs the car as much as the opponent,
    // and a push off the round takes it across the loops. A car at 0 health is the exception: no
    // rocket hurts it (and the rockets wait while it is the weakest), but any touch wrecks it.
    // It is worth the detour when no other car is near it or us; a crowd is every other car's
    // knock waiting. With rockets piling up behind it, or the clock running down, closer company
    // is accepted.
    // A car on its loop that we are already behind is come up on from behind, along its way,
    // rather than shoved towards the nearest drop.
    glm::vec3 tv(0);
    if (auto* rb = target_->getComponent<engine::Rigidbody>()) tv = rb->velocity();
    auto* drv = target_->getComponent<engine::AIDriver>();
    glm::vec2 rel = flat(s.mine - target_->transform().position());
    bool crowd = false;
    for (auto& c : gm.AICar)
        if (c && c.get() != target_.get() &&
            glm::length(flat(c->transform().position() - s.mine)) < 12.0f)
            crowd = true;
    tailgate_ = drv && drv->mode() != engine::AIDriver::Mode::ChaseTarget && !crowd &&
                glm::length(flat(tv)) > 3.0f && glm::length(rel) < 14.0f &&
                glm::dot(rel, glm::normalize(flat(tv))) < -2.0f;
    if (patrol_.empty()) return true;  // no round to keep to
    auto* tai = target_->getComponent<aiDerbyScript>();
    if (!tai || tai->Health > 0) return false;
    float room = gm.numberRocket >= 3 || gm.timer < 90 ? 6.0f : 15.0f;
    glm::vec3 t = target_->transform().position();
    for (auto& c : gm.AICar) {
        if (!c || c.get() == target_.get()) continue;
        if (auto* ai = c->getComponent<aiDerbyScript>(); ai && ai->vehicleDestroyed) continue;
        glm::vec3 p = c->transform().position();
        if (glm::length(flat(p - t)) < room || glm::length(flat(p - s.mine)) < room) return false;
    }
    return true;
}

void DerbyAutopilot::attack(const Step& s, glm::vec3& aim, float& throttle) {
    glm::vec3 mine = s.mine;
    glm::vec3 t = target_->transform().position();
    glm::vec3 tv(0);
    if (auto* rb = target_->getComponent<engine::Rigidbody>()) tv = rb->velocity();
    Drop drop = dropFrom(t);
    glm::vec2 d = drop.found ? drop.dir : glm::normalize(flat(t - mine) + glm::vec2(1e-4f, 0));
    if (tailgate_ && !(drop.found && drop.dist < 5.0f)) d = glm::normalize(flat(tv));
    glm::vec2 rel = flat(mine - t);
    float along = glm::dot(rel, d);                    // < 0: behind it
    float side = std::abs(rel.x * d.y - rel.y * d.x);  // off the line of the shove
    bool behind = along < -1.5f && side < std::max(2.5f, -along * 0.6f);
    if (s.pushing || behind) {
        // Drive through it towards the drop.
        doing_ = s.pushing ? "push" : "close";
        pushTime_ += s.dt;
        glm::vec2 through = flat(t + tv * 0.25f) + d * 2.0f;
        aim = glm::vec3(through.x, t.y, through.y);
        if (!s.pushing) {
            // Close in at walking pace relative to it: a touch under 2 m/s costs nothing,
            // and once the cars touch the full push does the work.
            glm::vec2 toT = flat(t) - flat(mine);
            float dist = glm::length(toT);
            float gap = dist - 4.0f;
            glm::vec2 want =
                flat(tv) + (dist > 1e-3f ? toT / dist : d) * std::clamp(gap * 0.9f, 1.2f, 14.0f);
            float wantSpeed = glm::length(want);
            if (gap < 6.0f && wantSpeed > 0.5f) {
                glm::vec2 p = flat(mine) + want / wantSpeed * 6.0f;
                aim = glm::vec3(p.x, t.y, p.y);
                throttle = std::clamp((wantSpeed - s.forwardSpeed) * 0.6f, -1.0f, 1.0f);
            }
        }
        return;
    }
    // Come round behind it, keeping clear of its nose and tail.
    doing_ = "stage";
    glm::vec2 stage = flat(t + tv * 0.4f) - d * 7.0f;
    glm::vec2 toStage = stage - flat(mine);
    glm::vec2 toT = flat(t) - flat(mine);
    float l = glm::length(toStage);
    if (l > 1e-3f) {
        float proj = glm::dot(toT, toStage / l);
        glm::vec2 closest = flat(mine) + toStage / l * std::clamp(proj, 0.0f, l);
        if (glm::length(closest - flat(t)) < 5.0f && proj > 0 && proj < l) {
            // It stands in the way: go round it on our side.
            glm::vec2 perp(-d.y, d.x);
            if (glm::dot(perp, rel) < 0) perp = -perp;
            stage = flat(t) + perp * 7.0f - d * 2.0f;
        }
    }
    aim = glm::vec3(stage.x, t.y, stage.y);
    if (!floorAt(aim)) {
        // The stage itself is off the arena: approach straight and shove at once.
        aim = t;
    }
}

bool DerbyAutopilot::lastStand(const DerbyModeIGM& gm, const PlayerDerbyScript* me) const {
    // Online, at the very end: with the safe zone all but gone every car drains alike, and the
    // one left with the most health ranks first. With one or two opponents left and health to
    // spare, the car goes for them: held against one, it takes 10 every pushing tick at no cost.
    Zone zone = safeZone();
    int left = 0;
    for (auto& c : gm.AICar) left += c ? 1 : 0;
    return left <= 2 && (!zone.on || std::min(zone.half.x, zone.half.y) < 20.0f) && me &&
           me->Health >= 30;
}

glm::vec3 DerbyAutopilot::roundAim(glm::vec3 mine) {
    // A derby arena's pickups stand on one circle, half-way between the opponents' two loops:
    // the car goes round it, always the same way, aiming a few metres ahead along it. It keeps up
    // its speed (no turning back for a pickup: each comes round again), so a chaser, slower than
    // the car at full cruise, falls in behind and never catches it, and every lap collects what
    // stands on the circle.
    doing_ = "patrol";
    float th = std::atan2(mine.z - ringMid_.y, mine.x - ringMid_.x) + kRingLook / ringRadius_;
    glm::vec2 p = ringMid_ + ringRadius_ * glm::vec2(std::cos(th), std::sin(th));
    return {p.x, mine.y, p.y};
}

glm::vec3 DerbyAutopilot::circleAim(glm::vec3 mine) {
    // The online arena is wide and its opponents faster than the car can safely go: it circles
    // outside all of their loops, where only a chaser comes near, and once the safe zone closes in
    // it circles inside the zone. While the zone is as narrow as the ring of ramps and barrels
    // round the middle, it keeps to the open floor within that ring rather than weave through it
    // (a car wedged against a ramp's end stands there draining to a wreck).
    doing_ = "circle";
    Zone zone = safeZone();
    glm::vec2 mid = zone.on ? zone.mid : glm::vec2(0);
    float r = kOnlineCircle;
    if (zone.on) r = std::min(r, std::min(zone.half.x, zone.half.y) - kCircleMargin);
    if (r < kObstacleRingOuter) r = std::min(r, kObstacleRingInner);
    r = std::max(r, 3.0f);
    float look = std::min(12.0f, r * 1.2f);
    float th = std::atan2(mine.z - mid.y, mine.x - mid.x) + look / r;
    glm::vec2 p = mid + r * glm::vec2(std::cos(th), std::sin(th));
    return {p.x, mine.y, p.y};
}

void DerbyAutopilot::dodge(const DerbyModeIGM& gm, const Step& s, bool chasing, glm::vec3& aim,
                           float& throttle) {
    // Every car that meets ours above 2 m/s costs 10: look where each will pass us in the next
    // second and a half, and steer off the line of any that would come within a car's length.
    glm::vec3 mine = s.mine;
    glm::vec2 myVel = flat(rb_() ? rb_()->velocity() : glm::vec3(0));
    glm::vec2 push(0);
    float worst = 0;
    for (auto& c : gm.AICar) {
        engine::GameObject* car = c.get();
        if (!car || (car == target_.get() && chasing)) continue;
        glm::vec2 r = flat(car->transform().position() - mine);
        if (glm::length(r) > 16.0f) continue;
        glm::vec2 v(0);
        if (auto* rb = car->getComponent<engine::Rigidbody>()) v = flat(rb->velocity());
        v -= myVel;
        float vv = glm::dot(v, v);
        float when = vv > 1e-3f ? std::clamp(-glm::dot(r, v) / vv, 0.0f, 1.5f) : 0.0f;
        glm::vec2 closest = r + v * when;
        float miss = glm::length(closest);
        constexpr float kMiss = 4.5f;
        if (miss > kMiss || glm::length(v) < 2.0f) continue;
        float w = (kMiss - miss) / kMiss * (1.6f - when) / 1.6f;
        glm::vec2 away = miss > 1e-3f ? -closest / miss : glm::vec2(-v.y, v.x) / std::sqrt(vv);
        push += away * w;
        worst = std::max(worst, w);
    }
    if (worst > 0.15f) {
        glm::vec2 want = glm::normalize(flat(aim - mine) + glm::vec2(1e-4f, 0));
        glm::vec2 dir = glm::normalize(want * 0.4f + push * 2.0f + glm::vec2(1e-4f, 0));
        glm::vec3 dodge(mine.x + dir.x * 8.0f, mine.y, mine.z + dir.y * 8.0f);
        if (floorAt(dodge)) {
            doing_ = "dodge";
            aim = dodge;
            throttle = 1.0f;
        }
    }
}

void DerbyAutopilot::avoidBarrels(glm::vec3 mine, glm::vec3& aim, float& throttle) {
    // Barrels hurt, and so does any car met at speed: steer round what is close ahead unless
    // it is the thing we are after.
    float aimDist = glm::length(flat(aim - mine));
    glm::vec3 right = transform().rotation() * glm::vec3(1, 0, 0);
    auto avoid = [&](glm::vec3 bp, float reach, float wide = 5.0f) {
        float dist = glm::length(flat(bp - mine));
        float a = bearing(transform(), bp);
        if (dist < reach && std::abs(a) < 0.7f && aimDist > dist - 1.0f) {
            doing_ = "avoid";
            aim = bp + (a > 0 ? right : -right) * wide;
            if (dist < 6.0f) throttle = std::min(throttle, 0.4f);
            return true;
        }
        return false;
    };
    bool done = false;
    for (engine::GameObject* b : engine::SceneManager::findAllWithTag("destructor"))
        if (!done && b->activeInHierarchy()) done = avoid(b->transform().position(), 9.0f);
    // Online, the ramps too: their slopes stand a metre proud at the high end and open at the
    // sides, and a car that runs into one there can hang on its edge, wheels off the floor.
    if (!rampsFound_) {
        rampsFound_ = true;
        if (DerbyModeOnlineManager::instance())
            for (int i = 0; i < 16; ++i)
                if (engine::GameObject* r = engine::SceneManager::find("Ramp" + std::to_string(i)))
                    ramps_.push_back(r->transform().position());
    }
    for (glm::vec3 r : ramps_)
        if (!done) done = avoid(r, 12.0f, 7.5f);
}

bool DerbyAutopilot::unstick(engine::Autopilot& pilot, const Step& s, glm::vec3 aim,
                             float throttle) {
    // Stuck against something: back off, turning towards where we want to go.
    if (s.speed < 1.5f && throttle > 0 && !s.pushing)
        stuck_ += s.dt;
    else
        stuck_ = std::max(0.0f, stuck_ - s.dt);
    if (stuck_ > 1.5f) {
        stuck_ = 0;
        backOff_ = 0.9f;
        backSteer_ = bearing(transform(), aim) > 0 ? 1.0f : -1.0f;
    }
    if (escape_ <= 0) return false;
    doing_ = "escape";
    escape_ -= s.dt;
    pilot.hold(1, backSteer_);
    return true;
}

void DerbyAutopilot::fixedUpdate() {
    auto* pilot = gameObject().getComponent<engine::Autopilot>();
    auto* gm = DerbyModeIGM::instance();
    auto* me = gameObject().getComponent<PlayerDerbyScript>();
    if (!pilot || !gm) return;
    if (gm->GameFinished || (me && me->vehicleDestroyed) || !gm->startGame) {
        if (debugOn() && gm->startGame && rocketWait_ > -100) logEnd(*gm, me);
        pilot->hold(0, 0);
        return;
    }
    Step s;
    s.dt = engine::Time::fixedDeltaTime();
    reversing_ -= s.dt;
    if (me && me->Health > lastHealth_) ++healed_;
    if (me) lastHealth_ = me->Health;
    touching_ += s.dt;
    retarget_ -= s.dt;
    s.mine = transform().position();
    auto* cc = gameObject().getComponent<engine::CarController>();
    s.speed = cc ? cc->speed() / 3.6f : 0;  // m/s

    s.fwd = transform().forward();
    s.forwardSpeed = cc ? cc->forwardSpeed() / 3.6f : 0;
    keepTarget(me, s.mine);
    if (debugOn() && ++logTick_ % 25 == 0) logState(*gm, me, s);
    fireRockets(*gm, s.dt);

    s.pushing = touching_ < 0.4f;
    if (keepOnFloor(*pilot, s)) return;
    if (breakOut(s)) return;

    engine::GameObject* errand = pickErrand(me, s.pushing);
    if (!patrolBuilt_) buildPatrol();
    // In the online arena the last car standing ranks first and the opponents fight one another
    // as well: no fight is worth its knocks there.
    bool online = DerbyModeOnlineManager::instance() != nullptr;
    bool patrolling = !target_ || online || !finishOff(*gm, s);
    if (online && target_ && lastStand(*gm, me)) patrolling = false;
    glm::vec3 aim(0);
    float throttle = 1.0f;
    if (errand) {
        doing_ = errand->compareTag("life") ? "health" : "ammo";
        aim = errand->transform().position();
    } else if (target_ && !patrolling) {
        attack(s, aim, throttle);
    } else if (online) {
        aim = circleAim(s.mine);
    } else if (!patrol_.empty()) {
        aim = roundAim(s.mine);
    } else {
        pilot->hold(0, 0);
        return;
    }
    Zone zone = safeZone();
    if (zone.on) {
        // Inside the safe zone whatever the plan: a place outside it is aimed at from within.
        float margin = zoneMargin(zone);
        glm::vec2 in = zone.clamp(flat(aim), margin);
        if (in != flat(aim)) doing_ = "zone";
        aim = glm::vec3(in.x, aim.y, in.y);
    }
    if (!s.pushing) dodge(*gm, s, !patrolling && !errand, aim, throttle);
    avoidBarrels(s.mine, aim, throttle);
    // The derby arenas are small: hurtling about only makes every knock a hard one, and 10 m/s
    // is still well above the opponents' pace. Online they are faster and the floor is wide: the
    // car keeps ahead of them, slowing only for the tighter circles of a narrowed zone.
    float cruise = s.pushing ? 30.0f : online ? kOnlineCruise : kCruise;
    if (online && zone.on) {
        // About 5 m/s² round the circle: no faster than the tyres hold it.
        float r = std::max(3.0f, std::min(zone.half.x, zone.half.y) - kCircleMargin);
        cruise = std::min(cruise, std::max(6.0f, std::sqrt(5.0f * r)));
    }
    if (s.forwardSpeed > cruise && throttle > 0) throttle = 0;
    if (unstick(*pilot, s, aim, throttle)) return;
    steerTo(aim, throttle);
}
