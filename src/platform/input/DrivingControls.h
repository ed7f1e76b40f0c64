#pragma once
// The on-screen driving controls and the merge of every driving input into the shared CarInput.
//
// buildDrivingControls(canvas) makes, under the canvas, an "OptionalItems" object (stretched over
// the canvas, carrying a DrivingControls) with the children "BtnLeft", "BtnRight" (bottom-left),
// "SteeringWheel" (bottom-left, in place of the two buttons) and "BtnBrake", "BtnGas"
// (bottom-right). Scenes show and hide "OptionalItems" as a whole. Which steering shows follows
// CarSettings::shared(): steering wheel → the wheel, tilt → neither (the device's tilt steers),
// else the left and right buttons.
//
// Held controls are pointer presses (each control follows its own finger); the wheel turns by
// dragging around its centre, up to kWheelMaxDegrees either way, and springs back when let go.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/vehicle/CarInput.h"

namespace engine {

class DrivingControls : public Component, public PointerHandler {
    RAVELOCK_COMPONENT(DrivingControls)
  public:
    static constexpr float kWheelMaxDegrees = 120.0f;
    static constexpr float kWheelReturnDegreesPerSecond = 540.0f;

    GameObject* btnGas = nullptr;
    GameObject* btnBrake = nullptr;
    GameObject* btnLeft = nullptr;
    GameObject* btnRight = nullptr;
    GameObject* steeringWheel = nullptr;

    bool gasHeld = false, brakeHeld = false, leftHeld = false, rightHeld = false;
    float wheelDegrees = 0;  // + = turned right

    DrivingControls();
    ~DrivingControls() override;
    // What these controls ask for now (steer from buttons, wheel or tilt per the settings).
    CarInputState input() const;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

    // The live controls (enabled and active), newest last.
    static const std::vector<DrivingControls*>& live();

    // Takes the pointer presses of the controls above (onEnable does it; so may a builder).
    void registerControls();
    // Shows the steering the shared settings ask for (also run every frame).
    void applyScheme();

  private:
    void showHeld(GameObject* g, bool held);
    glm::vec2 wheelCentre() const;
    bool wheelHeld_ = false;
    int wheelPointer_ = -1;
    float wheelLastAngle_ = 0;
    std::vector<std::pair<int, GameObject*>> held_;  // pointer → control
};

// Builds the controls described above; returns the component on "OptionalItems".
DrivingControls* buildDrivingControls(GameObject* canvas);

// Merges keyboard, game controller, the live on-screen controls and tilt into CarInput once a
// frame (the window calls it at the end of its Input phase). It writes only while some of these
// give input, and once more when they let go, so other writers (the automation's `drive`) keep
// control otherwise.
class DrivingInput {
  public:
    static CarInputState combined();
    // Whether the player's hands reach the car: always in a scene without on-screen controls,
    // else only while some of them are shown.
    static bool handsOn();
    static void apply();
    static void reset();
};

}  // namespace engine
