#include "modes/race/FinishLine.h"

#include "modes/race/LevelDataRaceModeScript.h"
#include "modes/race/RaceModeIGM.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

FinishLine::FinishLine() {
    field("position", &position);
}

void FinishLine::start() {
    GameMAnager = RaceModeIGM::instance();
}

bool FinishLine::hasRacedCourse(const engine::GameObject& car) const {
    if (!GameMAnager) return false;
    const LevelDataRaceModeScript* rec = GameMAnager->currentRecord();
    // A record without a race order cannot tell: count the crossing as the line always did.
    if (!rec || rec->line.empty()) return true;
    int index = -1;
    if (&car == GameMAnager->Player) index = 0;
    for (size_t i = 0; index < 0 && i < GameMAnager->AICar.size(); ++i)
        if (GameMAnager->AICar[i] == &car) index = static_cast<int>(i) + 1;
    if (index < 0) return false;  // not a car of this race
    return GameMAnager->progressOf(index) >= rec->finishDistance - kReachSlack;
}

void FinishLine::onTriggerEnter(engine::Collider& other) {
    // The car is the body the entering collider belongs to (a car's parts carry no tag).
    engine::Rigidbody* body = other.attachedRigidbody();
    engine::GameObject& car = body ? body->gameObject() : other.gameObject();
    if (!GameMAnager) GameMAnager = RaceModeIGM::instance();
    if (!GameMAnager) return;
    bool player = car.compareTag("Player");
    if (!player && !car.compareTag("opponent")) return;
    if (!hasRacedCourse(car)) return;
    if (player) {
        GameMAnager->CheckPosition(position, 0, &car);
    } else {
        GameMAnager->CheckPosition(position, 1, &car);
        ++position;
    }
}
