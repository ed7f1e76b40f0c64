/*
 * Adds speed to offset on every update, so speed counts per frame, not per second; without an
 * image only offset moves.
 */
#include "services/startup/FireLoading.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Widgets.h"

FireLoading::FireLoading() {
    field("speed", &speed);
    field("offset", &offset);
}

void FireLoading::start() {
    materialFire = gameObject().getComponent<engine::Image>();
}

void FireLoading::update() {
    offset = offset + speed;
    if (offset == 1.0f) offset = 0.0f;
    if (materialFire) materialFire->uvOffsetX = offset;
}
