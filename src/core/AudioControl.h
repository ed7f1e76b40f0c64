#pragma once
// The global sound flag holder. It survives scene loads; its flag `enbaleSound` is shown and
// flipped by the buttongSoundControl buttons. The flag is not stored and no volume follows it:
// the game's sound setting is the stored "SoundControl".
#include <string>

#include "platform/engine/Component.h"

class AudioControl : public engine::Component {
    RAVELOCK_COMPONENT(AudioControl)
  public:
    // True when the app starts.
    static bool enbaleSound;

    // The live sound flag holder; null when none.
    static AudioControl* Instance();

    AudioControl();
    void awake() override;

    // Kept for the buttons and scenes that call them; they change nothing.
    void OpenSound(const std::string& name);
    void StopSound(const std::string& name);
    void StopAllSound();
};
