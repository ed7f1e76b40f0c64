/*
 * Keeps a name label over a car by projecting the car's position into the overlay each frame.
 * create() builds a tag object that carries the logic and a child that carries the text;
 * lateUpdate() then places the tag, lets stackClear() lift it over its neighbours, and hides the
 * text if it still meets a reserved box. Tags under one parent cooperate through onScreen_ and
 * placedFrame_, so the order in which they run decides which name stays low and which moves up.
 */
#include "modes/arena/OpponentNameTag.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

OpponentNameTag::OpponentNameTag() {
    field("onScreen", &onScreen_);
}

// Returns null without a canvas. keepClearOf starts empty and is left to the caller to fill.
OpponentNameTag* OpponentNameTag::create(engine::GameObject* canvas, engine::GameObject* car,
                                         const std::string& name, int index) {
    if (!canvas) return nullptr;
    auto* root = engine::GameObject::create("NameTag " + std::to_string(index), canvas);
    // Both anchors sit on the parent's (0, 0) corner, so positions given later count in pixels
    // from there.
    root->addComponent<engine::RectTransform>()->anchor({0, 0}, {0, 0}).size({260, 40});
    auto* tag = root->addComponent<OpponentNameTag>();
    tag->target = car;
    auto* label = engine::GameObject::create("nameCar", root);
    label->addComponent<engine::RectTransform>()->stretch();
    tag->text = label->addComponent<engine::Text>();
    tag->text->text = name;
    tag->text->fontSize = 24;
    // Stays off until lateUpdate() has found a place for it.
    label->setActive(false);
    return tag;
}

// Each pass moves the tag above the first neighbour it covers, then starts again, because the new
// place may cover another one. After a fourth move it gives up without testing that last place.
bool OpponentNameTag::stackClear(engine::RectTransform& rt, glm::vec2 at) const {
    engine::GameObject* layer = gameObject().parent();
    if (!layer) return true;
    const long frame = engine::Time::frameCount();
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    // Only the tags already laid out this frame are in place; later ones move round this one.
    for (int row = 0; row < 4; ++row) {
        const engine::Rect mine = rt.worldRect();
        bool moved = false;
        for (const auto& c : layer->children()) {
            auto* other = c->getComponent<OpponentNameTag>();
            if (!other || other == this || !other->onScreen_ || other->placedFrame_ != frame)
                continue;
            auto* ort = c->getComponent<engine::RectTransform>();
            const engine::Rect theirs = ort ? ort->worldRect() : engine::Rect{};
            if (!ort || !overlap(mine, theirs)) continue;
            // Lifts the tag's lower edge to 2 above the other's top: with mine starting at 100 and
            // theirs ending at 130, it rises by 32.
            at.y += theirs.max.y - mine.min.y + 2.0f;
            rt.at(at);
            moved = true;
            break;
        }
        if (!moved) return true;
    }
    return false;
}

void OpponentNameTag::lateUpdate() {
    engine::GameObject* car = target.get();
    if (!car) {
        // Only a car that existed and is gone removes the tag; a target that was never set just
        // skips the frame.
        if (target.expired()) engine::GameObject::destroy(&gameObject());
        return;
    }
    auto* rt = gameObject().getComponent<engine::RectTransform>();
    engine::Camera* cam = engine::Camera::main();
    bool visible = false;
    if (rt && cam) {
        const glm::vec2 size = rt->parentRect().size();
        // A parent with no height yet would divide by zero, so 16:9 stands in.
        const float aspect = size.y > 0 ? size.x / size.y : 16.0f / 9.0f;
        const glm::vec3 v = cam->worldToViewportPoint(car->transform().position() + offset, aspect);
        // A point behind the camera can still project into the 0 to 1 range, hence the depth test.
        // The 0.1 margin lets a name slide past the edge before it disappears.
        visible = v.z > 0 && v.x > -0.1f && v.x < 1.1f && v.y > -0.1f && v.y < 1.1f;
        if (visible) {
            // On a 1920 by 1080 parent, a viewport point of (0.5, 0.6) gives (960, 676) with the
            // default raise of 28.
            glm::vec2 at{v.x * size.x, v.y * size.y + raise};
            rt->at(at);
            visible = stackClear(*rt, at);
        }
        if (visible) {
            // Measured again here because stacking may have moved the tag. Boxes that are gone or
            // inactive do not count.
            const engine::Rect mine = rt->worldRect();
            for (const auto& box : keepClearOf) {
                engine::GameObject* b = box.get();
                auto* brt = b && b->activeInHierarchy() ? b->getComponent<engine::RectTransform>()
                                                        : nullptr;
                if (!brt) continue;
                const engine::Rect r = brt->worldRect();
                if (mine.min.x < r.max.x && r.min.x < mine.max.x && mine.min.y < r.max.y &&
                    r.min.y < mine.max.y)
                    visible = false;
            }
        }
    }
    onScreen_ = visible;
    // Stamped only when the name is shown, so a hidden tag never pushes others upwards.
    if (visible) placedFrame_ = engine::Time::frameCount();
    if (text && text->gameObject().activeSelf() != visible) text->gameObject().setActive(visible);
}
