#pragma once
// Turns a 3D object (the garage car) about its own up axis while the player drags: every frame
// of a drag it turns by minus the pointer travel along the camera's right axis × `speedRotate`
// degrees, and only while the object stands upright (its up axis points upward).
//
// Presses that land on no UI element start a drag (the object fills the view where it is used);
// pointer travel is measured in canvas reference pixels, so the feel is the same at every window
// size. The drag ends when the pointer that started it is released.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/ui/PointerEvents.h"

class Roate3D : public engine::Component, public engine::PointerHandler {
    RAVELOCK_COMPONENT(Roate3D)
  public:
    float speedRotate = 0.5f;  // degrees per pixel of pointer travel
    glm::vec3 mPosDelta{0.0f};
    glm::vec3 mPrevPos{0.0f};
    engine::Transform* m_Transform = nullptr;
    engine::Transform* cam_Transform = nullptr;
    bool isPress = false;

    Roate3D();
    ~Roate3D() override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    // The pointer went down on the object / was released.
    void OnPress(int pointerId, glm::vec2 position);
    void OnRelease(int pointerId);

    void onPointerDown(const engine::PointerEvent& e) override { OnPress(e.pointerId, e.position); }
    void onDrag(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override { OnRelease(e.pointerId); }

  private:
    int pointerId_ = -1;
    glm::vec3 pointerPos_{0.0f};
};
