/*
 * Mixes voices into a stereo buffer by stepping a fractional cursor through each clip's samples.
 * setVoices() rebuilds the set of source voices from the game's list but carries cursor and gain
 * over for those that go on, and mix() advances both. One-shots have no source to follow, so they
 * run on their own until their samples end.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

void AudioMixer::setVoices(const std::vector<VoiceSpec>& specs) {
    std::map<uintptr_t, Voice> next;
    for (const VoiceSpec& s : specs) {
        // render() takes the cursor modulo the frame count, so empty clips must stay out.
        if (!s.pcm || s.pcm->frames() == 0) continue;
        Voice v;
        auto it = voices_.find(s.id);
        double want = s.position * rate_;
        if (it != voices_.end() && it->second.sound.pcm == s.pcm) {
            v = it->second;
            double drift = std::abs(v.cursor - want);
            // Across the loop seam the short way counts: in a clip of 1000 frames, cursor 990 and
            // want 10 are 20 apart, not 980.
            if (s.loop) drift = std::min(drift, s.pcm->frames() - drift);
            // At 44100 Hz the limit is 5292 frames. Smaller drift is left alone, since moving the
            // cursor makes a jump in the sound.
            if (drift > kResyncSeconds * rate_ || v.ended) v.cursor = want, v.ended = false;
        } else {
            v.cursor = want;
            v.gainNow = s.gain;
        }
        v.sound = s;
        next.emplace(s.id, v);
    }
    voices_ = std::move(next);
}

void AudioMixer::addOneShot(std::shared_ptr<const PcmClip> pcm, float gain) {
    if (!pcm || pcm->frames() == 0 || oneShots_.size() >= 32) return;
    Voice v;
    v.sound.pcm = std::move(pcm);
    v.sound.gain = gain;
    v.gainNow = gain;
    oneShots_.push_back(std::move(v));
}

namespace {
// Adds one voice into out; false once a non-looping voice has run out.
bool render(float* out, int frames, double& cursor, float& gainNow, const VoiceSpec& s) {
    const PcmClip& p = *s.pcm;
    const int n = p.frames();
    const float* src = p.samples.data();
    // A mono clip's one sample feeds both sides.
    const int ch = p.channels == 1 ? 1 : 2, right = ch - 1;
    double step = std::clamp(static_cast<double>(s.pitch), 0.05, 4.0);
    float g0 = gainNow, g1 = s.gain;
    for (int i = 0; i < frames; ++i) {
        if (cursor >= n) {
            if (!s.loop) return false;
            // Keeps the overshoot, so a loop stays in step: 1000.5 in 1000 frames becomes 0.5.
            cursor = std::fmod(cursor, static_cast<double>(n));
        }
        int a = static_cast<int>(cursor);
        int b = a + 1 < n ? a + 1 : (s.loop ? 0 : a);
        float f = static_cast<float>(cursor - a);
        // The gain slides from the last buffer's value to the new one, as a sudden step would
        // click.
        float g = g0 + (g1 - g0) * (static_cast<float>(i) / static_cast<float>(frames));
        const float* sa = src + static_cast<ptrdiff_t>(ch) * a;
        const float* sb = src + static_cast<ptrdiff_t>(ch) * b;
        out[2 * i] += g * (sa[0] + (sb[0] - sa[0]) * f);
        out[2 * i + 1] += g * (sa[right] + (sb[right] - sa[right]) * f);
        cursor += step;
    }
    gainNow = g1;
    return true;
}
}  // namespace

void AudioMixer::mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    if (paused_) return;
    for (auto& [id, v] : voices_)
        if (!v.ended && !render(out, frames, v.cursor, v.gainNow, v.sound)) v.ended = true;
    std::erase_if(oneShots_,
                  [&](Voice& v) { return !render(out, frames, v.cursor, v.gainNow, v.sound); });
    // The sum of several voices can pass full scale.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

double AudioMixer::cursorOf(uintptr_t id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? -1 : it->second.cursor;
}

}  // namespace engine
