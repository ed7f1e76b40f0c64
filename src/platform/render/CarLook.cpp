#include "platform/render/CarLook.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

std::shared_ptr<Material> CarLook::decorate(GameObject* car, glm::vec4 paint, const char* shader) {
    GameObject* body = car ? car->findChild("Body") : nullptr;
    if (!body) return nullptr;
    if (auto* r = body->getComponent<MeshRenderer>()) return r->material;
    auto mat = Material::create(shader, paint);
    MeshRenderer::addPrimitive(body, Primitive::Box, mat);
    // Cabin and spoiler are children of the body, so their poses are fractions of its size.
    glm::vec4 accent(paint.r * 0.45f, paint.g * 0.45f, paint.b * 0.5f, 1);
    auto trim = Material::create("Reflective/Bumped Specular", accent);
    // The wedge turned round: low at the front (-Z), the windscreen sloping up to the roof.
    MeshRenderer::addPrimitiveChild(body, "Cabin", Primitive::Wedge, trim, {0, 0.8f, 0.1f},
                                    {0.78f, 0.6f, 0.5f}, {0, 180, 0});
    MeshRenderer::addPrimitiveChild(body, "Spoiler", Primitive::Box, trim, {0, 0.75f, 0.46f},
                                    {0.9f, 0.12f, 0.08f});
    auto tyre = Material::create("Standard", {0.08f, 0.08f, 0.09f, 1});
    for (const char* w : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"})
        if (GameObject* g = car->findChild(w); g && !g->getComponent<MeshRenderer>())
            MeshRenderer::addPrimitive(g, Primitive::CylinderX, tyre);
    return mat;
}

}  // namespace engine
