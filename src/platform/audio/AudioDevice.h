#pragma once
// The sound card: an SDL audio device (44.1 kHz stereo floats) fed by an AudioMixer. Once a
// frame, sync() hands it every playing AudioSource of an active object at its volume ×
// AudioListener::volume(), its pitch and its own play position; everything is silent while the
// listener is paused. Clips are decoded from AudioClip::path() on first play.
//
// Headless runs never open it. With no sound card (SDL_AUDIODRIVER=dummy is fine, a failed open
// is not) the game runs on silently after one log line.
#include <memory>

namespace engine {

class AudioClip;
struct PcmClip;

class AudioDevice {
  public:
    static bool open();
    // Opens it on a thread of its own: a sound system can take 0.1 s to answer (or to fail),
    // which a window's first picture need not wait for. Until it is open the frame feeds it
    // nothing (the sources keep their own play positions, so they are heard from where they
    // are); open() and close() wait for that thread.
    static void openInBackground();
    static void close();
    static bool isOpen();
    // Main thread, once a frame (the window installs it in the Render phase).
    static void sync();
    // A fire-and-forget effect at that volume (× the listener's).
    static void playOneShot(const std::shared_ptr<AudioClip>& clip, float volume = 1.0f);
    // The decoded samples of a clip at the device rate (cached; null when unreadable).
    static std::shared_ptr<const PcmClip> decode(const AudioClip& clip, int rate = 44100);
};

}  // namespace engine
