#include "platform/vehicle/CarController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/WheelCollider.h"

namespace engine {

namespace {

constexpr const char* kModelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
constexpr float kParkSpeed = 0.4f;           // m/s: slower than this with no throttle, hold the car
constexpr float kRightingStillSpeed = 1.0f;  // m/s: slower than this tipped over counts as lying
constexpr float kRightingStillSpin = 1.0f;   // rad/s
constexpr float kRightingAfter = 1.5f;       // s lying tipped over before the car is righted

// Wheel rays through our own ray cast: they skip the car itself, triggers, and layers the car
// does not collide with.
// Bullet casts one ray a wheel, in wheel order, and keeps only the fixed body of what was hit:
// the colliders are noted here, for what each wheel stands on.
struct WheelRaycaster : btVehicleRaycaster {
    const PhysicsProxy* self = nullptr;
    uint32_t mask = Physics::kAllLayers;
    std::array<Collider*, 4> hits{};
    int next = 0;
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        glm::vec3 a = toGlm(from), b = toGlm(to);
        float len = glm::length(b - a);
        RaycastHit hit;
        int slot = next++;
        bool found = PhysicsWorld::get().raycast(a, b - a, len, &hit, mask, false, self);
        if (slot < 4) hits[static_cast<size_t>(slot)] = found ? hit.collider : nullptr;
        if (!found) return nullptr;
        result.m_hitPointInWorld = toBt(hit.point);
        result.m_hitNormalInWorld = toBt(hit.normal);
        result.m_distFraction = len > 0 ? hit.distance / len : 0;
        return hit.collider;
    }
};

std::vector<CarController*>& registry() {
    static std::vector<CarController*> r;
    return r;
}

// NaN must be caught first, since std::clamp returns it unchanged and it would spread into the
// forces.
float clampAxis(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

}  // namespace

CarController::CarController(const CarParameters& p) : params_(p) {}

const std::vector<CarController*>& CarController::all() {
    return registry();
}

CarController::~CarController() {
    if (listed_) {
        auto& r = registry();
        r.erase(std::remove(r.begin(), r.end(), this), r.end());
    }
    if (listening_) PhysicsWorld::get().removeListener(this);
    dropVehicle();
}

void CarController::setMaxSpeed(float kmh) {
    if (!(kmh > 0) || !std::isfinite(kmh)) {
        logWarn("vehicle", "{}: top speed {} refused; kept {}", gameObject().name(), kmh,
                params_.maxspeed);
        return;
    }
    params_.maxspeed = kmh;
}

void CarController::setMaxEngineRpm(float rpm) {
    if (!(rpm > 0) || !std::isfinite(rpm)) {
        logWarn("vehicle", "{}: maximum rpm {} refused; kept {}", gameObject().name(), rpm,
                params_.maxEngineRpm);
        return;
    }
    params_.maxEngineRpm = rpm;
}

void CarController::setDriverInput(float throttle, float steer, bool handbrake) {
    // Kept until the next call, so a driver that stops calling must send zeros first.
    driver_ = CarInputState{clampAxis(throttle), clampAxis(steer), handbrake};
}

void CarController::setWheels(const std::array<WheelCollider*, 4>& colliders,
                              const std::array<GameObject*, 4>& models) {
    for (int i = 0; i < 4; ++i) {
        colliders_[i].reset(colliders[i]);
        models_[i].reset(models[i]);
    }
    // The built vehicle holds copies of the old mounts' positions, so it cannot be kept.
    dropVehicle();
}

WheelCollider* CarController::wheelCollider(int i) const {
    return i >= 0 && i < 4 ? colliders_[i].get() : nullptr;
}
GameObject* CarController::wheelModel(int i) const {
    return i >= 0 && i < 4 ? models_[i].get() : nullptr;
}
std::array<WheelCollider*, 4> CarController::wheelColliders() const {
    return {colliders_[0].get(), colliders_[1].get(), colliders_[2].get(), colliders_[3].get()};
}
std::array<GameObject*, 4> CarController::wheelModels() const {
    return {models_[0].get(), models_[1].get(), models_[2].get(), models_[3].get()};
}

void CarController::findWheels() {
    // A template that did not wire its wheels: take the wheel colliders in tree order and the
    // models by their names.
    if (!colliders_[0]) {
        // This search runs only when the first slot is empty; colliders beyond the fourth are
        // ignored.
        auto found = gameObject().getComponentsInChildren<WheelCollider>(true);
        for (size_t i = 0; i < 4 && i < found.size(); ++i) colliders_[i].reset(found[i]);
    }
    for (int i = 0; i < 4; ++i)
        if (!models_[i]) {
            gameObject().visit([&](GameObject& g) {
                // Returning true carries the visit on to the next object; false ends it at the
                // match.
                if (g.name() != kModelNames[i]) return true;
                models_[i].reset(&g);
                return false;
            });
        }
}

void CarController::awake() {
    if (!listed_) registry().push_back(this);
    listed_ = true;
    findWheels();
    body_.reset(gameObject().getComponent<Rigidbody>());
    if (!body_)
        logWarn("vehicle", "{}: a car controller needs a Rigidbody on the same object",
                gameObject().name());
}

void CarController::onEnable() {
    PhysicsWorld::get().addListener(this);
    listening_ = true;
}

void CarController::onDisable() {
    PhysicsWorld::get().removeListener(this);
    listening_ = false;
    dropVehicle();
    grounded_ = 0;
    contacts_.fill(WheelContact{});
}

// Bit i stands for wheel i: with FL, FR and RR active the mask is 1 + 2 + 8 = 11.
unsigned CarController::activeWheelMask() const {
    unsigned m = 0;
    for (int i = 0; i < 4; ++i)
        if (colliders_[i] && colliders_[i]->isActiveAndEnabled()) m |= 1u << i;
    return m;
}

void CarController::dropVehicle() {
    // The vehicle goes first because it holds a raw pointer to the raycaster.
    vehicle_.reset();
    raycaster_.reset();
    chassis_ = nullptr;
    vehicleIndex_.fill(-1);
}

void CarController::buildVehicle(btRigidBody* chassis, unsigned mask) {
    dropVehicle();
    PhysicsWorld& w = PhysicsWorld::get();
    auto rc = std::make_unique<WheelRaycaster>();
    rc->self = body_->proxy();
    rc->mask = w.layerMaskFor(gameObject().layer());
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = params_.suspensionStiffness;
    tuning.m_suspensionCompression = params_.dampingCompression;
    tuning.m_suspensionDamping = params_.dampingRelaxation;
    tuning.m_frictionSlip = params_.grip;
    // Bullet takes the travel in centimetres: a rest length of 0.3 m gives 30.
    tuning.m_maxSuspensionTravelCm = params_.suspensionRest * 100.0f;
    // The limit for each wheel is about six times the car's weight (60 / 9.81), which leaves room
    // for hard landings.
    tuning.m_maxSuspensionForce = params_.mass * 60.0f;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis, rc.get());
    // Moving the pointer keeps the object's address, so the one given to the vehicle stays valid.
    raycaster_ = std::move(rc);
    vehicle_->setCoordinateSystem(0, 1, 2);
    // Bullet places a body's origin at its mass centre, so mounts must be given relative to it. A
    // mount at height 0 with the mass centre at -0.3 is passed as +0.3.
    glm::vec3 com = body_->centerOfMass();
    const Transform& root = transform();
    for (int i = 0; i < 4; ++i) {
        if (!(mask & (1u << i))) continue;
        WheelCollider* wc = colliders_[i].get();
        // The mount relative to the car's origin, in the car's axes, then to the mass centre.
        glm::vec3 local =
            glm::inverse(root.rotation()) * (wc->transform().position() - root.position());
        btWheelInfo& info =
            vehicle_->addWheel(toBt(local - com), btVector3(0, -1, 0), btVector3(1, 0, 0),
                               wc->suspensionRest(), wc->radius(), tuning, wc->isFront());
        info.m_rollInfluence = params_.rollInfluence;
        // Bullet numbers wheels in the order they are added, so a skipped wheel shifts the later
        // ones: without FR the table reads 0, -1, 1, 2.
        vehicleIndex_[i] = vehicle_->getNumWheels() - 1;
    }
    vehicle_->resetSuspension();
    chassis_ = chassis;
    // The address alone cannot show that a body was recreated, because the new one may land at the
    // same place; the generation counters can.
    chassisGeneration_ = body_->bodyGeneration();
    worldGeneration_ = w.generation();
    wheelMask_ = mask;
}

void CarController::beforePhysicsStep(float dt) {
    if (!body_) body_.reset(gameObject().getComponent<Rigidbody>());
    Rigidbody* rb = body_.get();
    btRigidBody* chassis = rb ? rb->bulletBody() : nullptr;
    unsigned mask = activeWheelMask();
    bool want = chassis && !rb->isKinematic() && isActiveAndEnabled() && mask != 0;
    if (!want) {
        dropVehicle();
        return;
    }
    PhysicsWorld& w = PhysicsWorld::get();
    if (!vehicle_ || chassis != chassis_ || rb->bodyGeneration() != chassisGeneration_ ||
        w.generation() != worldGeneration_ || mask != wheelMask_)
        buildVehicle(chassis, mask);

    CarInputState in = source_ == InputSource::Shared ? CarInput::get() : driver_;
    if (!controlInput_) in = CarInputState{};
    applied_ = in;

    const btTransform& f = chassis->getWorldTransform();
    glm::quat rot = toGlm(f.getRotation());
    glm::vec3 forward = rot * glm::vec3(0, 0, -1);
    glm::vec3 vel = toGlm(chassis->getLinearVelocity());
    float v = glm::dot(vel, forward);  // m/s along the nose
    float vmax = params_.maxspeed / 3.6f;
    float mass = params_.mass;

    // Engine: full force up to 97 % of the top speed, fading to none at the top speed.
    float drive = 0.0f;
    float brake = 0.0f;
    float rolling = params_.rollingDeceleration * mass * dt;  // an impulse per step, whole car
    float fullBrake = params_.brakeDeceleration * mass * dt;
    if (in.throttle > 0.01f) {
        if (v < -0.5f) {
            brake = fullBrake * in.throttle;
        } else {
            float fade = std::clamp((vmax - v) / (0.03f * vmax), 0.0f, 1.0f);
            drive = params_.engineForce * in.throttle * fade;
        }
    } else if (in.throttle < -0.01f) {
        if (v > 0.5f) {
            brake = fullBrake * -in.throttle;
        } else {
            float vrev = params_.reverseSpeed / 3.6f;
            float fade = std::clamp((vrev + v) / (0.1f * vrev), 0.0f, 1.0f);
            drive = -0.6f * params_.engineForce * -in.throttle * fade;
        }
    } else if (std::abs(v) < kParkSpeed) {
        brake = fullBrake;  // parked: no creeping, no jitter
    }
    if (brakesHeld_) {
        drive = 0.0f;
        brake = fullBrake;
    }
    int driven = 0;
    for (int i = 0; i < 4; ++i)
        if (vehicleIndex_[i] >= 0 &&
            ((i < 2 && params_.frontWheelDrive) || (i >= 2 && params_.rearWheelDrive)))
            ++driven;
    int wheels = vehicle_->getNumWheels();

    // Steering: less lock at speed keeps the car from spinning out.
    float speedFrac = std::clamp(std::abs(v) / vmax, 0.0f, 1.0f);
    float lock =
        params_.maxSteerAngle + (params_.highSpeedSteerAngle - params_.maxSteerAngle) * speedFrac;
    float target = in.steer * lock;
    float step = params_.steerSpeed * params_.maxSteerAngle * dt;
    steerAngle_ += std::clamp(target - steerAngle_, -step, step);

    for (int i = 0; i < 4; ++i) {
        int k = vehicleIndex_[i];
        if (k < 0) continue;
        bool front = i < 2;
        bool isDriven = (front && params_.frontWheelDrive) || (!front && params_.rearWheelDrive);
        vehicle_->applyEngineForce(isDriven && driven > 0 ? drive / driven : 0.0f, k);
        float b = std::max(brake, rolling) / static_cast<float>(wheels);
        if (in.handbrake && !front) b = std::max(b, fullBrake);
        vehicle_->setBrake(b, k);
        // Bullet's positive steering turns left (about +Y); our positive steer is right.
        vehicle_->setSteeringValue(front ? -glm::radians(steerAngle_) : 0.0f, k);
        btWheelInfo& info = vehicle_->getWheelInfo(k);
        info.m_frictionSlip = in.handbrake && !front ? params_.grip * 0.45f : params_.grip;
    }

    // Air drag.
    float speed = glm::length(vel);
    if (speed > 0.01f) chassis->applyCentralForce(toBt(-vel * (params_.dragCoefficient * speed)));
    applyAssists(*chassis, dt, in.throttle, in.steer);
    // The wheels act now, before Bullet steps (not as an action inside it): suspension and
    // tyre impulses meet gravity in the same step, so a parked car reads zero velocity.
    auto* rays = static_cast<WheelRaycaster*>(raycaster_.get());
    rays->next = 0;
    rays->hits.fill(nullptr);
    vehicle_->updateVehicle(dt);
    for (int i = 0; i < 4; ++i) {
        int k = vehicleIndex_[i];
        groundHit_[static_cast<size_t>(i)].reset(
            k >= 0 && k < 4 ? rays->hits[static_cast<size_t>(k)] : nullptr);
    }
}

void CarController::applyAssists(btRigidBody& chassis, float dt, float throttle, float steer) {
    int grounded = 0;
    for (int k = 0; k < vehicle_->getNumWheels(); ++k)
        if (vehicle_->getWheelInfo(k).m_raycastInfo.m_isInContact) ++grounded;
    const btTransform& f = chassis.getWorldTransform();
    glm::quat rot = toGlm(f.getRotation());
    glm::vec3 up = rot * glm::vec3(0, 1, 0);
    glm::vec3 right = rot * glm::vec3(1, 0, 0);
    glm::vec3 vel = toGlm(chassis.getLinearVelocity());
    glm::vec3 w = toGlm(chassis.getAngularVelocity());
    const glm::vec3 worldUp(0, 1, 0);

    if (grounded > 0) {
        float v2 = glm::dot(vel, vel);
        chassis.applyCentralForce(toBt(-up * (params_.downforce * v2)));
    }
    if (grounded >= 3 && params_.stabilityControl) {
        glm::vec3 forward = rot * glm::vec3(0, 0, -1);
        float v = glm::dot(vel, forward);
        // The yaw rate the wheels ask for (a right turn is negative about +Y).
        float wanted = -v * std::tan(glm::radians(steerAngle_)) / std::max(1.0f, params_.wheelBase);
        float yawRate = glm::dot(w, up);
        float excess = yawRate - wanted;
        float margin = 0.1f + 0.15f * std::abs(wanted);
        if (std::abs(excess) > margin) {
            float fix = (std::abs(excess) - margin) * (excess > 0 ? 1.0f : -1.0f);
            w -= up * (fix * std::min(1.0f, 10.0f * dt));
            chassis.setAngularVelocity(toBt(w) * chassis.getAngularFactor());
        }
        float lateral = glm::dot(vel, right);
        glm::vec3 dv = -right * (lateral * std::min(1.0f, params_.slipDamping * dt));
        chassis.setLinearVelocity(toBt(vel + dv) * chassis.getLinearFactor());
    }
    bool tipped = up.y < 0.35f && grounded < 2;
    tippedTime_ = tipped ? tippedTime_ + dt : 0.0f;
    // Lying still on its roof or side, a car cannot roll itself over the roof's edge: after a
    // moment there it is lifted and set back on its wheels, facing the way it was.
    bool still = glm::length(vel) < kRightingStillSpeed && glm::length(w) < kRightingStillSpin;
    stillTippedTime_ = tipped && still ? stillTippedTime_ + dt : 0.0f;
    if (stillTippedTime_ >= kRightingAfter) {
        putBackOnWheels(chassis, rot);
        return;
    }
    bool airborne = grounded == 0;
    if (!airborne && tippedTime_ < 0.6f) return;

    // Turn back towards upright; upside down, roll about the nose.
    glm::vec3 axis = glm::cross(up, worldUp);
    float s = glm::length(axis);
    if (s < 1e-3f) {
        axis = up.y < 0 ? rot * glm::vec3(0, 0, -1) : glm::vec3(0);
    } else {
        axis /= s;
    }
    float tilt = std::acos(std::clamp(up.y, -1.0f, 1.0f));  // radians off upright
    glm::vec3 dw = axis * (params_.selfRighting * std::min(1.0f, tilt) * dt);
    // Damp pitch and roll, keep yaw: landings come flat instead of tumbling.
    glm::vec3 yaw = worldUp * glm::dot(w, worldUp);
    dw -= (w - yaw) * std::min(1.0f, params_.airAngularDamping * dt);
    if (airborne) {
        dw += right * (-throttle * params_.airControl * dt);
        dw += worldUp * (-steer * params_.airControl * dt);
    }
    chassis.setAngularVelocity(toBt(w + dw) * chassis.getAngularFactor());
}

void CarController::putBackOnWheels(btRigidBody& chassis, const glm::quat& rot) {
    // Keep the heading: the nose's bearing, or on its nose or tail the roof's.
    glm::vec3 f = rot * glm::vec3(0, 0, -1);
    if (glm::length(glm::vec2(f.x, f.z)) < 0.3f) f = rot * glm::vec3(0, f.y < 0 ? 1 : -1, 0);
    float yaw = std::atan2(-f.x, -f.z);
    glm::quat upright = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
    btTransform frame = chassis.getWorldTransform();
    // High enough that the wheels come down onto the ground rather than into it.
    float lift = params_.bodySize.y + params_.wheelRadius + params_.suspensionRest;
    frame.setOrigin(frame.getOrigin() + btVector3(0, lift, 0));
    frame.setRotation(toBt(upright));
    chassis.setWorldTransform(frame);
    chassis.setLinearVelocity(btVector3(0, 0, 0));
    chassis.setAngularVelocity(btVector3(0, 0, 0));
    chassis.activate(true);
    tippedTime_ = 0;
    stillTippedTime_ = 0;
    logInfo("vehicle", "{}: lay on its roof or side; put back on its wheels", gameObject().name());
}

void CarController::afterPhysicsStep(float dt) {
    if (!vehicle_ || !chassis_) return;
    glm::vec3 vel = toGlm(chassis_->getLinearVelocity());
    glm::vec3 forward = transform().forward();
    speed_ = glm::length(vel) * 3.6f;
    forwardSpeed_ = glm::dot(vel, forward) * 3.6f;
    if (source_ == InputSource::Shared) CarInput::setCarSpeed(speed_);
    grounded_ = 0;
    for (int i = 0; i < 4; ++i) {
        int k = vehicleIndex_[i];
        bool on = k >= 0 && vehicle_->getWheelInfo(k).m_raycastInfo.m_isInContact;
        if (on) ++grounded_;
    }
    // A five-gear rev counter: the needle climbs through each gear and tops out at top speed.
    float frac = std::clamp(std::abs(forwardSpeed_) / params_.maxspeed, 0.0f, 1.0f);
    constexpr int kGears = 5;
    float g = frac * kGears;
    gear_ = std::min(kGears, static_cast<int>(g) + 1);
    float inGear = g - static_cast<float>(gear_ - 1);
    float low = gear_ == 1 ? 0.0f : 0.45f;
    float target =
        params_.idleRpm + (params_.maxEngineRpm - params_.idleRpm) * (low + (1.0f - low) * inGear);
    if (applied_.throttle > 0.01f && grounded_ == 0) target = params_.maxEngineRpm;
    rpm_ += (std::min(target, params_.maxEngineRpm) - rpm_) * std::min(1.0f, 10.0f * dt);
    updateWheelModels(dt);
    updateContacts();
}

void CarController::updateContacts() {
    const glm::quat rot = toGlm(chassis_->getWorldTransform().getRotation());
    const float v = forwardSpeed_ / 3.6f;
    const CarInputState& in = applied_;
    for (int i = 0; i < 4; ++i) {
        WheelContact& c = contacts_[static_cast<size_t>(i)];
        int k = vehicleIndex_[i];
        c.grounded = k >= 0 && vehicle_->getWheelInfo(k).m_raycastInfo.m_isInContact;
        c.ground = c.grounded ? groundHit_[static_cast<size_t>(i)] : Ref<Collider>();
        if (!c.grounded) {
            c.slip = 0;
            continue;
        }
        const btWheelInfo& info = vehicle_->getWheelInfo(k);
        c.point = toGlm(info.m_raycastInfo.m_contactPointWS);
        c.normal = toGlm(info.m_raycastInfo.m_contactNormalWS);
        c.width = std::max(0.12f, info.m_wheelsRadius * 0.6f);
        bool front = i < 2;
        glm::quat steer =
            glm::angleAxis(front ? -glm::radians(steerAngle_) : 0.0f, glm::vec3(0, 1, 0));
        glm::vec3 fwd = rot * steer * glm::vec3(0, 0, -1);
        fwd -= c.normal * glm::dot(fwd, c.normal);
        fwd = glm::length(fwd) > 1e-4f ? glm::normalize(fwd) : glm::vec3(0, 0, -1);
        c.along = fwd;
        glm::vec3 side = glm::cross(fwd, c.normal);
        glm::vec3 rel =
            toGlm(info.m_raycastInfo.m_contactPointWS - chassis_->getCenterOfMassPosition());
        glm::vec3 vp = toGlm(chassis_->getVelocityInLocalPoint(toBt(rel)));
        float rolling = glm::dot(vp, fwd);
        float slip = std::abs(glm::dot(vp, side));
        bool driven = (front && params_.frontWheelDrive) || (!front && params_.rearWheelDrive);
        // Locked: the handbrake holds the rear wheels; a full brake at speed holds them all.
        bool locked = (in.handbrake && !front) || brakesHeld_ || (in.throttle < -0.8f && v > 5.0f);
        if (locked) slip += std::abs(rolling);
        // Spun: full throttle from (nearly) rest.
        if (driven && in.throttle > 0.8f && std::abs(v) < 4.0f) slip += 4.0f * in.throttle;
        // Past the grip: Bullet scales the tyre's impulse down by this share.
        slip += (1.0f - std::clamp(info.m_skidInfo, 0.0f, 1.0f)) * std::abs(rolling);
        c.slip = slip;
    }
}

void CarController::updateWheelModels(float dt) {
    for (int i = 0; i < 4; ++i) {
        int k = vehicleIndex_[i];
        GameObject* model = models_[i].get();
        if (k < 0 || !model) continue;
        // From the mount down the suspension, on the body's pose after the step. (Bullet's own
        // wheel-transform update would clear the wheels' ground contact.)
        const btWheelInfo& info = vehicle_->getWheelInfo(k);
        // Both vectors are in chassis space, relative to the mass centre, which matches the body
        // transform used next.
        btVector3 local = info.m_chassisConnectionPointCS +
                          info.m_wheelDirectionCS * info.m_raycastInfo.m_suspensionLength;
        glm::vec3 centre = toGlm(chassis_->getWorldTransform() * local);
        // Rolling speed at the wheel: forward speed over the radius.
        float radius = std::max(0.05f, info.m_wheelsRadius);
        // At 10 m/s a wheel of radius 0.35 turns 28.6 rad/s, or about 0.57 rad in 0.02 s.
        spin_[i] += (forwardSpeed_ / 3.6f) / radius * dt;
        // Kept within one turn, because a growing float angle would lose precision on long drives.
        spin_[i] = std::fmod(spin_[i], 6.2831853f);
        bool front = i < 2;
        glm::quat steer =
            glm::angleAxis(front ? -glm::radians(steerAngle_) : 0.0f, glm::vec3(0, 1, 0));
        glm::quat roll = glm::angleAxis(-spin_[i], glm::vec3(1, 0, 0));
        model->transform().setPosition(centre);
        // The roll applies first, about the axle, and the steer then turns the rolling wheel; the
        // other order would make steered wheels wobble.
        model->transform().setLocalRotation(steer * roll);
    }
}

}  // namespace engine
