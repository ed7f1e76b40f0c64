/*
 * Places its object at the target's position minus `distance` on each update, so a distance of (0,
 * -2, 0) holds it 2 above.
 */
#include "modes/common/FollowTarget.h"

#include "platform/engine/GameObject.h"

void FollowTarget::update() {
    if (engine::GameObject* t = target.get()) {
        transform().setPosition(t->transform().position() - distance);
    } else if (target.expired()) {
        engine::GameObject::destroy(&gameObject());
        return;
    }
    // Turned after the move, so the facing fits the new position.
    if (auto* l = lookat.get()) transform().lookAt(l->transform().position());
}
