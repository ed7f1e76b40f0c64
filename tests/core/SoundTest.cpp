/*
 * Runs two sound components on real engine objects: a coin sound that must not restart while it
 * plays, and a toggle button whose picture follows a global flag. Each test adds its components
 * and lets a frame pass before it reads singletons or pictures. The flag is static, so the second
 * test can change it behind the button's back and then re-activate the object to see the picture
 * catch up.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/SoundManager.h"
#include "core/buttongSoundControl.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Widgets.h"

TEST_F(CoreTest, CoinSoundIsNotRestartedWhilePlaying) {
    auto* obj = engine::GameObject::create("SoundManager");
    auto* source = obj->addComponent<engine::AudioSource>();
    // Half a second is long enough to be still playing after the 10 frames below and over after
    // the 20 that follow.
    source->clip = std::make_shared<engine::AudioClip>("coin", 0.5f);
    auto* sm = obj->addComponent<SoundManager>();
    frames(1);
    sm->CallSourceCoin();  // no source set: nothing happens
    EXPECT_FALSE(source->isPlaying());

    sm->sourceCoin.reset(source);
    EXPECT_EQ(SoundManager::instance(), sm);
    sm->CallSourceCoin();
    EXPECT_TRUE(source->isPlaying());
    frames(10);
    float at = source->time();
    ASSERT_GT(at, 0.1f);
    // The same method, reached by its name; a restart would drop the time below `at`.
    ASSERT_TRUE(sm->callOperation("CallSourceCoin", {}));
    EXPECT_GE(source->time(), at);  // still the first sound
    frames(20);
    EXPECT_FALSE(source->isPlaying());
    sm->CallSourceCoin();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.05f);
}

TEST_F(CoreTest, SoundToggleShowsAndFlipsTheGlobalFlag) {
    auto* control = engine::GameObject::create("AudioControl")->addComponent<AudioControl>();
    auto* obj = engine::GameObject::create("buttongSoundControl");
    auto* img = obj->addComponent<engine::Image>();
    auto* button = obj->addComponent<engine::Button>();
    obj->addComponent<buttongSoundControl>();
    frames(1);
    EXPECT_EQ(AudioControl::Instance(), control);
    EXPECT_EQ(img->sprite, "sound_on");

    ASSERT_TRUE(button->click());
    EXPECT_FALSE(AudioControl::enbaleSound);
    EXPECT_EQ(img->sprite, "sound_off");
    ASSERT_TRUE(button->click());
    EXPECT_TRUE(AudioControl::enbaleSound);
    EXPECT_EQ(img->sprite, "sound_on");

    // Shown again after the flag changed elsewhere: the picture follows the flag.
    obj->setActive(false);
    AudioControl::enbaleSound = false;
    obj->setActive(true);
    EXPECT_EQ(img->sprite, "sound_off");
    EXPECT_EQ(&control->gameObject().scene(), &engine::SceneManager::persistentScene());
}
