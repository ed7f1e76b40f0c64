#pragma once
// One race level's record: an inactive scene object holding the level's track, the start grid,
// the computer drivers' routes and the camera poses the race controller reads. The controller
// activates the chosen one; the record itself has no behaviour.
#include <glm/glm.hpp>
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
        field("levelNumber", &levelNumber);
    }
    engine::Transform* finishCameraTargetPosition = nullptr;
    engine::Transform* checkpoints = nullptr;
    std::vector<engine::Transform*> spawnPoint;  // the player's first, then the computer cars'
    int totalAICars = 0;
    std::vector<engine::GameObject*> CheckPointsArea;
    engine::Transform* CameraPosition = nullptr;
    float LevelTimer = 120.0f;                      // seconds
    std::vector<engine::WaypointRoute*> waypoints;  // one route per computer car

    int levelNumber = 0;
    int skyIndex = -1;                  // the level's own sky; -1 lets the controller draw one
    std::vector<float> opponentSpeeds;  // km/h each computer car may reach, by opponent
    std::vector<std::vector<float>> routeSpeeds;  // km/h the road allows at each route point
    // The centreline, for the race order: points along the track and their distance from its
    // start; on a circuit the distance runs on past the line into the next lap.
    std::vector<glm::vec3> line;
    std::vector<float> lineDistance;
    bool circuit = true;
    float lapLength = 0.0f;
    // Where each car starts (spawnPoint order) and where it has crossed the finish, along the
    // line: the race order compares how far each car has come.
    std::vector<float> startDistance;
    float finishDistance = 0.0f;
    // The racing line a driver that wants to win takes, and the speed (km/h) it can hold
    // towards each of its points.
    std::vector<glm::vec3> autopilotRoute;
    std::vector<float> autopilotSpeeds;
};
