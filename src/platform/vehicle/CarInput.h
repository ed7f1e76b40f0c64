#pragma once
// The one place the player's driving input lives: keys, a game controller and the on-screen
// controls write it (each frame, or when it changes); the player's car reads it every physics
// step. Computer cars ignore it (their AIDriver drives them).
namespace engine {

struct CarInputState {
    float throttle = 0.0f;  // -1 (brake / reverse) .. 1 (full throttle)
    float steer = 0.0f;     // -1 (full left) .. 1 (full right)
    bool handbrake = false;
};

class CarInput {
  public:
    static const CarInputState& get();
    // Values outside -1..1 are clamped; NaN reads as 0.
    static void set(float throttle, float steer, bool handbrake = false);
    // Ground speed of the car reading this input, km/h, as of its last physics step (0 with
    // none): the keys' steering eases with it.
    static float carSpeed();
    static void setCarSpeed(float kmh);
    static void clear();
};

}  // namespace engine
