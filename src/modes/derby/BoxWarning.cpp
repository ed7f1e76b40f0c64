/*
 * Scrolls the box's texture offset from 0 towards 1 over and over and, once CallStart is invoked,
 * tweens the box's width and depth to zero. awake has to run first, because it records the scale
 * that CallStart keeps for the height and the material that update scrolls.
 */
#include "modes/derby/BoxWarning.h"

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"

BoxWarning::BoxWarning() {
    operation("CallStart", [this] { CallStart(); });
    field("currentOffset", &currentOffset);
}

void BoxWarning::awake() {
    m_transform = &transform();
    scaleStart = transform().localScale();
    if (auto* r = gameObject().getComponentInChildren<engine::MeshRenderer>(true)) {
        // Its own material instance: scrolling it must not scroll every box that shares it.
        if (r->material) r->material = r->material->clone();
        m_material = r->material.get();
    }
}

void BoxWarning::update() {
    currentOffset += engine::Time::deltaTime();
    // The wrap restarts at 0 and drops the remainder, so 0.99 plus a 0.02 s frame gives 0, not
    // 0.01.
    if (currentOffset >= 1) currentOffset = 0;
    if (m_material) m_material->setTextureOffset("_MainTex", {1.6f, currentOffset});
}

void BoxWarning::CallStart() {
    engine::GameObject* self = &gameObject();
    engine::tween::scale(self, {0, scaleStart.y, 0}, static_cast<float>(GameManager::TimeWarning))
        .onComplete([self] { self->setActive(false); });
}
