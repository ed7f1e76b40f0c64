#include "core/SoundManager.h"

#include "platform/engine/Instance.h"
#include "platform/engine/Log.h"

SoundManager::SoundManager() {
    operation("CallSourceCoin", [this] { CallSourceCoin(); });
    field("coinPlaying", [this] { return engine::Value{sourceCoin && sourceCoin->isPlaying()}; });
}

SoundManager* SoundManager::instance() {
    return engine::Instance<SoundManager>::get();
}

void SoundManager::awake() {
    engine::Instance<SoundManager>::offer(this);
}

void SoundManager::CallSourceCoin() {
    engine::AudioSource* source = sourceCoin.get();
    if (!source) {
        engine::logDebug("sound", "{}: no coin source", name());
        return;
    }
    if (!source->isPlaying()) source->play();
}
