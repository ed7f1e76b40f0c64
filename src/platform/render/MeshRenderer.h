#pragma once
// Draws a mesh with a material at its object's transform. Inactive objects and disabled
// renderers are not drawn.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
    RAVELOCK_COMPONENT(MeshRenderer)
  public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    bool castShadows = true;
    bool receiveShadows = true;

    MeshRenderer();

    // Shapes an object: adds a renderer with a unit primitive and a new "Standard" material of
    // that colour to `obj` (its scale is the size).
    static MeshRenderer* addPrimitive(GameObject* obj, Primitive p, glm::vec4 color);
    static MeshRenderer* addPrimitive(GameObject* obj, Primitive p,
                                      std::shared_ptr<Material> material);
    // Makes a child object holding only a primitive, at a local pose and size; for decorating an
    // object whose own scale must stay 1 (a physics body, a car).
    static GameObject* addPrimitiveChild(GameObject* parent, std::string name, Primitive p,
                                         std::shared_ptr<Material> material, glm::vec3 localPos,
                                         glm::vec3 size, glm::vec3 localEulerDegrees = {0, 0, 0});
};

}  // namespace engine
