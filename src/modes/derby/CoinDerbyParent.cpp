/*
 * Spreads coins over markers and keeps listCoin, parallel to listPos, as the record of which coin
 * holds which marker. CallStart fills both lists before any coin is placed; ResetCoin then clears
 * a coin's slot and hides it, and CallReset later draws a free slot and shows it again.
 */
#include "modes/derby/CoinDerbyParent.h"

#include "modes/derby/CoinDerby.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

CoinDerbyParent::CoinDerbyParent() {
    operation("CallStart", [this] { CallStart(); });
    field("occupied", [this] { return engine::Value(occupied()); });
}

void CoinDerbyParent::start() {
    CallStart();
}

int CoinDerbyParent::occupied() const {
    int n = 0;
    for (auto* c : listCoin) n += c ? 1 : 0;
    return n;
}

int CoinDerbyParent::freeMarker() const {
    int n = static_cast<int>(listCoin.size());
    int freeCount = n - occupied();
    // At least one null slot must exist here, or the loop below would never end.
    if (freeCount <= 0) return -1;
    // Drawing again while occupied, as a player would see it, but bounded.
    for (;;) {
        int i = engine::Random::range(0, n);
        if (!listCoin[static_cast<size_t>(i)]) return i;
    }
}

void CoinDerbyParent::place(engine::GameObject* obj, int index) {
    listCoin[static_cast<size_t>(index)] = obj;
    obj->transform().setPosition(listPos[static_cast<size_t>(index)]->position());
    if (auto* c = obj->getComponent<CoinDerby>()) {
        c->number = index;
        c->parentCoin = &gameObject();
    }
}

void CoinDerbyParent::CallStart() {
    listPos.clear();
    for (auto& ch : gameObject().children()) listPos.push_back(&ch->transform());
    listCoin.assign(listPos.size(), nullptr);
    if (coin.size() > listPos.size())
        engine::logError("derby", "{}: {} coins on {} markers; the extra coins stay hidden",
                         gameObject().name(), coin.size(), listPos.size());
    for (engine::GameObject* c : coin) {
        if (!c) continue;
        int i = freeMarker();
        if (i < 0) {
            c->setActive(false);
            continue;
        }
        place(c, i);
    }
}

void CoinDerbyParent::ResetCoin(engine::GameObject* obj) {
    if (!obj) return;
    obj->setActive(false);
    // The slot is cleared only if it still holds this very coin, so a stale number cannot free a
    // marker that another coin occupies.
    if (auto* c = obj->getComponent<CoinDerby>())
        if (c->number >= 0 && c->number < static_cast<int>(listCoin.size()) &&
            listCoin[static_cast<size_t>(c->number)] == obj)
            listCoin[static_cast<size_t>(c->number)] = nullptr;
    // The counter gives each return its own routine name, so several coins can wait at once.
    startRoutine("CallReset" + std::to_string(returns_++), CallReset(obj));
}

engine::Routine CoinDerbyParent::CallReset(engine::GameObject* obj) {
    engine::Ref<engine::GameObject> ref(obj);
    co_await engine::wait(kReturnSeconds);
    if (!ref) co_return;
    // The marker is drawn after the wait, so coins that returned in the meantime count as
    // occupying theirs.
    int i = freeMarker();
    if (i < 0) co_return;
    place(ref.get(), i);
    ref->setActive(true);
}
