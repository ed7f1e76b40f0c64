#pragma once
// The intro fly-over: moves its object (which carries the intro camera mount) through the
// points below PathGroup, then back to RestartingPoint, where play starts.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

class IngameManager;

class pathFollow : public engine::Component {
    RAVELOCK_COMPONENT(pathFollow)
  public:
    pathFollow();
    engine::Transform* PathGroup = nullptr;
    std::vector<engine::Transform*> path;
    int currentPathObject = 0;
    int RestartingPoint = 0;
    float movingSpeed = 1.0f;
    float damping = 1.0f;
    float DistanceFrompoint = 1.0f;
    bool LastPoint = false;
    IngameManager* managerScript = nullptr;

    void start() override;
    void update() override;
};
