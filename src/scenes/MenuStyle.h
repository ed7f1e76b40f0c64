#pragma once
// The menu scene's look, shared by its builders: panel and item tints, the rounded card, the
// round icon button, a button that opens a panel, and the popup motion.
#include <glm/glm.hpp>
#include <string>

#include "menu/garage/MainMenuManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Widgets.h"
#include "ui/AnimationPopup.h"
#include "ui/WidgetKit.h"

namespace menu::style {

using engine::GameObject;

inline constexpr glm::vec4 kPanelTint{0.13f, 0.17f, 0.29f, 0.92f};
inline constexpr glm::vec4 kItemTint{0.22f, 0.28f, 0.45f, 1.0f};
inline constexpr glm::vec4 kHighlight{1.0f, 0.82f, 0.2f, 1.0f};
inline constexpr glm::vec4 kLockedShade{0.04f, 0.05f, 0.09f, 0.86f};

inline glm::vec4 rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

// A rounded card (the 9-sliced panel sprite) as a plain element: presses on it stop there.
inline engine::Image* card(GameObject* parent, std::string name, glm::vec2 size, glm::vec2 at,
                           glm::vec4 color = kPanelTint) {
    GameObject* g = ui::element(parent, std::move(name), size, at);
    auto* img = g->addComponent<engine::Image>();
    img->sprite = "sprites/panel";
    img->sliced = true;
    img->color = color;
    return img;
}

// A round icon button (back, arrows) bound to `op` on `target`.
inline engine::Button* roundButton(GameObject* parent, std::string name, std::string sprite,
                                   glm::vec2 at, engine::Component* target, float size = 100.0f) {
    engine::Button* b =
        ui::button(parent, std::move(name), "", std::move(sprite), {size, size}, at, target);
    auto* img = b->gameObject().getComponent<engine::Image>();
    img->sliced = false;
    img->preserveAspect = true;
    return b;
}

inline void bindPanel(engine::Button* b, MainMenuManager& menu, const char* op, GameObject* panel) {
    if (b && panel) b->bind(&menu, op, engine::Value(panel));
}

inline GameObject* withAnimation(GameObject* popup) {
    auto* anim = popup->addComponent<AnimationPopup>();
    anim->content = ui::contentOf(popup);
    anim->timeHint = 0.2f;
    return popup;
}

}  // namespace menu::style
