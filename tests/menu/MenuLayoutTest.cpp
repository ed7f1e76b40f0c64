// What the menu's screens look like where parts sit close together: nothing that carries
// meaning hides behind something else, and captions stay readable on a small screen.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/ui/UiLayout.h"

namespace {

using engine::GameObject;

const engine::UiElement* laidOut(const engine::UiLayoutResult& l, const GameObject* g) {
    for (const auto& e : l.elements)
        if (e.object == g) return &e;
    return nullptr;
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(MenuTest, LockedModesKeepTheirTitlesAndLinesInTheClear) {
    startMenu();
    click("ShowGarage");
    click("PlayBTN");
    frames(2);
    auto layout = engine::UiLayout::compute({1280, 720}, 0);
    for (const char* mode : {"MoveDerbyMode", "MoveRacingMode"}) {
        GameObject* card = find(mode);
        ASSERT_NE(card, nullptr);
        const auto* title = laidOut(layout, card->findChild("Title"));
        ASSERT_NE(title, nullptr) << mode;
        // The line under the title says what the mode is: the padlock must not half-hide it.
        const auto* line = laidOut(layout, card->findChild("Line"));
        ASSERT_NE(line, nullptr) << mode;
        GameObject* lock = nullptr;
        for (auto& c : card->children())
            if (c->name().rfind("modeLock", 0) == 0) lock = c.get();
        ASSERT_NE(lock, nullptr) << mode;
        const auto* shade = laidOut(layout, lock);
        ASSERT_NE(shade, nullptr) << mode << ": the mode is open on a fresh start";
        EXPECT_FALSE(overlap(shade->rect, title->rect)) << mode;
        EXPECT_FALSE(overlap(shade->rect, line->rect)) << mode;
        for (auto& part : lock->children()) {
            const auto* p = laidOut(layout, part.get());
            if (!p) continue;
            EXPECT_FALSE(overlap(p->rect, title->rect)) << mode << " " << part->name();
            EXPECT_FALSE(overlap(p->rect, line->rect)) << mode << " " << part->name();
            // And it stays on its card.
            EXPECT_GE(p->rect.min.y, shade->rect.min.y - 1) << mode << " " << part->name();
        }
    }
}

TEST_F(MenuTest, TheCurrentCarArrowStaysOffTheNeighboursLocks) {
    startMenu();
    openGarage();
    for (int car : {1, 5, 6, 13}) {
        click("CarItem" + std::to_string(car));
        auto layout = engine::UiLayout::compute({1280, 720}, 0);
        const auto* arrow =
            laidOut(layout, find("CarItem" + std::to_string(car) + "/arrowCurentCar"));
        ASSERT_NE(arrow, nullptr) << car;
        for (int other = 0; other < MainMenuManager::kCarCount; ++other) {
            const auto* lock =
                laidOut(layout, find("CarItem" + std::to_string(other) + "/imgLockCar"));
            if (!lock || other == car) continue;
            EXPECT_FALSE(overlap(arrow->rect, lock->rect)) << car << " over the lock of " << other;
        }
    }
}

TEST_F(MenuTest, AClaimedDayShowsOnlyItsSign) {
    startMenu();
    click("yesClicked");
    frames(1);
    click("thanksGiving/Content/HintAnimated");
    seconds(1.0);
    ASSERT_TRUE(active("uiLogin7Day"));
    EXPECT_TRUE(active("Day1/Reward/Amount"));
    click("btnActiveClaim");
    seconds(1.0);
    EXPECT_TRUE(active("Day1/Reward/Claimed"));
    EXPECT_FALSE(active("Day1/Reward/Amount"));
    EXPECT_FALSE(active("Day1/Reward/Icon"));
    EXPECT_TRUE(active("Day2/Reward/Amount"));
}

// At 960×540 the canvas draws at three quarters: the top bar's captions still come out at 20 px
// or more, each clear of its neighbours.
TEST_F(MenuTest, TopBarCaptionsStayReadableOnASmallScreen) {
    store().setInt(StoreKeys::policyshow, 1);
    store().setInt(StoreKeys::firsttimepolicy, 1);
    startMenu();
    auto layout = engine::UiLayout::compute({960, 540}, 0);
    std::vector<const engine::UiElement*> captions;
    for (const char* b :
         {"button7Day", "ShowDailyMission", "ShowPopSkybox", "ShowPopGirl", "ShowPopSetting"}) {
        const auto* e = laidOut(layout, find(std::string(b) + "/Label"));
        ASSERT_NE(e, nullptr) << b;
        auto* t = e->object->getComponent<engine::Text>();
        EXPECT_GE(t->fontSize * e->scale * layout.canvasScale, 20.0f) << b;
        captions.push_back(e);
    }
    for (size_t i = 0; i + 1 < captions.size(); ++i) {
        // Captions are centred: the text itself is narrower than its box, so compare centres
        // against the caption width a word of eight letters needs.
        float gap = captions[i + 1]->rect.center().x - captions[i]->rect.center().x;
        EXPECT_GE(gap, 135.0f) << captions[i]->object->parent()->name();
    }
}

}  // namespace
