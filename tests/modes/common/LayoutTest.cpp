#include <gtest/gtest.h>

#include "menu/hud/InGameHud.h"
#include "menu/hud/PlayFixture.h"
#include "modes/common/ResultPanelsBuilder.h"
#include "platform/ui/UiLayout.h"
#include "ui/WidgetKit.h"

using engine::GameObject;

namespace {

// Answers every operation the panels bind, so a dead binding shows up as a failed call.
class AnyController : public engine::Component {
    RAVELOCK_COMPONENT(AnyController)
  public:
    AnyController() {
        for (const char* op : {"CollectReward", "WatchAdsX2Reward", "NextLevel", "RestartLevel",
                               "LevelFail", "ExtraTimeBTN", "modeSelectionClick"})
            operation(op, [] {});
        // LoadScene is registered apart from the others because it takes a string.
        operation("LoadScene", [](const std::string&) {});
    }
};

class LayoutTest : public PlayTest {
  protected:
    // The order matters: the base set-up comes first, and the panels are built last because they
    // take both the controller and the address of the finished HUD.
    void SetUp() override {
        PlayTest::SetUp();
        controller = GameObject::create("IngameManager")->addComponent<AnyController>();
        hud = menu::buildInGameHud(canvas);
        panels = results::buildResultPanels(canvas, controller, &hud);
        frames(1);
    }
    AnyController* controller = nullptr;
    menu::InGameHud hud;
    results::ResultPanels panels;
};

TEST_F(LayoutTest, EveryScreenFitsTheCanvasWithBigBoundButtons) {
    std::vector<GameObject*> screens = {panels.MissionCompletePanel, panels.timeFinishedPanel,
                                        panels.MissionFailPanel,     hud.popLives,
                                        hud.popLiveButton,           hud.popRate,
                                        hud.popNotiUnlockCar};
    for (GameObject* screen : screens) {
        // Each screen is shown for its own pass and hidden again at the end of it, so the screens
        // are measured in turn.
        screen->setActive(true);
        // This button is switched on as well so that its size and binding are checked with the
        // rest of the panel.
        if (screen == panels.MissionCompletePanel) panels.buttonBot2->setActive(true);
        engine::UiLayoutResult layout = engine::UiLayout::compute({1280, 720}, 0);
        int buttons = 0;
        for (const engine::UiElement& e : layout.elements) {
            // The screen itself is kept along with its descendants, so a listed object that
            // carries a Button of its own is counted.
            if (e.object != screen && !e.object->isDescendantOf(screen)) continue;
            // Half a unit of slack on each edge absorbs rounding in the layout.
            EXPECT_GE(e.rect.min.x, -0.5f) << e.object->name() << " in " << screen->name();
            EXPECT_GE(e.rect.min.y, -0.5f) << e.object->name() << " in " << screen->name();
            EXPECT_LE(e.rect.max.x, 1280.5f) << e.object->name() << " in " << screen->name();
            EXPECT_LE(e.rect.max.y, 720.5f) << e.object->name() << " in " << screen->name();
            auto* b = e.object->getComponent<engine::Button>();
            if (!b) continue;
            ++buttons;
            EXPECT_GE(e.rect.size().y, 88.0f) << e.object->name() << " in " << screen->name();
            ASSERT_FALSE(b->handlers().empty()) << e.object->name() << " in " << screen->name();
            for (auto& h : b->handlers()) {
                ASSERT_TRUE(h.target) << e.object->name();
                // A binding is a target plus an operation name, so a misspelt name shows up here
                // without a click.
                EXPECT_NE(h.target->findOperation(h.operation), nullptr)
                    << e.object->name() << " → " << h.operation;
            }
        }
        // Without this count, a screen with no buttons would pass every button check.
        EXPECT_GT(buttons, 0) << screen->name();
        screen->setActive(false);
    }
}

TEST_F(LayoutTest, TheHudRowStaysTopLeftAndClearOfTheRoad) {
    engine::UiLayoutResult layout = engine::UiLayout::compute({1280, 720}, 0);
    for (const engine::UiElement& e : layout.elements) {
        const std::string& n = e.object->name();
        if (n == "text_Lives" || n == "textPointsGamePlay" || n == "Heart" || n == "CoinIcon") {
            EXPECT_LT(e.rect.max.x, 640.0f) << n;
            // Y grows upwards, so a lower edge above 600 keeps these elements within the top 120
            // units.
            EXPECT_GT(e.rect.min.y, 600.0f) << n;
        }
    }
}

// The balance on the level-complete panel starts right of its coin and stays on the card.
TEST_F(LayoutTest, TheBalanceSitsBesideItsCoinOnTheCard) {
    panels.MissionCompletePanel->setActive(true);
    engine::UiLayoutResult layout = engine::UiLayout::compute({1280, 720}, 0);
    // These point into layout.elements, so the layout has to stay alive and unchanged until the
    // last check.
    const engine::UiElement *coin = nullptr, *amount = nullptr, *card = nullptr;
    for (const engine::UiElement& e : layout.elements) {
        if (!e.object->isDescendantOf(panels.MissionCompletePanel)) continue;
        if (e.object->name() == "BalanceCoin") coin = &e;
        if (e.object->name() == "TotalPoints") amount = &e;
        if (e.object->name() == "Content") card = &e;
    }
    // All three must be found before their rectangles are read.
    ASSERT_TRUE(coin && amount && card);
    // At least 4 units must separate the coin's right edge from the amount's left edge.
    EXPECT_GE(amount->rect.min.x, coin->rect.max.x + 4.0f);
    EXPECT_LE(amount->rect.max.x, card->rect.max.x);
}

}  // namespace
