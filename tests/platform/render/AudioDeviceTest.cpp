// The sound card side: decoding the game's WAV files, opening the device, running on without one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/ScopedEnv.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

using namespace engine;

TEST(AudioDevice, DecodesTheShippedSoundsAtTheMixerRate) {
    Log::setStderr(false);
    auto clip = AudioClip::load("coin");
    auto pcm = AudioDevice::decode(*clip, 44100);
    ASSERT_TRUE(pcm);
    // As long as the header says, within a frame or two of resampling.
    EXPECT_NEAR(pcm->frames() / 44100.0, clip->length(), 0.01);
    EXPECT_EQ(AudioDevice::decode(*clip, 44100), pcm);  // decoded once

    LogCapture log;
    AudioClip missing("nothing", 1.0f, "/nonexistent/nothing.wav");
    EXPECT_FALSE(AudioDevice::decode(missing, 44100));
    EXPECT_FALSE(AudioDevice::decode(missing, 44100));
    EXPECT_EQ(log.count("nothing"), 1);
}

TEST(AudioDevice, WithoutASoundCardTheGameRunsOnSilently) {
    Log::setStderr(false);
    EngineLoop::reset();
    testutil::ScopedEnv driver("SDL_AUDIODRIVER");
    driver.set("no-such-driver");
    LogCapture log;
    EXPECT_FALSE(AudioDevice::open());
    EXPECT_FALSE(AudioDevice::isOpen());
    EXPECT_EQ(log.count("no sound"), 1);
    EXPECT_FALSE(AudioDevice::open());  // tried once: no more lines
    EXPECT_EQ(log.count("no sound"), 1);
    auto* src = GameObject::create("Music")->addComponent<AudioSource>();
    src->clip = AudioClip::load("music_menu");
    src->play();
    AudioDevice::sync();  // nothing to feed, nothing breaks
    AudioDevice::playOneShot(AudioClip::load("click"));
    EXPECT_TRUE(src->isPlaying());  // the game's view of the sound is unchanged
    AudioDevice::close();

    // The dummy driver (CI) opens and takes the playing sources.
    driver.set("dummy");
    EXPECT_TRUE(AudioDevice::open());
    AudioDevice::sync();
    AudioDevice::playOneShot(AudioClip::load("click"), 0.5f);
    AudioDevice::close();
    EngineLoop::reset();
}

// The window opens the device on a thread of its own; the frames before it is open feed it
// nothing and break nothing, and a failing device is tried, and logged, once.
TEST(AudioDevice, OpenedInTheBackgroundItIsTriedOnceAndWaitedForOnlyByOpenAndClose) {
    Log::setStderr(false);
    EngineLoop::reset();
    testutil::ScopedEnv driver("SDL_AUDIODRIVER");
    auto* src = GameObject::create("Music")->addComponent<AudioSource>();
    src->clip = AudioClip::load("music_menu");
    src->play();

    driver.set("dummy");
    AudioDevice::openInBackground();
    AudioDevice::openInBackground();  // one thread, one try
    for (int i = 0; i < 20; ++i) {
        AudioDevice::sync();
        AudioDevice::playOneShot(AudioClip::load("click"));
    }
    EXPECT_TRUE(AudioDevice::open()) << "waits for the thread and reports its device";
    EXPECT_TRUE(AudioDevice::isOpen());
    AudioDevice::sync();
    AudioDevice::close();
    EXPECT_FALSE(AudioDevice::isOpen());

    driver.set("no-such-driver");
    {
        LogCapture log;
        AudioDevice::openInBackground();
        AudioDevice::sync();
        EXPECT_FALSE(AudioDevice::open());
        EXPECT_FALSE(AudioDevice::open());
        EXPECT_EQ(log.count("no sound"), 1);
        EXPECT_TRUE(src->isPlaying());
    }
    AudioDevice::close();
    // Closed before the thread is done: it is waited for, and nothing is left open.
    driver.set("dummy");
    AudioDevice::openInBackground();
    AudioDevice::close();
    EXPECT_FALSE(AudioDevice::isOpen());
    AudioDevice::close();
    EngineLoop::reset();
}

// The game's sounds are mono: each is kept as one channel, and it is the same sound SDL makes
// when it converts the file to the device's stereo, sample for sample on both sides.
TEST(AudioDevice, AMonoSoundIsKeptAsOneChannelOfWhatTheStereoConversionGives) {
    Log::setStderr(false);
    for (const char* name : {"click", "music_menu"}) {
        SCOPED_TRACE(name);
        auto clip = AudioClip::load(name);
        auto pcm = AudioDevice::decode(*clip, 44100);
        ASSERT_TRUE(pcm);
        EXPECT_EQ(pcm->channels, 1);
        EXPECT_EQ(pcm->samples.capacity(), pcm->samples.size());  // no conversion room kept

        SDL_AudioSpec wav;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        ASSERT_TRUE(SDL_LoadWAV(clip->path().c_str(), &wav, &buf, &len));
        SDL_AudioCVT cvt;
        ASSERT_GE(
            SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 2, 44100), 0);
        std::vector<Uint8> work(static_cast<size_t>(len) * cvt.len_mult);
        std::memcpy(work.data(), buf, len);
        SDL_FreeWAV(buf);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(len);
        ASSERT_EQ(SDL_ConvertAudio(&cvt), 0);
        const auto* stereo = reinterpret_cast<const float*>(work.data());
        const size_t frames = static_cast<size_t>(cvt.len_cvt) / (2 * sizeof(float));
        ASSERT_EQ(static_cast<size_t>(pcm->frames()), frames);
        size_t differ = 0;
        for (size_t i = 0; i < frames; ++i)
            differ += stereo[2 * i] != pcm->samples[i] || stereo[2 * i + 1] != pcm->samples[i];
        EXPECT_EQ(differ, 0u);
    }
}
