#pragma once
// The 18 cars (data/cars.json): how each looks (body parts, colours), how it drives (mass, top
// speed, rpm, drive force, grip, steering, wheel layout) and what the garage shows (stat bars,
// price, videos to unlock). The stat bars must tell the truth: a car with a higher speed bar has
// a higher top speed, a higher acceleration bar a higher drive force per kilogram, a higher
// control bar more grip. A file that breaks this, or any other rule, is refused whole with the
// file and field named; nothing throws.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/CarBodyMesh.h"
#include "platform/vehicle/CarParameters.h"

struct CarPart {
    enum class Shape { Box, Wedge };
    enum class Paint { Body, Accent, Dark, Glass, Colour };
    Shape shape = Shape::Box;
    glm::vec3 size{1.0f};
    // From the car's origin (the centre of the chassis, the first part); on a car with a shaped
    // body, the add-ons are placed like the body, from the ground under the middle of the car.
    glm::vec3 offset{0.0f};
    float yaw = 0.0f;  // 0 or 180: a wedge is tallest at its front (-Z) unless turned
    Paint paint = Paint::Body;
    glm::vec4 colour{1.0f};  // with Paint::Colour ("#rrggbb" in the file): lamps, signs
};

struct CarModel {
    std::string name;
    glm::vec4 bodyColor{1.0f};
    glm::vec4 accentColor{0.2f, 0.2f, 0.2f, 1.0f};
    std::vector<CarPart> parts;  // parts[0] is the chassis: its size is the physics body
    // The shaped body ("body" in the file): when there is one, it is what the car looks like and
    // the parts after the chassis are add-ons on it (spoilers, roof signs, light bars).
    std::optional<engine::CarBodyProfile> body;
    int spokes = 5;           // per wheel rim
    float mass = 1200.0f;     // kg
    float topSpeed = 160.0f;  // km/h
    float maxRpm = 6500.0f;
    float torque = 8000.0f;  // drive force at the wheels, N
    float grip = 2.4f;
    float steering = 32.0f;  // wheel lock at rest, degrees
    float wheelRadius = 0.36f;
    float wheelBase = 2.7f;
    float track = 1.62f;
    // How it feels beyond the figures above ("handling" in the file, every entry optional; a car
    // without one drives as the engine's default car does).
    struct Handling {
        bool frontDrive = true, rearDrive = true;  // "drive": "all", "front" or "rear"
        float steerSpeed = 4.0f;                   // how fast the wheels reach the asked angle, 1/s
        float brake = 9.0f;                        // m/s² at full brake
        float suspension = 38.0f;                  // spring stiffness per unit of mass
        float rollInfluence = 0.12f;               // 0 never leans, 1 leans like a real car
        float downforce = 1.2f;                    // N per (m/s)²
    } handling;
    bool ownHandling = false;  // the file gives this car a handling entry
    float valueSpeed = 0.0f, valueAcelerate = 0.0f, valueControl = 0.0f;  // stat bars, 0..1
    int price = 0;
    int maxCountWatchAds = 0;

    engine::CarParameters parameters() const;
    // Where the wheels stand at rest, for the body's arches.
    engine::CarWheelLayout wheelLayout() const;
};

struct CarCatalogError {
    std::string file;
    std::string field;
    std::string message;
    std::string text() const;
};

class CarCatalog;

struct CarCatalogLoad;

class CarCatalog {
  public:
    static constexpr int kCarCount = 18;

    static CarCatalogLoad parse(std::string_view jsonText, const std::string& fileName);
    static CarCatalogLoad load(const std::string& path);
    static std::string defaultPath();
    // The shipped catalogue, read once; empty (with a log line) when the file is refused.
    static const CarCatalog& shipped();

    const std::vector<CarModel>& cars() const { return cars_; }
    int count() const { return static_cast<int>(cars_.size()); }
    // Null outside 0..count-1.
    const CarModel* car(int index) const;

    // The garage's per-car arrays, in car order.
    std::vector<float> valueSpeed() const;
    std::vector<float> valueAcelerate() const;
    std::vector<float> valueControl() const;
    std::vector<int> maxCountWatchAds() const;
    std::vector<int> CarUnlockingPoints() const;

  private:
    friend struct CarCatalogReader;
    std::vector<CarModel> cars_;
};

struct CarCatalogLoad {
    std::optional<CarCatalog> catalog;
    CarCatalogError error;
    bool ok() const { return catalog.has_value(); }
};
