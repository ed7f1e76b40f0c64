#pragma once
// The on-screen driving controls and the merge of every driving input into the shared CarInput.
//
// buildDrivingControls(canvas) makes, under the canvas, an "OptionalItems" object (stretched over
// the canvas, carrying a DrivingControls) with the children "BtnLeft", "BtnRight" (bottom-left),
// "SteeringWheel" (bottom-left, in place of the two buttons) and "BtnBrake", "BtnGas"
// (bottom-right). Scenes show and hide "OptionalItems" as a whole. Which steering shows follows
// CarSettings::shared(): steering wheel → the wheel, tilt → neither (the device's tilt steers),
// else the left and right buttons. All of them give way while the keys or a controller drive
// (Input::lastDevice()), the car still answering those, and come back with the next press on the
// screen.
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
    // Its steering by kind: the left and right buttons (on or off), the wheel or tilt.
    float digitalSteer() const;
    float analogSteer() const;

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
//
// Steering that is only on or off (the arrow and WASD keys, the d-pad, the on-screen left and
// right buttons) is given to the car as a stick would give it. The keys swing it out over
// kKeySteerIn seconds and back to the centre over kKeySteerOut, and the car gets the square of
// that swing: a tap is a small correction, a held key reaches the full swing, and letting go
// straightens up at once. The full swing eases with the car's speed, from 1 up to
// kKeySteerEaseFrom km/h down to kKeySteerFastSwing at kKeySteerEaseTo km/h and above (the car
// takes less lock at speed on top of that). A stick, the wheel and tilt pass as they are; so
// does any writer that sets CarInput itself (the autopilot drives through its own input).
class DrivingInput {
  public:
    static constexpr float kKeySteerIn = 0.45f;        // s, centre to a full swing
    static constexpr float kKeySteerOut = 0.12f;       // s, a full swing back to the centre
    static constexpr float kKeySteerEaseFrom = 20.0f;  // km/h
    static constexpr float kKeySteerEaseTo = 120.0f;   // km/h
    static constexpr float kKeySteerFastSwing = 0.5f;  // the full swing at kKeySteerEaseTo

    // What the hands ask for now, every key at its full swing.
    static CarInputState combined();
    // The swing the keys' steering may reach at `kmh`.
    static float keySteerSwing(float kmh);
    // The keys' steering as the car gets it now (after the last apply).
    static float keySteer();
    // Whether the player's hands reach the car: always in a scene without on-screen controls,
    // else only while some of them are shown.
    static bool handsOn();
    static void apply();
    static void reset();
};

}  // namespace engine
