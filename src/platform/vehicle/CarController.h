#pragma once
// Drives a car over Bullet's raycast vehicle. The car is an object tree (CarBuilder makes one):
// the root holds a Rigidbody and this controller; four WheelCollider objects (front left, front
// right, rear left, rear right) carry the suspension rays; four wheel models (same order) are
// the visible wheels this controller turns and spins after each step.
//
// Input comes from one place per step: the shared CarInput (the player's car) or the values an
// AIDriver / Autopilot hands over (setDriverInput). With the control input off the car gets no
// throttle and no steering and rolls out. Disabling the component makes the car inert: no
// wheels at all, the body is a plain rigid body (a wreck).
//
// Speeds are km/h. The input is applied inside the physics step (after every fixedUpdate), so
// a driver writing it in fixedUpdate is never a step late.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/CarInput.h"
#include "platform/vehicle/CarParameters.h"

class btRaycastVehicle;
class btRigidBody;
struct btVehicleRaycaster;

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;

class CarController : public Component, public PhysicsListener {
    RAVELOCK_COMPONENT(CarController)
  public:
    enum Wheel { FrontLeft = 0, FrontRight = 1, RearLeft = 2, RearRight = 3 };
    enum class InputSource { Shared, Driver };

    explicit CarController(const CarParameters& p = {});
    ~CarController() override;

    const CarParameters& parameters() const { return params_; }

    float maxspeed() const { return params_.maxspeed; }
    void setMaxSpeed(float kmh);
    float maxEngineRpm() const { return params_.maxEngineRpm; }
    void setMaxEngineRpm(float rpm);

    bool controlInput() const { return controlInput_; }
    void setControlInput(bool on) { controlInput_ = on; }
    // Held, every wheel brakes fully and the engine gives nothing, whatever the input: a car
    // past the finish comes to rest instead of rolling on.
    bool brakesHeld() const { return brakesHeld_; }
    void setBrakesHeld(bool on) { brakesHeld_ = on; }

    void setInputSource(InputSource s) { source_ = s; }
    // The input used while the source is Driver (AIDriver, Autopilot), clamped to -1..1.
    void setDriverInput(float throttle, float steer, bool handbrake = false);
    // The input applied at the last step, after the control-input switch.
    const CarInputState& appliedInput() const { return applied_; }

    // Ground speed, km/h (always ≥ 0), and along the car's forward axis (negative reversing).
    float speed() const { return speed_; }
    float forwardSpeed() const { return forwardSpeed_; }
    float rpm() const { return rpm_; }
    int wheelsOnGround() const { return grounded_; }
    // Wheel angle now, degrees, positive to the right.
    float steerAngle() const { return steerAngle_; }

    // What a wheel stood on at the last step (tyre marks, dust, the skid sound read it).
    struct WheelContact {
        bool grounded = false;
        glm::vec3 point{0.0f};  // where the tyre meets the ground
        glm::vec3 normal{0, 1, 0};
        glm::vec3 along{0, 0, -1};  // the way the wheel rolls, in the ground's plane
        // How fast the tyre slides over the ground, m/s: sideways, and along the way it rolls
        // while it is locked (handbrake, hard braking), spun from rest, or past its grip.
        float slip = 0;
        float width = 0.25f;  // of the tyre's print, metres
        Ref<Collider> ground;
    };
    const WheelContact& wheelContact(int i) const { return contacts_[static_cast<size_t>(i & 3)]; }
    // Every car controller that woke and is not destroyed yet.
    static const std::vector<CarController*>& all();

    void setWheels(const std::array<WheelCollider*, 4>& colliders,
                   const std::array<GameObject*, 4>& models);
    WheelCollider* wheelCollider(int i) const;
    GameObject* wheelModel(int i) const;
    std::array<WheelCollider*, 4> wheelColliders() const;
    std::array<GameObject*, 4> wheelModels() const;

    // --- engine side ----------------------------------------------------------------------
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void beforePhysicsStep(float dt) override;
    void afterPhysicsStep(float dt) override;

  private:
    void findWheels();
    void buildVehicle(btRigidBody* chassis, unsigned mask);
    void dropVehicle();
    unsigned activeWheelMask() const;
    void applyAssists(btRigidBody& chassis, float dt, float throttle, float steer);
    void putBackOnWheels(btRigidBody& chassis, const glm::quat& rot);
    void updateWheelModels(float dt);
    void updateContacts();

    CarParameters params_;
    bool controlInput_ = true;
    bool brakesHeld_ = false;
    InputSource source_ = InputSource::Shared;
    CarInputState driver_;
    CarInputState applied_;
    std::array<Ref<WheelCollider>, 4> colliders_;
    std::array<Ref<GameObject>, 4> models_;
    std::array<int, 4> vehicleIndex_{-1, -1, -1, -1};  // wheel → index in the vehicle
    std::array<float, 4> spin_{0, 0, 0, 0};            // model spin, radians
    Ref<Rigidbody> body_;

    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    btRigidBody* chassis_ = nullptr;
    uint64_t chassisGeneration_ = 0;
    uint64_t worldGeneration_ = 0;
    unsigned wheelMask_ = 0;
    bool listening_ = false;

    float speed_ = 0, forwardSpeed_ = 0, rpm_ = 0, steerAngle_ = 0;
    int gear_ = 1;
    int grounded_ = 0;
    std::array<WheelContact, 4> contacts_{};
    std::array<Ref<Collider>, 4> groundHit_;  // per wheel, from the last rays
    bool listed_ = false;
    float tippedTime_ = 0;
    float stillTippedTime_ = 0;  // s tipped over and lying still
};

}  // namespace engine
