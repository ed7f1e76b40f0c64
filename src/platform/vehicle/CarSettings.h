#pragma once
// The car controller's shared steering settings, one for the whole process: which on-screen
// steering the player uses. Steering-wheel steering shows the wheel control; tilt steering
// lets the device's tilt write the steer input. Both off: the left/right buttons steer.
namespace engine {

class CarSettings {
  public:
    bool useSteeringWheel = false;
    bool useTilt = false;

    static CarSettings& shared();
    // Back to both off (tests, fresh start).
    static void reset();
};

}  // namespace engine
