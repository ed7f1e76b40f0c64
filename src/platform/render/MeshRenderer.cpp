/*
 * Builds drawable objects from unit primitives. The colour overload makes a material and calls the
 * material overload, which attaches the renderer; the child variant creates and poses an object,
 * then takes the same path. A null object or parent gives null.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/GameObject.h"

namespace engine {

MeshRenderer::MeshRenderer() {
    // Looks the material up on each read, so a later swap shows, and a missing one gives an empty
    // name.
    field("shader", [this] { return Value(material ? material->shaderName : std::string()); });
}

MeshRenderer* MeshRenderer::addPrimitive(GameObject* obj, Primitive p, glm::vec4 color) {
    return addPrimitive(obj, p, Material::create("Standard", color));
}

MeshRenderer* MeshRenderer::addPrimitive(GameObject* obj, Primitive p,
                                         std::shared_ptr<Material> material) {
    if (!obj) return nullptr;
    auto* r = obj->addComponent<MeshRenderer>();
    r->mesh = Mesh::primitive(p);
    r->material = std::move(material);
    return r;
}

GameObject* MeshRenderer::addPrimitiveChild(GameObject* parent, std::string name, Primitive p,
                                            std::shared_ptr<Material> material, glm::vec3 localPos,
                                            glm::vec3 size, glm::vec3 localEulerDegrees) {
    if (!parent) return nullptr;
    GameObject* g = GameObject::create(std::move(name), parent);
    g->transform().setLocalPosition(localPos);
    g->transform().setLocalEulerAngles(localEulerDegrees);
    g->transform().setLocalScale(size);
    addPrimitive(g, p, std::move(material));
    return g;
}

void MeshRenderer::markStatic(GameObject* root) {
    if (!root) return;
    // Marks only what exists now; renderers added under the root later keep their own flag.
    for (MeshRenderer* r : root->getComponentsInChildren<MeshRenderer>(true)) r->isStatic = true;
}

}  // namespace engine
