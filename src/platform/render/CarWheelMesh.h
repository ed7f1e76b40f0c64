#pragma once
#include <memory>

namespace engine {

class Mesh;

// A wheel for the wheel models' unit frame (a cylinder along X, length 1, diameter 1, which the
// model's scale stretches to the tyre's width and diameter): the rubber (tread, sidewalls and the
// dark wheel well between the spokes) and the metal (rim lip, spokes, hub). The spokes and hub
// are on the outer face only, +X for a wheel on the car's right, -X on its left; the inner face
// shows a plain well. Shared by every car.
struct CarWheelMeshes {
    std::shared_ptr<Mesh> tyre;
    std::shared_ptr<Mesh> rim;
};

class CarWheelMesh {
  public:
    // outward: +1 for the right-hand wheels, -1 for the left.
    static const CarWheelMeshes& shared(int spokes = 5, int outward = 1);
};

}  // namespace engine
