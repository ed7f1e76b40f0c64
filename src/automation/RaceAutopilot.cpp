/*
 * Sends the car along the current race record's route and caps its speed point by point. The route
 * goes to the car's Autopilot, the speeds to a pacer component on the same car, which looks up the
 * pilot's current point each physics step; the two lists are therefore matched by index.
 */
#include "automation/RaceAutopilot.h"

#include <vector>

#include "modes/race/LevelDataRaceModeScript.h"
#include "modes/race/RaceModeIGM.h"
#include "platform/engine/GameObject.h"
#include "platform/vehicle/Autopilot.h"

namespace scenes {
namespace {

// Holds the autopilot to the racing line's speed towards each of its points.
class RaceLinePacer : public engine::Component {
    RAVELOCK_COMPONENT(RaceLinePacer)
  public:
    std::vector<float> speeds;
    void fixedUpdate() override {
        auto* pilot = gameObject().getComponent<engine::Autopilot>();
        if (!pilot || !pilot->engaged()) return;
        int i = pilot->currentPoint();
        if (i >= 0 && i < static_cast<int>(speeds.size()))
            pilot->setMaxSpeed(speeds[static_cast<size_t>(i)]);
    }
};

}  // namespace

bool driveRaceAutopilot(engine::GameObject& car) {
    RaceModeIGM* race = RaceModeIGM::instance();
    LevelDataRaceModeScript* rec = race ? race->currentRecord() : nullptr;
    // A record with an empty route counts as no race, so the caller can try something else.
    if (!rec || rec->autopilotRoute.empty()) return false;
    engine::Autopilot* pilot = engine::Autopilot::of(car);
    if (!pilot) return false;
    pilot->follow(rec->autopilotRoute, false);
    auto* pacer = car.getComponent<RaceLinePacer>();
    // An existing pacer is reused, so a repeated call replaces its speeds.
    if (!pacer) pacer = car.addComponent<RaceLinePacer>();
    pacer->speeds = rec->autopilotSpeeds;
    return true;
}

}  // namespace scenes
