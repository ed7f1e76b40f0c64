/*
 * Carries out the script commands that steer the player's car, move an object and choose how the
 * scripted native service behaves. A handler gets the parsed line and returns an empty string on
 * success, or the error text. Driving picks a route source by what is running, then leaves the
 * work to the car's Autopilot, with a pacer or the derby component beside it acting on every
 * physics step. Whichever of these drove before has to be dealt with when the mode changes.
 */
#include "automation/ScriptCommands.h"

#include <cstdlib>
#include <optional>

#include "automation/DerbyAutopilot.h"
#include "automation/RaceAutopilot.h"
#include "modes/common/PathPoints.h"
#include "modes/derby/DerbyModeIGM.h"
#include "modes/stunt/IngameManager.h"
#include "modes/stunt/LevelDataScript.h"
#include "platform/automation/ScriptNumber.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointRoute.h"
#include "services/startup/ScriptedService.h"

namespace scenes {
namespace {

// A finite number that fits a float: "inf", "nan" and 1e39 are refused.
bool number(const std::string& s, float& out) {
    // On refusal out keeps its old value, so a caller's default or unset variable must not be used
    // after false.
    std::optional<float> f = engine::ScriptNumber::toFloat(s);
    if (f) out = *f;
    return f.has_value();
}

// Holds the autopilot to the speed the level asks for on the way to each route point (slow
// into tight turns, fast enough to clear a gap).
class AutopilotPacer : public engine::Component {
    RAVELOCK_COMPONENT(AutopilotPacer)
  public:
    std::vector<float> speeds;
    void fixedUpdate() override {
        auto* pilot = gameObject().getComponent<engine::Autopilot>();
        if (!pilot || !pilot->engaged()) return;
        int i = pilot->currentPoint();
        // Speeds pair with route points by index. A point beyond the list changes nothing, so the
        // last maximum stands, and an empty list never sets one.
        if (i >= 0 && i < static_cast<int>(speeds.size())) pilot->setMaxSpeed(speeds[i]);
    }
};

const LevelDataScript* currentRecord() {
    auto* gm = IngameManager::instance();
    // Null means no manager or a level index outside the records, so callers test the result
    // before reading it.
    if (!gm || gm->currentLevel < 0 || gm->currentLevel >= gm->recordCount()) return nullptr;
    return gm->LevlesScript[gm->currentLevel];
}

// The route of the level being played: its own autopilot line, else its checkpoints in order.
std::vector<glm::vec3> levelRoute() {
    std::vector<glm::vec3> route;
    const LevelDataScript* rec = currentRecord();
    if (!rec) return route;
    if (!rec->autopilotRoute.empty()) return rec->autopilotRoute;
    // Positions are copied at this moment; a checkpoint that moves later does not bend the route.
    for (engine::Transform* t : activePathPoints(rec->checkpoints)) route.push_back(t->position());
    return route;
}

std::string drive(const engine::ScriptLine& l) {
    engine::GameObject* car = engine::SceneManager::findWithTag("Player");
    if (!car) return "no player car (tag Player) in the scene";
    auto* cc = car->getComponent<engine::CarController>();
    if (!cc) return car->name() + " has no car controller";
    auto* pilot = engine::Autopilot::of(*car);
    const std::string& mode = l.args[0];
    if (mode == "autopilot") {
        if (l.args.size() != 1) return "drive autopilot takes nothing more";
        // The order decides who drives: a race with a route first, then a derby, then the level's
        // route, and last the scene's own. False here means the race code engaged nothing, so
        // falling through is harmless.
        if (driveRaceAutopilot(*car)) return "";
        if (DerbyModeIGM::instance()) return DerbyAutopilot::engageOnPlayer();
        auto route = levelRoute();
        if (route.empty()) {
            // Outside a level (the playground), the scene's own route, driven round and round.
            auto* laid = engine::SceneManager::findObjectOfType<engine::WaypointRoute>();
            if (!laid) return "this scene has no route for the autopilot";
            pilot->follow(*laid);
            return "";
        }
        pilot->follow(route, false);
        auto* pacer = car->getComponent<AutopilotPacer>();
        if (!pacer) pacer = car->addComponent<AutopilotPacer>();
        const LevelDataScript* rec = currentRecord();
        // The speeds belong to the points of the level's own line. When the route was built from
        // checkpoints the indices mean other places, so an empty list is stored, which also clears
        // speeds left by an earlier drive.
        pacer->speeds =
            rec && !rec->autopilotRoute.empty() ? rec->autopilotSpeeds : std::vector<float>{};
        return "";
    }
    if (mode == "stop") {
        // The derby component holds the controls anew at each physics step, so stopping the pilot
        // alone would last only until its next step.
        if (auto* d = car->getComponent<DerbyAutopilot>()) engine::GameObject::destroy(d);
        pilot->stop();
        return "";
    }
    float throttle, steer;
    // The count is tested first, so the second argument is read only when it exists: "drive 1
    // -0.5" holds throttle 1 and steering -0.5, while "drive 1" gets the usage text.
    if (l.args.size() != 2 || !number(l.args[0], throttle) || !number(l.args[1], steer))
        return "drive takes autopilot, stop, or THROTTLE STEER";
    // Removed for the same reason as on stop: its next step would overwrite the values held here.
    if (auto* d = car->getComponent<DerbyAutopilot>()) engine::GameObject::destroy(d);
    pilot->hold(throttle, steer);
    return "";
}

std::string teleport(const engine::ScriptLine& l) {
    engine::GameObject* g = engine::ScriptRunner::resolveObject(l, 0);
    if (!g) return "no object " + l.args[0];
    glm::vec3 to;
    // With coordinates the object keeps its own rotation; with another object as the destination
    // it takes that one's rotation too.
    glm::quat rot = g->transform().rotation();
    if (l.args.size() == 4) {
        if (!number(l.args[1], to.x) || !number(l.args[2], to.y) || !number(l.args[3], to.z))
            return "teleport takes OBJECT X Y Z or OBJECT OTHER";
    } else if (l.args.size() == 2) {
        engine::GameObject* other = engine::ScriptRunner::resolveObject(l, 1);
        if (!other) return "no object " + l.args[1];
        to = other->transform().position();
        rot = other->transform().rotation();
    } else {
        return "teleport takes OBJECT X Y Z or OBJECT OTHER";
    }
    g->transform().setPosition(to);
    g->transform().setRotation(rot);
    if (auto* rb = g->getComponent<engine::Rigidbody>()) {
        // Without this a moving body would carry its old speed and spin on from the new place.
        rb->setVelocity({0, 0, 0});
        rb->setAngularVelocity({0, 0, 0});
    }
    return "";
}

// The SECONDS of `service answer|noad`, checked before the script runs like every wait.
std::string serviceSeconds(const engine::ScriptLine& l) {
    if (l.args.empty())
        return "service takes silent, answer [SECONDS] [\"JSON\"], noad [SECONDS] or crash";
    // Only these two modes have seconds, and they may be left out: "service answer" passes with an
    // empty text, while "service answer 2" has the 2 checked against 0 to kMaxSeconds. Other modes
    // pass here and are judged by the handler.
    const bool timed = l.args.size() >= 2 && (l.args[0] == "answer" || l.args[0] == "noad");
    std::string why;
    if (timed)
        engine::ScriptNumber::inRange(l.args[1], 0, engine::ScriptNumber::kMaxSeconds, false,
                                      "'service " + l.args[0] + "'", why);
    return why;
}

// service silent | answer [SECONDS] ["MORE-APPS JSON"] | noad [SECONDS] | crash: the native
// service the next start-up meets (see ScriptedService).
std::string service(const engine::ScriptLine& l) {
    // Reading the first argument relies on serviceSeconds having refused a line without any.
    const std::string& mode = l.args[0];
    if (mode == "silent" && l.args.size() == 1) {
        ScriptedService::install(ScriptedService::Mode::Silent);
        return "";
    }
    if (mode == "crash" && l.args.size() == 1) {
        ScriptedService::install(ScriptedService::Mode::Crash);
        return "";
    }
    if ((mode == "answer" || mode == "noad") && l.args.size() <= 3) {
        float after = 0.5f;
        // The range is checked before the number is read into after, which stays at half a second
        // when no seconds are given. As the JSON can only come third, "service answer" followed
        // directly by JSON is refused here.
        if (l.args.size() >= 2 && (!serviceSeconds(l).empty() || !number(l.args[1], after)))
            return "service " + mode + " takes SECONDS first";
        std::optional<std::string> moreApps;
        if (l.args.size() == 3) moreApps = l.args[2];
        ScriptedService::install(
            mode == "answer" ? ScriptedService::Mode::Answer : ScriptedService::Mode::NoAd, after,
            std::move(moreApps));
        return "";
    }
    return "service takes silent, answer [SECONDS] [\"JSON\"], noad [SECONDS] or crash";
}

}  // namespace

void registerScriptCommands() {
    // Only service registers a check to run ahead of the script; bad arguments to the other two
    // come back as error text when their line runs.
    engine::ScriptRunner::registerCommand("service", service, serviceSeconds);
    engine::ScriptRunner::registerCommand("drive", drive);
    engine::ScriptRunner::registerCommand("teleport", teleport);
}

}  // namespace scenes
