#pragma once
// The coin-sound player of a scene with coins. Every coin pickup and every arriving reward coin
// calls CallSourceCoin; a burst of pickups plays one coin sound, not a stack of them.
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Scene;
}

class SoundManager : public engine::Component {
    RAVELOCK_COMPONENT(SoundManager)
  public:
    // The live coin-sound player of the loaded scenes; null when none.
    static SoundManager* instance();

    // The source with the coin clip (scene data).
    engine::Ref<engine::AudioSource> sourceCoin;

    SoundManager();
    void awake() override;

    // Builds a scene's coin-sound player: an object "SoundManager" with the coin clip.
    static SoundManager* createIn(engine::Scene& scene);

    // Plays the coin sound unless it is already playing (a running sound is not restarted).
    void CallSourceCoin();
};
