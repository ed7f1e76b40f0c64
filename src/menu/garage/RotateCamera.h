#pragma once
// The garage's orbit camera: it circles `target` at `distance`, slowly by itself, and follows the
// player's drag while `EnableTouch` is set.
//
// Angles: `x` is the yaw and `y` the pitch in degrees, positive `y` looking down at the target
// from above (clamped to yMinLimit..yMaxLimit when placed). The camera sits at the target plus
// the orbit rotation applied to (0, 0, distance), so it looks along its forward (-Z) at the
// target.
//
// Input: presses that land on no UI (or on `dragArea`, when set) reach the camera. A drag sets
// the static `isDrag`; a release after a travel of at least 5 screen pixels in both directions
// lets the drag coast out (the scheduled `StartCounting` clears `isDrag` after 0.01 s of game
// time), a shorter one ends it at once. While dragging, the mouse moves the view by its "Mouse X"
// / "Mouse Y" axes (screen pixels moved this frame × kMouseAxisPerPixel) × speed × 0.02; on a
// mobile device the first touch's movement in pixels × speed × 0.008 is used instead, and two
// fingers on the screen stop the drag.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"

class RotateCamera : public engine::Component, public engine::PointerHandler {
    RAVELOCK_COMPONENT(RotateCamera)
  public:
    // Mouse axis units per screen pixel of pointer travel.
    static constexpr float kMouseAxisPerPixel = 0.1f;
    // Travel (screen pixels, in each direction) above which a released drag coasts out.
    static constexpr float kCoastTravel = 5.0f;

    engine::Ref<engine::GameObject> target;
    float distance = 10.0f;
    float xSpeed = 100.0f;
    float ySpeed = 50.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float rotationSpeed = 0.0f;  // idle orbit rate, set with the scene
    float x = 0.0f;
    float y = 0.0f;
    bool EnableTouch = false;
    static inline bool isDrag = false;
    static inline bool isMousePressed = false;
    float counter = 0.0f;
    glm::vec2 mouseDownPosition{0.0f};
    glm::vec2 mouseUpPosition{0.0f};
    float xMouseMoved = 0.0f;
    float yMouseMoved = 0.0f;
    // Where presses are taken: a UI element, or (empty) presses that land on no UI.
    engine::Ref<engine::GameObject> dragArea;

    // Touch rules (first touch, two-finger stop) instead of the mouse's. Set on Android builds.
    static bool mobileDevice;

    RotateCamera();
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void lateUpdate() override;

    void onPointerDown(const engine::PointerEvent& e) override;
    void onDrag(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override;

    void StartCounting();
    // Puts the camera on its orbit; `clampPitch` false only when it is created.
    void place(bool clampPitch = true);
    static float ClampAngle(float angle, float min, float max);

  private:
    static int touchCount();
    glm::vec2 mouseMoved_{0.0f};  // screen pixels this frame, y up
    glm::vec2 touchMoved_{0.0f};
    int firstTouch_ = -1;
};
