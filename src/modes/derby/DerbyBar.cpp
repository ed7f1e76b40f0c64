/*
 * Shows a UI image's fill as a thin box in the world and keeps the panel around it readable. Each
 * lateUpdate first rescales the parent panel and decides whether it may be seen, then copies the
 * image's colour and fill onto the box. Hiding switches renderers off instead of deactivating
 * objects, so this component goes on updating and can show the panel again.
 */
#include "modes/derby/DerbyBar.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace {

// The rectangle of the canvas a box is laid out on, in reference pixels.
engine::Rect canvasOf(engine::GameObject* box) {
    // The walk does not stop at the first hit: the last RectTransform found is the topmost one,
    // and that is taken as the canvas.
    engine::RectTransform* top = nullptr;
    for (engine::GameObject* g = box; g; g = g->parent())
        if (auto* rt = g->getComponent<engine::RectTransform>()) top = rt;
    if (top) return top->worldRect();
    return {{0, 0}, engine::RectTransform::referenceSize()};
}

}  // namespace

void DerbyBar::awake() {
    // Each bar has a material of its own, because lateUpdate writes the image's colour into it.
    auto m = engine::Material::create("Unlit", {1, 1, 1, 1});
    material_ = m.get();
    fill_ =
        engine::MeshRenderer::addPrimitiveChild(&gameObject(), "Fill", engine::Primitive::Box, m,
                                                glm::vec3(0), glm::vec3(width, height, 0.02f));
    fill_->getComponent<engine::MeshRenderer>()->castShadows = false;
}

void DerbyBar::setVisible(bool on) {
    // The renderers are gathered once, on the first call, inactive ones included; parts added to
    // the panel later are not switched.
    if (panelParts_.empty())
        if (engine::GameObject* panel = gameObject().parent())
            panelParts_ = panel->getComponentsInChildren<engine::MeshRenderer>(true);
    if (on == visible_) return;
    visible_ = on;
    for (engine::MeshRenderer* r : panelParts_) r->setEnabled(on);
}

void DerbyBar::keepScreenSize() {
    engine::GameObject* panel = gameObject().parent();
    engine::Camera* cam = engine::Camera::main();
    if (!panel || !cam) return;
    const glm::vec3 at = panel->transform().position();
    const float d = glm::length(at - cam->transform().position());
    // Scale grows with distance to cancel perspective: at 24 m with sizeAt 12 it is 2, at 6 m it
    // is 0.5. Below hideNearer it stops shrinking, so it does not reach 0.
    const float scale = std::max(d, hideNearer) / sizeAt;
    panel->transform().setLocalScale(glm::vec3(scale));
    bool visible = d >= hideNearer;
    if (visible && !keepClearOf.empty()) {
        const engine::Rect canvas = canvasOf(keepClearOf.front().get());
        const glm::vec2 size = canvas.max - canvas.min;
        const float aspect = size.y > 0 ? size.x / size.y : 16.0f / 9.0f;
        const glm::vec3 v = cam->worldToViewportPoint(at, aspect);
        // A point behind the camera has no place on the canvas, and z = 0 would divide by zero
        // below.
        if (v.z <= 0) {
            visible = false;
        } else {
            // Its half extent on the canvas: the visible height at its distance is 2 z tan(fov/2).
            const float perMetre =
                size.y / (2.0f * v.z * std::tan(glm::radians(cam->fieldOfView) * 0.5f));
            const glm::vec2 half = panelSize * scale * 0.5f * perMetre;
            const glm::vec2 c = canvas.min + glm::vec2(v.x, v.y) * size;
            for (const auto& box : keepClearOf) {
                engine::GameObject* b = box.get();
                auto* brt = b && b->activeInHierarchy() ? b->getComponent<engine::RectTransform>()
                                                        : nullptr;
                if (!brt) continue;
                const engine::Rect r = brt->worldRect();
                // Two rectangles overlap when they do so on both axes; merely touching edges do
                // not hide the panel.
                if (c.x - half.x < r.max.x && r.min.x < c.x + half.x && c.y - half.y < r.max.y &&
                    r.min.y < c.y + half.y)
                    visible = false;
            }
        }
    }
    setVisible(visible);
}

void DerbyBar::lateUpdate() {
    keepScreenSize();
    if (!image || !fill_) return;
    float f = image->fillAmount < 0 ? 0 : (image->fillAmount > 1 ? 1 : image->fillAmount);
    material_->color = image->color;
    // shown_ starts at -1, outside the clamped range, so the first frame writes the box even for
    // an empty bar.
    if (f == shown_) return;
    shown_ = f;
    fill_->setActive(f > 0.001f);
    fill_->transform().setLocalScale({width * f, height, 0.02f});
    // The box is scaled about its centre, so it is moved left by half of what it lost: at width
    // 1.5 and fill 0.4 it is 0.6 wide, centred at -0.45, and its left end stays at -0.75.
    fill_->transform().setLocalPosition({-width * (1 - f) * 0.5f, 0, 0});
}
