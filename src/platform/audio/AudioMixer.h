#pragma once
// The sample side of the sound: mixes the voices the game wants into interleaved stereo floats.
// The main thread tells it, once a frame, which sources play where (setVoices); the device's
// thread pulls samples (mix). It follows each source's own play position: a voice starts where
// its source says, and is pulled back when it drifts more than a little from it. Not
// thread-safe by itself: the device holds its lock around both calls.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {

// Decoded sound at the mixer's rate: interleaved stereo, or one channel that both sides play
// (the game's sounds are all mono; kept so, they take half the memory).
struct PcmClip {
    std::vector<float> samples;
    int channels = 2;
    int frames() const { return static_cast<int>(samples.size() / static_cast<size_t>(channels)); }
};

struct VoiceSpec {
    uintptr_t id = 0;  // stable per source
    std::shared_ptr<const PcmClip> pcm;
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    double position = 0;  // seconds into the clip, as the source reports it
};

class AudioMixer {
  public:
    explicit AudioMixer(int rate = 44100) : rate_(rate) {}
    int rate() const { return rate_; }

    // Drift beyond which a voice is moved back to its source's position.
    static constexpr double kResyncSeconds = 0.12;

    void setVoices(const std::vector<VoiceSpec>& voices);
    void addOneShot(std::shared_ptr<const PcmClip> pcm, float gain);
    void setPaused(bool p) { paused_ = p; }
    // Writes frames×2 floats (silence when paused or idle).
    void mix(float* out, int frames);

    int voiceCount() const { return static_cast<int>(voices_.size() + oneShots_.size()); }
    // Play position (frames) of a source's voice, -1 when it has none.
    double cursorOf(uintptr_t id) const;

  private:
    struct Voice {
        VoiceSpec sound;
        double cursor = 0;  // frames into the clip
        float gainNow = 0;
        bool ended = false;
    };
    int rate_;
    bool paused_ = false;
    std::map<uintptr_t, Voice> voices_;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
