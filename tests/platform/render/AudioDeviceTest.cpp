// The sound card side: decoding the game's WAV files, opening the device, running on without one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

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
