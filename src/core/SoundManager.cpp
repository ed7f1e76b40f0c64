/*
 * Plays coin sounds through one source and starts it only when idle, so calls that arrive during a
 * sound are dropped, not queued. createIn() builds the object, its source and this component, and
 * instance() finds the live player.
 */
#include "core/SoundManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

SoundManager::SoundManager() {
    operation("CallSourceCoin", [this] { CallSourceCoin(); });
    field("coinPlaying", [this] { return engine::Value{sourceCoin && sourceCoin->isPlaying()}; });
}

SoundManager* SoundManager::instance() {
    return engine::Instance<SoundManager>::get();
}

void SoundManager::awake() {
    // The result is not used, unlike in GameManager: a refused copy stays in its scene and does
    // not remove itself.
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

SoundManager* SoundManager::createIn(engine::Scene& scene) {
    engine::GameObject* g = scene.createObject("SoundManager");
    auto* coin = g->addComponent<engine::AudioSource>();
    coin->clip = engine::AudioClip::load("coin");
    auto* sound = g->addComponent<SoundManager>();
    sound->sourceCoin.reset(coin);
    return sound;
}
