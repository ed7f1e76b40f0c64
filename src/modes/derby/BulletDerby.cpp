/*
 * Moves a pickup between the positions of parentCoin's children. start collects them and picks
 * one; Hint switches off the collider, mesh and listed children and starts Reset, which waits,
 * moves the object and switches them on again. available_ stays false from Hint until Reset ends,
 * so another Hint in that time does nothing.
 */
#include "modes/derby/BulletDerby.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

BulletDerby::BulletDerby() {
    operation("Hint", [this] { Hint(); });
    field("available", [this] { return engine::Value(available_); });
}

void BulletDerby::start() {
    CallStart();
}

void BulletDerby::moveToRandomPlace() {
    if (listPos.empty()) return;
    // The current place is not excluded from the draw, so the pickup can come back where it was.
    engine::Transform* t =
        listPos[static_cast<size_t>(engine::Random::range(0, static_cast<int>(listPos.size())))];
    transform().setPosition(t->position());
}

void BulletDerby::CallStart() {
    if (!box) box = gameObject().getComponent<engine::BoxCollider>();
    if (!mesh) mesh = gameObject().getComponent<engine::MeshRenderer>();
    listPos.clear();
    if (parentCoin)
        for (auto& ch : parentCoin->gameObject().children()) listPos.push_back(&ch->transform());
    if (listPos.empty())
        engine::logError("derby", "{}: no place to stand; it stays where it is",
                         gameObject().name());
    moveToRandomPlace();
}

void BulletDerby::Hint() {
    if (!available_) return;
    available_ = false;
    if (box) box->setEnabled(false);
    if (mesh) mesh->setEnabled(false);
    for (auto* c : listChild)
        if (c) c->setActive(false);
    startRoutine("Reset", Reset());
}

engine::Routine BulletDerby::Reset() {
    co_await engine::wait(kReturnSeconds);
    // Moves while everything is still off, so the pickup cannot be seen or touched at its old
    // place on return.
    moveToRandomPlace();
    if (box) box->setEnabled(true);
    if (mesh) mesh->setEnabled(true);
    for (auto* c : listChild)
        if (c) c->setActive(true);
    available_ = true;
}
