#pragma once
#include <memory>

namespace engine {

class Mesh;

// A wheel for the wheel models' unit frame (a cylinder along X, length 1, diameter 1, which the
// model's scale stretches to the tyre's width and diameter): the rubber (tread, sidewalls and the
// dark wheel well between the spokes) and the metal (rim lip, spokes, hub). Shared by every car.
struct CarWheelMeshes {
    std::shared_ptr<Mesh> tyre;
    std::shared_ptr<Mesh> rim;
};

class CarWheelMesh {
  public:
    static const CarWheelMeshes& shared(int spokes = 5);
};

}  // namespace engine
