#pragma once
// What the player's hands do this frame: keyboard, game controller, the device Back key,
// pointer and tilt. The window feeds it from SDL events in the Input phase (tests feed it
// directly); everything reads it during the frame.
//
// Keys are SDL scancodes (SDL_SCANCODE_UP, SDL_SCANCODE_A, ...). "Pressed" is true only for the
// frame the key went down.
#include <glm/glm.hpp>

namespace engine {

class Input {
  public:
    // --- keyboard --------------------------------------------------------------------------
    static bool key(int scancode);
    static bool keyPressed(int scancode);
    // The device Back key (Escape on the desktop, Back on Android): true for the frame pressed.
    static bool backPressed();

    // --- driving axes, keyboard and controller merged ------------------------------------------
    // The keys are those of KeyBindings::active() (by default the arrows, WASD and Space).
    // -1 (brake/reverse) … 1 (gas): Up/W, Down/S, controller triggers and left stick Y.
    static float throttle();
    // -1 (left) … 1 (right): Left/A, Right/D, left stick X, d-pad.
    static float steering();
    // Its two kinds: on or off (the keys and the d-pad), and the stick's deflection.
    static float steeringDigital();
    static float steeringAnalog();
    // Space, controller A or B.
    static bool handbrake();
    // The player's steering sensitivity, a factor on the steering the car gets (1 = as built).
    static void setSteeringSensitivity(float factor);
    static float steeringSensitivity();
    // Whether a game controller is open.
    static bool controllerConnected();

    // --- menu navigation, keyboard and controller ---------------------------------------------
    // The arrow keys or the controller's d-pad pressed this frame, as (-1|0|1, -1|0|1), y up.
    static glm::ivec2 navigation();
    // Return, keypad Enter or the controller's A, pressed this frame.
    static bool confirmPressed();
    // While the player drives, the controller's B is the handbrake and not Back.
    static void setDriving(bool driving);

    // --- play actions, keyboard and controller ------------------------------------------------
    // What a key or a controller button asks for beside driving, each true for the frame it was
    // pressed: fire a rocket (F, controller X), reset the car (R, controller Y), toggle the camera
    // (C, the controller's right shoulder), and the sideways arrows (Left, Right, the d-pad).
    enum class Action { None, Fire, Reset, Camera, Left, Right };
    static bool actionPressed(Action action);

    // --- a key for a binding --------------------------------------------------------------------
    // The next key to go down is taken for a binding: nothing else sees it go down (not the
    // menus, not Back). takeCapturedKey gives it once (0 while none came).
    static void captureNextKey();
    static void cancelCapture();
    static bool capturing();
    static int takeCapturedKey();

    // --- pointer -------------------------------------------------------------------------------
    // Whether the left mouse button is held.
    static bool mouseHeld();

    // --- the device in the player's hands ------------------------------------------------------
    // Which hands drove last: a press on the screen (touch or mouse), a driving key (the arrows,
    // WASD, Space) or the controller's driving inputs (stick, triggers, d-pad, A, B). It starts
    // as Pointer, so the on-screen controls show until the player drives by key or controller.
    enum class Device { Pointer, Keyboard, Controller };
    static Device lastDevice();
    // Whether the last driving hands were a press on the screen.
    static bool drivesByPointer();
    // A touch or click went down (the pointer hit test calls it for every press).
    static void notePointerDown();

    // --- tilt ----------------------------------------------------------------------------------
    // Sideways tilt, -1 (left) … 1 (right): the accelerometer when there is one, else the mouse's
    // horizontal position across the window (centre = level).
    static float tilt();
    static bool hasAccelerometer();

    // --- feeding (window side and tests) ------------------------------------------------------
    // Call once at the start of each frame, before the frame's events: ends "pressed" states.
    static void beginFrame();
    // Whether beginFrame already ran during the engine's current frame.
    static bool begunThisFrame();
    static void setKey(int scancode, bool down);
    static void pressBack();
    static void setMouse(glm::vec2 screen, bool held);
    static void setWindowSize(glm::vec2 pixels);
    static glm::vec2 windowSize();
    // Controller: stick and triggers already normalised (-1..1, 0..1).
    static void setController(bool connected, glm::vec2 leftStick, float gasTrigger,
                              float brakeTrigger, bool buttonA, bool buttonB, int dpadX);
    // The controller's d-pad up (1) or down (-1); setController gives the rest of the pad.
    static void setControllerDpadY(int dpadY);
    // The controller's Back (View/Select) button: a back press when it goes down, not while held.
    static void setControllerBack(bool down);
    // The controller's X, Y and right shoulder: the play actions, once per press.
    static void setControllerActions(bool x, bool y, bool rightShoulder);
    // Accelerometer reading in m/s² (device x to the right); hasSensor false forgets it.
    static void setAccelerometer(bool hasSensor, glm::vec3 ms2);
    // Everything up and centred (focus lost, tests).
    static void reset();
};

}  // namespace engine
