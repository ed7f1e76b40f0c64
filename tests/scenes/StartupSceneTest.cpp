#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "core/SoundManager.h"
#include "scenes/StartupScene.h"

TEST_F(CoreTest, StartupSceneCarriesTheManagersAndGoesOnToTheMenu) {
    using engine::SceneManager;
    SceneManager::registerScene(0, "Startup", scenes::buildStartup);
    SceneManager::loadScene(0);
    frames(3);
    ASSERT_NE(GameManager::instance(), nullptr);
    ASSERT_NE(AudioControl::Instance(), nullptr);
    ASSERT_NE(SoundManager::instance(), nullptr);
    EXPECT_TRUE(SoundManager::instance()->sourceCoin);
    EXPECT_EQ(SceneManager::activeScene()->buildIndex(), 0);  // no menu registered yet

    SceneManager::registerScene(1, "Menu", [](engine::Scene& s) { s.createObject("MenuRoot"); });
    SceneManager::loadScene(0);
    frames(60);  // the splash's second, with no native service to wait for
    EXPECT_EQ(SceneManager::activeScene()->buildIndex(), 1);
    // The game manager and the sound flag holder came along; the coin player stayed behind.
    EXPECT_NE(GameManager::instance(), nullptr);
    EXPECT_NE(AudioControl::Instance(), nullptr);
    EXPECT_EQ(SoundManager::instance(), nullptr);
    EXPECT_EQ(SceneManager::findObjectsOfType<GameManager>(true).size(), 1u);
}
