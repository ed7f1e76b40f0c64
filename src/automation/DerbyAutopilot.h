#pragma once
// The runner's "drive autopilot" in a derby: wins a match the way a canny player does, not by
// trading blows. A ram costs the player 10 whenever a contact begins above 2 m/s, and an
// opponent only above 6, so head-on rams lose. What it does instead:
//   - drives round the ring of pickup places (health and rocket ammo stand on one circle between
//     the opponents' two loops) at a steady 10 m/s, always the same way: every lap takes what
//     stands there, and a chaser, slower than that, falls in behind and never catches up (a car
//     that stops or turns back for a pickup is the one the chasers ram);
//   - fires every rocket it collects, 20 a hit at no cost, on the weakest opponent, but holds
//     fire while the weakest is at 0 health (a rocket does nothing to it);
//   - leaves the ring only to finish off a car at 0 health that is alone (any touch wrecks it);
//   - steers off the line of any car that would meet it within a second and a half;
//   - breaks out when pinned in one spot: towards open floor, away from the cluster, at speed;
//   - never drives or reverses off the arena: the floor ahead and behind is probed with rays;
//   - in the online arena, where the last car standing ranks first, the opponents fight one
//     another and drive faster than 10 m/s: it picks no fights, fetches health when worn, and
//     circles the arena outside the opponents' loops a little faster than they go; once the safe
//     zone closes in it circles within the zone, clear of the ramps and barrels round the middle,
//     and at the very end, with one or two opponents left, it goes for them (every car drains
//     alike then, and a pushing tick costs the opponent 10 and the player nothing).
// One decision per physics step, steered through the car's Autopilot (hold). Setting
// RAVELOCK_DERBY_PILOT_LOG in the environment logs its state twice a second and every knock.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Autopilot;
class Rigidbody;
}  // namespace engine
class DerbyModeIGM;
class PlayerDerbyScript;

class DerbyAutopilot : public engine::Component {
    RAVELOCK_COMPONENT(DerbyAutopilot)
  public:
    DerbyAutopilot();
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void onCollisionStay(const engine::Collision& c) override;

    // Engages it on the scene's player car; an error text when there is no derby or car.
    static std::string engageOnPlayer();

    // The nearest open drop from a point on the arena floor: the direction (unit, on the
    // ground plane) and the distance to where the floor ends with no wall in between.
    struct Drop {
        glm::vec2 dir{0, 0};
        float dist = 1e9f;
        bool found = false;
    };
    Drop dropFrom(glm::vec3 p);

  private:
    // What one physics step knows of the player's car.
    struct Step {
        float dt = 0;
        glm::vec3 mine{0};  // where the car stands
        glm::vec3 fwd{0, 0, -1};
        float speed = 0;         // m/s, whichever way
        float forwardSpeed = 0;  // m/s along the nose; below 0 when reversing
        bool pushing = false;    // touching the target a moment ago
    };

    // The behaviours of one step, in the order fixedUpdate runs them. Those returning bool
    // return true when they drove the car themselves this step (the rest of the step is off).
    void keepTarget(const PlayerDerbyScript* me, glm::vec3 mine);
    void fireRockets(DerbyModeIGM& gm, float dt);
    bool keepOnFloor(engine::Autopilot& pilot, const Step& s);  // floor probes, backing off
    bool breakOut(const Step& s);                               // out of a spot it is pinned in
    engine::GameObject* pickErrand(const PlayerDerbyScript* me, bool pushing) const;
    bool finishOff(const DerbyModeIGM& gm, const Step& s);  // worth going for target_?
    bool lastStand(const DerbyModeIGM& gm, const PlayerDerbyScript* me) const;  // online: fight?
    void attack(const Step& s, glm::vec3& aim, float& throttle);
    glm::vec3 roundAim(glm::vec3 mine);   // the derby arenas: round the ring of pickups
    glm::vec3 circleAim(glm::vec3 mine);  // online: round the arena, within the safe zone
    void dodge(const DerbyModeIGM& gm, const Step& s, bool chasing, glm::vec3& aim,
               float& throttle);
    void avoidBarrels(glm::vec3 mine, glm::vec3& aim, float& throttle);
    bool unstick(engine::Autopilot& pilot, const Step& s, glm::vec3 aim, float throttle);
    void logState(const DerbyModeIGM& gm, const PlayerDerbyScript* me, const Step& s);
    void logEnd(const DerbyModeIGM& gm, const PlayerDerbyScript* me);

    engine::GameObject* pickTarget();
    engine::GameObject* nearestPickup(const char* tag, float within) const;
    engine::Rigidbody* rb_() const;
    void steerTo(glm::vec3 aim, float throttle);
    // The way out when cars close round us: open floor, clear of every car's next second.
    bool findWayOut(glm::vec2& dir) const;

    engine::Ref<engine::GameObject> target_;
    float retarget_ = 0;
    float stuck_ = 0;
    float backOff_ = 0;
    float backSteer_ = 0;
    float escape_ = 0;
    float touching_ = 10;  // seconds since the target was last touched
    float rocketWait_ = 0.5f;
    int logTick_ = 0;
    const char* doing_ = "";
    int fired_ = 0;
    int healed_ = 0;
    int lastHealth_ = 100;
    float pushTime_ = 0;  // seconds spent pressing the current target
    void buildPatrol();
    std::vector<glm::vec3> patrol_;  // the pickup places, in order round the arena
    glm::vec2 ringMid_{0, 0};        // the circle they stand on
    float ringRadius_ = 0;
    bool tailgate_ = false;         // coming up on target_ from behind along its way
    std::vector<glm::vec3> ramps_;  // online: where the ramps stand, to steer round them
    bool rampsFound_ = false;
    float reversing_ = 0;
    float reverseSide_ = 1;
    bool patrolBuilt_ = false;
    float breakOut_ = 0;  // seconds left on the current way out of a pinned spot
    glm::vec2 breakOutDir_{0, 0};
    glm::vec3 lastSpot_{0};  // where we stood a moment ago, to tell being pinned from standing
    float spotTime_ = 0;
    float pinned_ = 0;
    glm::vec2 held_{0, 0};                     // the throttle and steering last held, for the log
    std::unordered_map<int64_t, Drop> drops_;  // the arena does not move: one probe per cell
};
