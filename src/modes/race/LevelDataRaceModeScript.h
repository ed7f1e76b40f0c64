#pragma once
// One race level's record: an inactive scene object holding the level's track, the start grid,
// the computer drivers' routes and the camera poses the race controller reads. The controller
// activates the chosen one; the record itself has no behaviour.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/vehicle/WaypointRoute.h"

class LevelDataRaceModeScript : public engine::Component {
    RAVELOCK_COMPONENT(LevelDataRaceModeScript)
  public:
    LevelDataRaceModeScript() {
        field("LevelTimer", &LevelTimer);
        field("totalAICars", &totalAICars);
    }
    engine::Transform* finishCameraTargetPosition = nullptr;
    engine::Transform* checkpoints = nullptr;
    std::vector<engine::Transform*> spawnPoint;  // the player's first, then the computer cars'
    int totalAICars = 0;
    std::vector<engine::GameObject*> CheckPointsArea;
    engine::Transform* CameraPosition = nullptr;
    float LevelTimer = 120.0f;                      // seconds
    std::vector<engine::WaypointRoute*> waypoints;  // one route per computer car
};
