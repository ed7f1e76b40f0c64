/*
 * Forwards the stunt scene's requests to the level builder, the car builder and the driving
 * controls.
 */
#include "scenes/StuntContent.h"

#include "modes/common/CarBuilder.h"
#include "modes/stunt/LevelDataScript.h"
#include "modes/stunt/StuntLevelBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/input/DrivingControls.h"

namespace scenes {

std::vector<LevelDataScript*> buildStuntLevelRecords(engine::Scene& scene) {
    return buildStuntLevels(scene);
}

std::vector<engine::Template> playerVehicleTemplates() {
    return CarBuilder::carTemplates();
}

std::vector<engine::GameObject*> buildStuntDrivingControls(engine::GameObject* canvas) {
    engine::DrivingControls* controls = engine::buildDrivingControls(canvas);
    // Without controls the list is empty rather than holding a null, so callers can walk it
    // unchecked.
    if (!controls) return {};
    return {&controls->gameObject()};
}

}  // namespace scenes
