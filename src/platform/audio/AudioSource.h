#pragma once
// A sound emitter. Playback position is kept in real (unscaled) engine time, so "is playing"
// holds headless too; the audio device, when there is one, only makes the sound. Pausing the
// listener (app in background) holds every position.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace engine {

class AudioSource : public Component {
    RAVELOCK_COMPONENT(AudioSource)
  public:
    AudioSource();

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void play();
    // Changes the pitch of a playing sound without a jump in its position (an engine's tone
    // that follows the revs): the part played so far keeps its length.
    void setPitch(float p);
    void playOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1.0f);
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

    void awake() override;
    void onDisable() override;

    // Every live source, for the mixer.
    static const std::vector<AudioSource*>& all();
    ~AudioSource() override;

  private:
    double startedAt_ = -1;  // real time the clip started (adjusted on unpause); <0 = stopped
    double pausedAt_ = -1;
    double playedBefore_ = 0;  // clip seconds played at earlier pitches, before startedAt_
};

// The listener: master volume and the global pause.
class AudioListener : public Component {
    RAVELOCK_COMPONENT(AudioListener)
  public:
    static float volume();
    static void setVolume(float v);
    // The player's music and effects volumes (0 … 1), on top of the master volume: a clip whose
    // name begins with "music" is music, every other sound an effect.
    static void setGroupVolumes(float music, float effects);
    static float musicVolume();
    static float effectsVolume();
    // The group volume a clip plays at.
    static float groupVolume(const AudioClip* clip);
    static bool paused();
    static void setPaused(bool p);
    // Real time as audio sees it: stands still while the listener is paused.
    static double clock();
};

}  // namespace engine
