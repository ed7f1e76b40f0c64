#pragma once
// The runner's "drive autopilot" in a derby: wins a match the way a canny player does, not by
// trading blows. A ram costs the player 10 whenever a contact begins above 2 m/s, and an
// opponent only above 6, so head-on rams lose. What it does instead:
//   - patrols the ring of pickup places (health and rocket ammo lie between the opponents'
//     loops, clear of their routes), taking the ammo it passes and firing every rocket at once:
//     20 a hit, at no cost, on the weakest opponent;
//   - fetches health (+40) when worn, along the ring rather than across the routes;
//   - steers off the line of any car that would meet it within a second and a half;
//   - takes the quick kills: an opponent at 0 health (any touch wrecks it), one near an open
//     drop that it can come up behind (pushed out within 3 s of the touch it is wrecked at once,
//     whatever its health; the autopilot brakes before following it over), and a car on its
//     route that it can press from behind alone (the pushing ticks take 10 every ~2.9 s and
//     cost the player nothing);
//   - breaks out when pinned in one spot: towards open floor, away from the cluster, at speed;
//     cars merely closing in are dodged, not fled (turning away at walking pace leaves the car
//     slow when they arrive, and it takes both knocks);
//   - never drives or reverses off the arena: the floor ahead and behind is probed with rays;
//   - in the online arena, where the last car standing ranks first and the opponents fight one
//     another, it picks no fights and keeps well inside the safe zone once that closes in, and
//     lets a chaser catch it up at walking pace (its touch then costs nothing and ends the chase).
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
    bool quickKill(const DerbyModeIGM& gm, const Step& s);  // worth going for target_ now?
    void attack(const Step& s, glm::vec3& aim, float& throttle);
    void followPatrol(engine::GameObject* errand, bool patrolling, glm::vec3 mine, glm::vec3& aim);
    // Online, a chaser closing in: let it touch at walking pace rather than swerve from it.
    bool easeChaser(const DerbyModeIGM& gm, const Step& s, glm::vec3& aim, float& throttle);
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
    int patrolAt_ = -1;
    int patrolDir_ = 1;
    bool tailgate_ = false;
    float reversing_ = 0;
    float reverseSide_ = 1;
    bool patrolBuilt_ = false;
    float breakOut_ = 0;  // seconds left on the current way out of a pinned spot
    glm::vec2 breakOutDir_{0, 0};
    glm::vec3 lastSpot_{0};  // where we stood a moment ago, to tell being pinned from standing
    float spotTime_ = 0;
    float pinned_ = 0;
    float dbgT_ = 0, dbgS_ = 0, dbgA_ = 0;
    std::unordered_map<int64_t, Drop> drops_;  // the arena does not move: one probe per cell
};
