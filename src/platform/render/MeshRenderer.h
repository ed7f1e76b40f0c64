#pragma once
// Draws a mesh with a material at its object's transform. Inactive objects and disabled
// renderers are not drawn.
#include <cstdint>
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
    // Scenery: while active, the object keeps its place, mesh and material (their colours may
    // still change). The renderer then merges it with its neighbours into shared buffers drawn a
    // cell at a time. One that moves anyway is noticed and drawn on its own from then on.
    bool isStatic = false;

    // Renderer side: where the merged buffers baked it, and whether it was found moved.
    glm::mat4 bakedModel{1.0f};
    uint64_t bakedBuild = 0;
    bool movedWhileStatic = false;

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
    // Marks every renderer at and under `root` (active or not) as scenery (isStatic).
    static void markStatic(GameObject* root);
};

}  // namespace engine
