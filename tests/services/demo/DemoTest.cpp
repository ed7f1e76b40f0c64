// The demo screens' rules that the scenes do not show: Back on a demo menu with neither an exit
// ad nor a quit panel quits, and a demo opened without the start-up splash makes its facade.
#include <gtest/gtest.h>

#include "common/GameFixture.h"
#include "platform/input/Input.h"
#include "services/demo/GameManagerDemo.h"
#include "services/demo/MenuDemoControl.h"
#include "services/sdk/ConstantSdk.h"

using namespace engine;

namespace {

class DemoTest : public GameFixture {
  protected:
    void TearDown() override {
        clearWorld();
        ConstantSdk::sdkControl.reset();
        Input::reset();
        GameFixture::TearDown();
    }
};

TEST_F(DemoTest, BackWithoutAnExitAdOrAQuitPanelQuitsTheApp) {
    ConstantSdk::sdkControl.reset();
    SceneManager::registerScene(
        0, "DemoMenu", [](Scene& s) { s.createObject("Menu")->addComponent<MenuDemoControl>(); });
    SceneManager::loadScene(0);
    frames(2);
    ASSERT_NE(ConstantSdk::sdkControl, nullptr);
    EXPECT_FALSE(device->quitRequested());
    Input::pressBack();
    frames(1);
    EXPECT_TRUE(device->quitRequested());
}

TEST_F(DemoTest, LosingTwiceOffersTheSecondChanceOnceThenTheLosePanel) {
    GameObject* hs = nullptr;
    GameObject* lose = nullptr;
    SceneManager::registerScene(0, "DemoGame", [&](Scene& s) {
        auto* g = s.createObject("Game")->addComponent<GameManagerDemo>();
        hs = s.createObject("HsPanel");
        lose = s.createObject("LosePanel");
        hs->setActive(false);
        lose->setActive(false);
        g->HsPanel = hs;
        g->LosePanel = lose;
    });
    SceneManager::loadScene(0);
    frames(2);
    GameManagerDemo* g = GameManagerDemo::Instance();
    ASSERT_NE(g, nullptr);
    g->LoseCall();
    EXPECT_TRUE(hs->activeSelf());
    EXPECT_FALSE(lose->activeSelf());
    EXPECT_EQ(g->countHS, 1);
    g->LoseCall();
    EXPECT_FALSE(hs->activeSelf());
    EXPECT_TRUE(lose->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

}  // namespace
