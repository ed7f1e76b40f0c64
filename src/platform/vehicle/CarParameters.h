#pragma once
// What makes one car drive the way it does; a car catalogue fills one per model. Units: kg,
// km/h, N, metres, degrees. The defaults give a stable, forgiving all-wheel-drive stunt car.
#include <glm/glm.hpp>

namespace engine {

struct CarParameters {
    float mass = 1200.0f;
    float maxspeed = 160.0f;       // top speed, km/h
    float maxEngineRpm = 6500.0f;  // the rev counter's top, reached at top speed
    float idleRpm = 900.0f;
    float engineForce = 8000.0f;       // at the wheels, full throttle, all driven wheels together
    float reverseSpeed = 35.0f;        // km/h
    float brakeDeceleration = 9.0f;    // m/s² at full brake
    float rollingDeceleration = 1.0f;  // m/s² when coasting (the car rolls out)
    float dragCoefficient = 0.35f;     // N per (m/s)²
    float grip = 2.4f;                 // tyre friction: higher holds corners, too high rolls over
    float maxSteerAngle = 32.0f;       // at rest
    float highSpeedSteerAngle = 9.0f;  // at top speed
    float steerSpeed = 4.0f;           // how fast the wheels turn to the wanted angle, 1/s
    bool frontWheelDrive = true;
    bool rearWheelDrive = true;

    // Layout, relative to the car's origin (the centre of the body box).
    glm::vec3 bodySize{1.8f, 0.7f, 4.2f};
    float wheelRadius = 0.36f;
    float wheelWidth = 0.28f;
    float wheelBase = 2.7f;             // front to rear axle
    float track = 1.62f;                // left to right wheel centres
    float suspensionTop = -0.1f;        // height of the suspension mounts
    float suspensionRest = 0.34f;       // travel from the mount to the wheel centre at rest
    float suspensionStiffness = 38.0f;  // per unit of mass (Bullet's convention)
    float dampingCompression = 4.0f;
    float dampingRelaxation = 3.0f;
    float rollInfluence = 0.12f;        // 0 never rolls, 1 rolls like a real car
    float centreOfMassHeight = -0.42f;  // below the body centre: hard to tip over

    // Assists for a stunt game.
    float downforce = 1.2f;          // N per (m/s)², only with wheels on the ground
    float selfRighting = 7.0f;       // rad/s² towards upright while airborne or tipped over
    float airControl = 2.5f;         // rad/s² of pitch (throttle) and yaw (steer) in the air
    float airAngularDamping = 1.5f;  // 1/s, on pitch and roll in the air
    // On the ground: turns no faster than the steering asks (no spinning out), and sideways
    // sliding is bled off at this rate, 1/s.
    bool stabilityControl = true;
    float slipDamping = 2.5f;
};

}  // namespace engine
