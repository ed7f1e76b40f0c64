/*
 * Builds a thin unlit box as a child object and each frame matches it to the linked Image's fill
 * and colour. awake must have made the box before lateUpdate can do anything.
 */
#include "modes/derby/DerbyBar.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Widgets.h"

void DerbyBar::awake() {
    auto m = engine::Material::create("Unlit", {1, 1, 1, 1});
    material_ = m.get();
    fill_ =
        engine::MeshRenderer::addPrimitiveChild(&gameObject(), "Fill", engine::Primitive::Box, m,
                                                glm::vec3(0), glm::vec3(width, height, 0.02f));
    fill_->getComponent<engine::MeshRenderer>()->castShadows = false;
}

void DerbyBar::lateUpdate() {
    if (!image || !fill_) return;
    float f = image->fillAmount < 0 ? 0 : (image->fillAmount > 1 ? 1 : image->fillAmount);
    // Set before the early return, since the colour can change while the fill stays the same.
    material_->color = image->color;
    // shown_ starts at -1, outside the clamped range, so the first update is always applied.
    if (f == shown_) return;
    shown_ = f;
    fill_->setActive(f > 0.001f);
    fill_->transform().setLocalScale({width * f, height, 0.02f});
    // The box scales about its centre, so it is shifted left by half the lost width. At width 1.5
    // and fill 0.5 it is 0.75 wide, centred at -0.375, and its left end stays at -0.75.
    fill_->transform().setLocalPosition({-width * (1 - f) * 0.5f, 0, 0});
}
