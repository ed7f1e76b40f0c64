#pragma once
// One stunt level's record: an inactive scene object holding the level's track, and the poses
// the controller and the car read. The controller activates the chosen one.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class LevelDataScript : public engine::Component {
    RAVELOCK_COMPONENT(LevelDataScript)
  public:
    LevelDataScript() {
        field("LevelTimer", &LevelTimer);
        field("levelNumber", &levelNumber);
    }
    engine::Transform* spawnPoint = nullptr;
    float LevelTimer = 120.0f;  // seconds, used from level 4 on
    engine::Transform* CameraPosition = nullptr;
    engine::Transform* finishCameraTargetPosition = nullptr;
    engine::Transform* checkpoints = nullptr;
    std::vector<engine::GameObject*> CheckPointsArea;
    // The route the autopilot drives (the level's own line through its jumps); the checkpoint
    // points when empty.
    std::vector<glm::vec3> autopilotRoute;
    // Speed (km/h) to hold towards each route point; empty or shorter: the autopilot's own.
    std::vector<float> autopilotSpeeds;
    int levelNumber = 0;
    int skyIndex = -1;  // the level's preferred sky; -1 lets the controller draw one
};
