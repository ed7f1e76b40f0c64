#pragma once
// A trigger volume on the track that sets the follow camera's height and distance when the
// player's car enters it. Leaving it changes nothing.
#include "platform/engine/Component.h"

class CameraAngleChange : public engine::Component {
    RAVELOCK_COMPONENT(CameraAngleChange)
  public:
    CameraAngleChange();
    float camDistance = 6.0f;
    float camAngle = 3.0f;  // a height
    bool changeDistance = false;
    bool changeHeight = false;

    void onTriggerEnter(engine::Collider& other) override;
};
