/*
 * Counts down in update() and hands over to Next(), which checks the scene name and logs a failed
 * load instead of throwing.
 */
#include "services/startup/LoadingScenesControll.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

LoadingScenesControll::LoadingScenesControll() {
    operation("Next", [this] { Next(); });
    field("NextScenes", &NextScenes);
    field("countTime", &countTime);
}

// Restarts the full delay on each enabling, overwriting whatever countTime held before.
void LoadingScenesControll::onEnable() {
    countTime = kDelaySeconds;
}

void LoadingScenesControll::update() {
    countTime -= engine::Time::unscaledDeltaTime();
    if (countTime > 0) return;
    // Rearmed before Next() so that a failed load is not tried, and logged, again on every
    // following frame.
    countTime = kRearmSeconds;
    Next();
}

void LoadingScenesControll::Next() {
    if (NextScenes.empty()) {
        engine::logError("scene", "{}: the loader has no scene to load (NextScenes is empty)",
                         gameObject().name());
        return;
    }
    if (!engine::SceneManager::loadScene(NextScenes))
        engine::logError("scene", "{}: no scene named \"{}\" to load", gameObject().name(),
                         NextScenes);
}
