/*
 * Holds one process-wide sound flag and offers it, with three operations, to code that looks
 * members up by name. The flag is static, so it can be read and flipped even when no component is
 * alive.
 */
#include "core/AudioControl.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/engine/SceneManager.h"

bool AudioControl::enbaleSound = true;

AudioControl::AudioControl() {
    operation("OpenSound", [this](const std::string& n) { OpenSound(n); });
    operation("StopSound", [this](const std::string& n) { StopSound(n); });
    operation("StopAllSound", [this] { StopAllSound(); });
    // A getter, so a lookup by name reads the flag's current value each time.
    field("enbaleSound", [] { return engine::Value{enbaleSound}; });
}

AudioControl* AudioControl::Instance() {
    return engine::Instance<AudioControl>::get();
}

void AudioControl::awake() {
    engine::Instance<AudioControl>::offer(this);
    engine::SceneManager::dontDestroyOnLoad(&gameObject());
}

void AudioControl::OpenSound(const std::string&) {}
void AudioControl::StopSound(const std::string&) {}
void AudioControl::StopAllSound() {}
