#pragma once
// What the stunt scene takes from the game's content: the level records built from the level
// files, the car templates from the car catalogue, and the on-screen driving controls.
#include <vector>

#include "platform/engine/Template.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class LevelDataScript;

namespace scenes {

// 13 records for 12 levels (entry 0 is never chosen); a level file that fails to load leaves a
// null entry and a log line naming the file and field.
std::vector<LevelDataScript*> buildStuntLevelRecords(engine::Scene& scene);
// One template per garage car, in garage order.
std::vector<engine::Template> playerVehicleTemplates();
// The on-screen controls (the "OptionalItems" root) under the canvas.
std::vector<engine::GameObject*> buildStuntDrivingControls(engine::GameObject* canvas);

}  // namespace scenes
