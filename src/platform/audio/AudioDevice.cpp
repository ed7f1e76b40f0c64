/*
 * Opens the sound output through SDL, decodes clips into float samples and, once a frame, tells
 * the mixer what to play. The frame side checks the shared ready flag before it touches device or
 * mixer. SDL calls the mixer from its own audio thread, so sync() and playOneShot() decode first
 * and then hold the device lock just while they change the mixer. The thread handle and the decode
 * cache have no lock, so these functions belong on one thread.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/FileLimits.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

struct State {
    SDL_AudioDeviceID dev = 0;
    int rate = 44100;
    std::unique_ptr<AudioMixer> mixer;
    // Remembers an attempt, failed or not, so that a machine without sound is asked once and
    // logged once until close() clears it.
    bool tried = false;
    // Set once dev and mixer are whole: the frame reads it while openInBackground's thread may
    // still be opening them.
    std::atomic<bool> ready{false};
    // Stays joinable after its work is done, until open() or close() joins it. Destroying a
    // joinable std::thread ends the program, so one of them has to run before exit.
    std::thread opener;
};
State& st() {
    static State s;
    return s;
}

void SDLCALL callback(void* user, Uint8* stream, int len) {
    auto* mixer = static_cast<AudioMixer*>(user);
    // len counts bytes and a stereo float frame takes 8 of them, so 8192 bytes are 1024 frames.
    mixer->mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

}  // namespace

std::shared_ptr<const PcmClip> AudioDevice::decode(const AudioClip& clip, int rate) {
    static std::map<std::string, std::shared_ptr<const PcmClip>> cache;
    const std::string key = clip.path() + "@" + std::to_string(rate);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const PcmClip> out;
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // A clip without a path was reported when it was loaded; it plays as silence.
    std::string why;
    auto bytes = clip.path().empty() ? std::nullopt
                                     : FileLimits::read(clip.path(), FileLimits::kSoundBytes, why);
    if (!bytes) {
        if (!clip.path().empty())
            logWarn("audio", "sound {} not decoded ({}: {})", clip.name(), clip.path(), why);
    } else if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())),
                               1, &wav, &buf, &len)) {
        logWarn("audio", "sound {} not decoded ({}): {}", clip.name(), clip.path(), SDL_GetError());
    } else {
        bytes.reset();  // SDL has its own copy of the samples
        // Kept with the file's channels (one or two): a mono sound made stereo takes twice the
        // memory for the same samples.
        const int channels = wav.channels == 1 ? 1 : 2;
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS,
                              static_cast<Uint8>(channels), rate) < 0) {
            logWarn("audio", "sound {} has a format we cannot convert: {}", clip.name(),
                    SDL_GetError());
        } else {
            // Converted in place in the clip's own samples, then cut to the converted length:
            // no second copy of a long sound is made.
            auto pcm = std::make_shared<PcmClip>();
            pcm->channels = channels;
            // SDL converts inside the buffer, which can grow by len_mult on the way, so the room
            // is sized for that and rounded up to whole floats: 10 bytes need (10 + 3) / 4 = 3
            // floats.
            const size_t room = static_cast<size_t>(len) * std::max(1, cvt.len_mult);
            pcm->samples.resize((room + sizeof(float) - 1) / sizeof(float));
            std::memcpy(pcm->samples.data(), buf, len);
            SDL_FreeWAV(buf);
            buf = nullptr;
            cvt.buf = reinterpret_cast<Uint8*>(pcm->samples.data());
            cvt.len = static_cast<int>(len);
            if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
                const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
                pcm->samples.resize(static_cast<size_t>(bytes) / sizeof(float));
                pcm->samples.shrink_to_fit();
                out = pcm;
            }
        }
        if (buf) SDL_FreeWAV(buf);
    }
    // A failure is stored too, as null, so a broken file is read and logged once rather than on
    // each frame its source plays.
    cache[key] = out;
    return out;
}

namespace {

// One try at the device, on whichever thread asks.
bool openDevice() {
    State& s = st();
    if (s.dev) return true;
    if (s.tried) return false;
    s.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarn("audio", "no sound: the audio system does not start ({})", SDL_GetError());
        return false;
    }
    // Made before the device because the callback gets a raw pointer to it and may run as soon as
    // the device is unpaused.
    s.mixer = std::make_unique<AudioMixer>(44100);
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = callback;
    want.userdata = s.mixer.get();
    // The last 0 allows no change to the format asked for: SDL converts for the hardware itself,
    // so the mixer can count on 44100 Hz stereo floats.
    s.dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!s.dev) {
        logWarn("audio", "no sound: no audio device opens ({}); playing on silently",
                SDL_GetError());
        s.mixer.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    logInfo("audio", "sound on {} ({} Hz)", SDL_GetCurrentAudioDriver(), have.freq);
    SDL_PauseAudioDevice(s.dev, 0);
    // Set last: a thread that reads true here also sees the finished dev and mixer.
    s.ready = true;
    return true;
}

}  // namespace

bool AudioDevice::open() {
    State& s = st();
    if (s.opener.joinable()) s.opener.join();
    return openDevice();
}

void AudioDevice::openInBackground() {
    State& s = st();
    // joinable() is tested first, so tried is not read while the opener may be writing it.
    if (s.opener.joinable() || s.ready || s.tried) return;
    s.opener = std::thread([] {
        openDevice();
        SDL_TLSCleanup();  // SDL keeps per-thread data (its error text) for a thread it did not
                           // start
    });
}

void AudioDevice::close() {
    State& s = st();
    if (s.opener.joinable()) s.opener.join();
    s.ready = false;
    if (s.dev) {
        // Closing the device ends the callback, so the mixer it points to may be freed only
        // afterwards.
        SDL_CloseAudioDevice(s.dev);
        s.dev = 0;
        s.mixer.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.tried = false;
}

bool AudioDevice::isOpen() {
    return st().ready;
}

void AudioDevice::sync() {
    State& s = st();
    if (!s.ready) return;
    std::vector<VoiceSpec> voices;
    float master = AudioListener::volume();
    for (AudioSource* src : AudioSource::all()) {
        // A source left out here loses its voice in setVoices(). A muted one keeps its own clock
        // running, so it comes back at the position it has reached by then.
        if (!src->clip || src->mute || !src->isActiveAndEnabled() || !src->isPlaying()) continue;
        VoiceSpec v;
        v.id = reinterpret_cast<uintptr_t>(src);
        v.pcm = decode(*src->clip, s.mixer->rate());
        if (!v.pcm) continue;
        v.gain = std::clamp(src->volume, 0.0f, 1.0f) * master *
                 AudioListener::groupVolume(src->clip.get());
        v.pitch = src->pitch;
        v.loop = src->loop;
        v.position = src->time();
        voices.push_back(std::move(v));
    }
    SDL_LockAudioDevice(s.dev);
    s.mixer->setPaused(AudioListener::paused());
    s.mixer->setVoices(voices);
    SDL_UnlockAudioDevice(s.dev);
}

void AudioDevice::playOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
    State& s = st();
    if (!s.ready || !clip || AudioListener::paused()) return;
    auto pcm = decode(*clip, s.mixer->rate());
    if (!pcm) return;
    SDL_LockAudioDevice(s.dev);
    // The gain is fixed at the start; later volume changes do not reach a running one-shot.
    s.mixer->addOneShot(pcm, std::clamp(volume, 0.0f, 1.0f) * AudioListener::volume() *
                                 AudioListener::groupVolume(clip.get()));
    SDL_UnlockAudioDevice(s.dev);
}

}  // namespace engine
