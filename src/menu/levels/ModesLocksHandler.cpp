/*
 * Reads two stored numbers and switches the mode chooser's overlays and try-out buttons to match.
 * It keeps no progress of its own, so it can run again after any unlock.
 */
#include "menu/levels/ModesLocksHandler.h"

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/store/SettingsStore.h"

ModesLocksHandler::ModesLocksHandler() {
    operation("checkModesLocks", [this] { checkModesLocks(); });
}

ModesLocksHandler* ModesLocksHandler::instance() {
    return engine::Instance<ModesLocksHandler>::get();
}

void ModesLocksHandler::awake() {
    engine::Instance<ModesLocksHandler>::offer(this);
}

void ModesLocksHandler::start() {
    checkModesLocks();
}

void ModesLocksHandler::checkModesLocks() {
    auto& store = engine::SettingsStore::global();
    const int open = store.getInt(GameManager::ModeLocks, 0);
    for (size_t i = 0; i < modeLocks.size(); ++i)
        if (modeLocks[i]) modeLocks[i]->setActive(static_cast<int>(i) > open);
    const bool played = store.getInt(GameManager::HighLevelStunt, 0) >= 2;
    for (size_t i = 0; i < btnTrial.size(); ++i) {
        if (!btnTrial[i]) continue;
        // Index 0 is left out because stunts need no try-out. With the stored lock value 1 and
        // stunt level 2 open, button 1 hides and button 2 shows.
        const bool locked = i >= 1 && static_cast<int>(i) > open;
        btnTrial[i]->setActive(played && locked);
    }
}
