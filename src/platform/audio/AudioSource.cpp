/*
 * Works out what a source is playing from clock arithmetic alone, without asking the sound device.
 * play(), pause() and setPitch() store time stamps, and time() and isPlaying() derive position and
 * end from them. The stamps are read from AudioListener::clock(), which stands still during a
 * listener pause, so the sources need no change then. Live sources register themselves in a shared
 * list that has no lock.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {
struct ListenerState {
    float volume = 1;
    float music = 1, effects = 1;
    bool paused = false;
    double pausedSince = 0;
    double pausedTotal = 0;
};
ListenerState& ls() {
    static ListenerState s;
    return s;
}
std::vector<AudioSource*>& sources() {
    static std::vector<AudioSource*> v;
    return v;
}
}  // namespace

float AudioListener::volume() {
    return ls().volume;
}
void AudioListener::setVolume(float v) {
    ls().volume = std::clamp(v, 0.0f, 1.0f);
}
void AudioListener::setGroupVolumes(float music, float effects) {
    ls().music = std::clamp(music, 0.0f, 1.0f);
    ls().effects = std::clamp(effects, 0.0f, 1.0f);
}
float AudioListener::musicVolume() {
    return ls().music;
}
float AudioListener::effectsVolume() {
    return ls().effects;
}
float AudioListener::groupVolume(const AudioClip* clip) {
    return clip && clip->name().starts_with("music") ? ls().music : ls().effects;
}
bool AudioListener::paused() {
    return ls().paused;
}
void AudioListener::setPaused(bool p) {
    auto& s = ls();
    // A repeated pause must not move pausedSince, or the paused time before it would count as
    // played.
    if (s.paused == p) return;
    if (p)
        s.pausedSince = Time::unscaledTime();
    else
        s.pausedTotal += Time::unscaledTime() - s.pausedSince;
    s.paused = p;
}
double AudioListener::clock() {
    auto& s = ls();
    // Paused at 10 and resumed at 15, the clock shows 10 during the pause and 15 at time 20.
    return (s.paused ? s.pausedSince : Time::unscaledTime()) - s.pausedTotal;
}

AudioSource::AudioSource() {
    sources().push_back(this);
    field("volume", &volume);
    field("mute", &mute);
    field("isPlaying", [this] { return Value(isPlaying()); });
}

AudioSource::~AudioSource() {
    std::erase(sources(), this);
}

const std::vector<AudioSource*>& AudioSource::all() {
    return sources();
}

void AudioSource::awake() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::play() {
    startedAt_ = AudioListener::clock();
    pausedAt_ = -1;
    playedBefore_ = 0;
}

void AudioSource::setPitch(float p) {
    p = std::max(0.01f, p);
    if (startedAt_ >= 0) {
        double now = pausedAt_ >= 0 ? pausedAt_ : AudioListener::clock();
        // Banks the part played at the old pitch: after 2 s at pitch 1, one second at pitch 2
        // gives 2 + 1 × 2 = 4, where rescaling the whole 3 s would give 6.
        playedBefore_ += (now - startedAt_) * std::max(0.01f, pitch);
        startedAt_ = now;
    }
    pitch = p;
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    // One-shots are fire and forget: they do not change what the source reports as playing.
    if (c && !mute) AudioDevice::playOneShot(c, volume * volumeScale);
}

void AudioSource::stop() {
    startedAt_ = -1;
    pausedAt_ = -1;
}

void AudioSource::pause() {
    if (isPlaying()) pausedAt_ = AudioListener::clock();
}

void AudioSource::unPause() {
    if (pausedAt_ < 0 || startedAt_ < 0) return;
    // Shifts the start by the length of the pause: started at 10, paused at 12 and resumed at 20,
    // it becomes 18, still 2 s in.
    startedAt_ += AudioListener::clock() - pausedAt_;
    pausedAt_ = -1;
}

float AudioSource::time() const {
    if (startedAt_ < 0) return 0;
    double now = pausedAt_ >= 0 ? pausedAt_ : AudioListener::clock();
    double t = playedBefore_ + (now - startedAt_) * std::max(0.01f, pitch);
    float len = clip ? clip->length() : 0;
    if (loop && len > 0) return static_cast<float>(std::fmod(t, len));
    return static_cast<float>(std::min<double>(t, len));
}

bool AudioSource::isPlaying() const {
    if (startedAt_ < 0 || pausedAt_ >= 0 || !clip) return false;
    if (loop) return true;
    double t = playedBefore_ + (AudioListener::clock() - startedAt_) * std::max(0.01f, pitch);
    // A finished clip is recognised by its time alone; startedAt_ stays set. The small margin lets
    // a time rounded to just short of the end count as finished.
    return t + 1e-6 < clip->length();
}

}  // namespace engine
