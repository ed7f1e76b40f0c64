/*
 * Two timed steps keep scheduling each other: rung plays the idle clip and books callrung, which
 * plays the shake and books rung. With a drawn pause of 1.2 s, one round lasts 1.7 s.
 */
#include "services/promotion/itemMoreGame.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Widgets.h"
#include "services/ServiceRandom.h"

itemMoreGame::itemMoreGame() {
    operation("rung", [this] { rung(); });
    operation("callrung", [this] { callrung(); });
}

void itemMoreGame::start() {
    if (!_ani) _ani = gameObject().getComponent<engine::Animator>();
    rung();
}

void itemMoreGame::rung() {
    if (_ani) _ani->play("idle");
    invoke("callrung", ServiceRandom::range(0.8f, 2.0f), [this] { callrung(); });
}

void itemMoreGame::callrung() {
    if (_ani) _ani->play("rung");
    // Stands in for the event at the end of the shake clip.
    invoke("rung", kShakeSeconds, [this] { rung(); });
}
