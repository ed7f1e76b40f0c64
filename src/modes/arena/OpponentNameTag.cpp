#include "modes/arena/OpponentNameTag.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

OpponentNameTag::OpponentNameTag() {
    field("onScreen", &onScreen_);
}

OpponentNameTag* OpponentNameTag::create(engine::GameObject* canvas, engine::GameObject* car,
                                         const std::string& name, int index) {
    if (!canvas) return nullptr;
    auto* root = engine::GameObject::create("NameTag " + std::to_string(index), canvas);
    root->addComponent<engine::RectTransform>()->anchor({0, 0}, {0, 0}).size({260, 40});
    auto* tag = root->addComponent<OpponentNameTag>();
    tag->target = car;
    auto* label = engine::GameObject::create("nameCar", root);
    label->addComponent<engine::RectTransform>()->stretch();
    tag->text = label->addComponent<engine::Text>();
    tag->text->text = name;
    tag->text->fontSize = 24;
    label->setActive(false);
    return tag;
}

void OpponentNameTag::lateUpdate() {
    engine::GameObject* car = target.get();
    if (!car) {
        if (target.expired()) engine::GameObject::destroy(&gameObject());
        return;
    }
    auto* rt = gameObject().getComponent<engine::RectTransform>();
    engine::Camera* cam = engine::Camera::main();
    bool visible = false;
    if (rt && cam) {
        const glm::vec2 size = rt->parentRect().size();
        const float aspect = size.y > 0 ? size.x / size.y : 16.0f / 9.0f;
        const glm::vec3 v = cam->worldToViewportPoint(car->transform().position() + offset, aspect);
        visible = v.z > 0 && v.x > -0.1f && v.x < 1.1f && v.y > -0.1f && v.y < 1.1f;
        if (visible) rt->at({v.x * size.x, v.y * size.y});
        if (visible) {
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
    if (text && text->gameObject().activeSelf() != visible) text->gameObject().setActive(visible);
}
