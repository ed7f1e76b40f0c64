// The mixer follows the sources' own play positions; the device only makes the sound.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"

using namespace engine;

namespace {
// A clip whose left sample i holds i (so the mix tells where a voice is), right holds -i.
std::shared_ptr<const PcmClip> ramp(int frames) {
    auto p = std::make_shared<PcmClip>();
    for (int i = 0; i < frames; ++i) {
        p->samples.push_back(static_cast<float>(i) / 100000.0f);
        p->samples.push_back(-static_cast<float>(i) / 100000.0f);
    }
    return p;
}
VoiceSpec voice(uintptr_t id, std::shared_ptr<const PcmClip> pcm, double pos, bool loop = false) {
    VoiceSpec v;
    v.id = id;
    v.pcm = std::move(pcm);
    v.position = pos;
    v.loop = loop;
    return v;
}
}  // namespace

TEST(AudioMixer, StartsWhereTheSourceIsAndKeepsGoingBetweenFrames) {
    AudioMixer m(1000);
    auto clip = ramp(5000);
    m.setVoices({voice(1, clip, 1.0)});  // 1 s in = frame 1000
    std::vector<float> out(2 * 10);
    m.mix(out.data(), 10);
    EXPECT_NEAR(out[0] * 100000, 1000, 1e-2);
    EXPECT_NEAR(out[1] * 100000, -1000, 1e-2);
    EXPECT_NEAR(m.cursorOf(1), 1010, 1e-9);
    // The next frame reports a position close to where the voice is: no jump.
    m.setVoices({voice(1, clip, 1.05)});
    EXPECT_NEAR(m.cursorOf(1), 1010, 1e-9);
    // Far off (the game restarted the clip): the voice follows.
    m.setVoices({voice(1, clip, 0.0)});
    EXPECT_NEAR(m.cursorOf(1), 0, 1e-9);
    // Gone from the list: silent.
    m.setVoices({});
    m.mix(out.data(), 10);
    for (float s : out) EXPECT_EQ(s, 0);
}

TEST(AudioMixer, LoopsPitchesPausesAndEnds) {
    AudioMixer m(1000);
    auto clip = ramp(100);
    VoiceSpec v = voice(7, clip, 0.095, true);  // frame 95 of 100, looping
    v.pitch = 2;
    m.setVoices({v});
    std::vector<float> out(2 * 5);
    m.mix(out.data(), 5);
    EXPECT_NEAR(out[0] * 100000, 95, 1e-2);
    EXPECT_NEAR(out[2] * 100000, 97, 1e-2);  // twice the speed
    EXPECT_NEAR(m.cursorOf(7), 5, 1e-9);     // wrapped round
    // A position across the loop seam counts as close, not as a jump.
    m.setVoices({voice(7, clip, 0.099, true)});
    EXPECT_NEAR(m.cursorOf(7), 5, 1e-9);

    m.setPaused(true);
    m.mix(out.data(), 5);
    for (float s : out) EXPECT_EQ(s, 0);
    EXPECT_NEAR(m.cursorOf(7), 5, 1e-9);  // held still
    m.setPaused(false);

    AudioMixer once(1000);
    once.setVoices({voice(2, clip, 0.098)});
    std::vector<float> tail(2 * 5);
    once.mix(tail.data(), 5);
    EXPECT_NEAR(tail[2] * 100000, 99, 1e-2);
    EXPECT_EQ(tail[4], 0);  // ran out: silence after the end
}

TEST(AudioMixer, GainsScaleAndTheSumIsClipped) {
    AudioMixer m(1000);
    auto loud = std::make_shared<PcmClip>();
    loud->samples.assign(2 * 50, 0.8f);
    VoiceSpec a = voice(1, loud, 0), b = voice(2, loud, 0);
    a.gain = 1;
    b.gain = 1;
    m.setVoices({a, b});
    m.addOneShot(loud, 0.5f);
    std::vector<float> out(2 * 8);
    m.mix(out.data(), 8);
    for (float s : out) EXPECT_FLOAT_EQ(s, 1.0f);
    VoiceSpec q = voice(3, loud, 0);
    q.gain = 0.25f;
    AudioMixer n(1000);
    n.setVoices({q});
    n.mix(out.data(), 8);
    EXPECT_NEAR(out[0], 0.2f, 1e-6);
    // Empty or missing clips are ignored.
    n.setVoices({voice(4, nullptr, 0), voice(5, std::make_shared<PcmClip>(), 0)});
    EXPECT_EQ(n.voiceCount(), 0);
}

// A mono clip plays its one channel on both sides, mixed exactly as its stereo twin would be:
// at a pitch between samples, looped, and as a one-shot.
TEST(AudioMixer, AMonoClipSoundsAsItsStereoTwin) {
    auto mono = std::make_shared<PcmClip>();
    mono->channels = 1;
    auto twin = std::make_shared<PcmClip>();
    for (int i = 0; i < 300; ++i) {
        const float v = std::sin(static_cast<float>(i) * 0.37f) * 0.6f;
        mono->samples.push_back(v);
        twin->samples.insert(twin->samples.end(), {v, v});
    }
    ASSERT_EQ(mono->frames(), twin->frames());
    auto mixOf = [](std::shared_ptr<const PcmClip> pcm) {
        AudioMixer m(1000);
        VoiceSpec looped = voice(1, pcm, 0.25, true);
        looped.pitch = 1.37f;
        looped.gain = 0.5f;
        m.setVoices({looped});
        m.addOneShot(pcm, 0.3f);
        std::vector<float> out(2 * 700);
        m.mix(out.data(), 700);
        return out;
    };
    const auto a = mixOf(mono), b = mixOf(twin);
    EXPECT_EQ(a, b);
    for (size_t i = 0; i < a.size(); i += 2) ASSERT_EQ(a[i], a[i + 1]) << i;
}
