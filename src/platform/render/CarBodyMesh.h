#pragma once
// Turns a car's side outline into a low-poly body: the outline is lofted along the car's length
// through cross-sections that narrow towards the nose and tail (plan taper), lean the cabin
// sides in above the window line (tumblehome) and chamfer the top edges (bevel); the wheel arches
// are cut out of the floor around each wheel. The result is one closed, flat-shaded mesh for the
// paint, with separate meshes for the window glass, the lights and the trim (bumpers, grille,
// the dark underbody that shows inside the arches), so each gets its own material.
//
// Coordinates are the car's resting frame: metres, +Y up from the ground the car stands on, the
// front towards -Z, X across; the origin is on the ground under the middle of the wheelbase.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Mesh;

struct CarBodyProfile {
    // The side outline, a closed polygon of (z, y) points: the front face's bottom and top (same
    // z), then the top line rearwards with z rising (bumper, hood, windscreen, roof, rear window,
    // boot or bed), then the rear face's top and bottom (same z). The floor closes it from the
    // last point back to the first.
    std::vector<glm::vec2> outline;
    float width = 1.8f;        // across the widest part, metres
    float taperFront = 0.86f;  // width at the nose and the tail, as a fraction of `width`
    float taperRear = 0.92f;
    float taperLength = 0.9f;     // how far in from each end the narrowing reaches, metres
    float bevel = 0.07f;          // chamfer on the top edges, metres
    float belt = 0.95f;           // window line height: glass above it, the cabin leans in
    float tumblehome = 0.3f;      // inward lean of the cabin sides, metres per metre of rise
    bool arches = true;           // false: open wheels standing clear of the body (karts, racers)
    float archClearance = 0.09f;  // gap over the tyre, room for the suspension to work
};

// Where the wheels stand at rest, in the same frame.
struct CarWheelLayout {
    float wheelBase = 2.7f;  // front axle at -wheelBase/2, rear at +wheelBase/2
    float track = 1.62f;     // wheel centres at ±track/2
    float radius = 0.36f;    // wheel centres at y = radius
    float width = 0.29f;
};

struct CarBodyMeshes {
    std::shared_ptr<Mesh> paint;       // closed: every edge is shared by exactly two faces
    std::shared_ptr<Mesh> glass;       // windscreen, side and rear windows, just proud of the paint
    std::shared_ptr<Mesh> headlights;  // on the front face
    std::shared_ptr<Mesh> taillights;  // on the rear face
    std::shared_ptr<Mesh> trim;        // bumpers
    std::shared_ptr<Mesh> dark;        // grille or intake, underbody
};

class CarBodyMesh {
  public:
    // What is wrong with a profile for these wheels, as a sentence naming the field ("outline",
    // "width", "bevel", "belt", "arches", ...) it comes from; empty when it can be built.
    struct Problem {
        std::string field;
        std::string message;
    };
    static std::vector<Problem> check(const CarBodyProfile& body, const CarWheelLayout& wheels);
    // Builds the meshes; a profile that fails check() gives empty meshes.
    static CarBodyMeshes build(const CarBodyProfile& body, const CarWheelLayout& wheels);

    // The outline's top and floor heights at z (clamped to the car's length), before the arches.
    static float topAt(const CarBodyProfile& body, float z);
    static float floorAt(const CarBodyProfile& body, float z);
};

}  // namespace engine
