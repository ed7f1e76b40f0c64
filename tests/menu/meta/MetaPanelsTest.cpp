/*
 * Checks the built popups as laid-out screens and object trees, without playing their rules. The
 * layout test builds each popup in a fresh world, shows it, lets a frame run and then measures
 * every element the layout reports for it. The other two tests pin the names, child order and
 * component references of the calendar's day cells, and the button that opens the calendar.
 */
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "menu/meta/MetaPanels.h"
#include "platform/ui/UiLayout.h"
#include "ui/AnimationPopup.h"

namespace {

class MetaPanelsTest : public MetaTest {};

// Every popup: touch targets at least 88 px tall, every element on the 1280×720 screen, the card
// centred, the close button in the top-right quarter and the largest action rightmost.
TEST_F(MetaPanelsTest, PopupsFollowTheHouseLayout) {
    struct Panel {
        const char* name;
        engine::GameObject* (*build)(engine::GameObject*);
        // Null when no particular button has to be the largest, as for popDailyMission.
        const char* mainAction;
    };
    for (const Panel& p : {Panel{"uiLogin7Day", menu::buildLogin7DayPanel, "btnActiveClaimX2"},
                           Panel{"popDailyMission", menu::buildDailyMissionPanel, nullptr},
                           Panel{"popGirl", menu::buildUpgradeGirlPanel, "btnUpgrade2"}}) {
        SCOPED_TRACE(p.name);
        // Starts from an empty canvas, so an earlier popup cannot add to the layout measured here.
        restartApp();
        engine::GameObject* root = p.build(canvas);
        EXPECT_EQ(root->name(), p.name);
        EXPECT_FALSE(root->activeSelf()) << "popups are built hidden";
        root->setActive(true);
        frames(1);

        auto* anim = root->getComponent<AnimationPopup>();
        ASSERT_NE(anim, nullptr);
        engine::GameObject* card = root->findChild("Card");
        ASSERT_EQ(anim->content.get(), card);
        const engine::Rect cardRect = card->getComponent<engine::RectTransform>()->worldRect();
        // 640 and 360 are half of the 1280×720 screen; half a pixel is allowed for rounding.
        EXPECT_NEAR(cardRect.center().x, 640, 0.5);
        EXPECT_NEAR(cardRect.center().y, 360, 0.5);

        const auto layout = engine::UiLayout::compute({1280, 720}, 0);
        float widest = 0;
        engine::GameObject* widestButton = nullptr;
        int buttons = 0;
        for (const auto& e : layout.elements) {
            // The layout covers the whole scene, so anything that is neither the popup nor inside
            // it is passed over.
            if (!e.object->isDescendantOf(root) && e.object != root) continue;
            EXPECT_GE(e.rect.min.x, -0.5f) << e.object->name();
            EXPECT_GE(e.rect.min.y, -0.5f) << e.object->name();
            EXPECT_LE(e.rect.max.x, 1280.5f) << e.object->name();
            EXPECT_LE(e.rect.max.y, 720.5f) << e.object->name();
            // Labels and images only have to stay on the screen; the height, card and size checks
            // below are for buttons.
            if (!e.object->getComponent<engine::Button>()) continue;
            ++buttons;
            EXPECT_GE(e.rect.size().y, 88.0f) << e.object->name();
            EXPECT_TRUE(cardRect.contains(e.rect.min) && cardRect.contains(e.rect.max))
                << e.object->name() << " lies outside the card";
            // Despite its name, widest holds an area. Two buttons of 300×100 both give 30000,
            // which is within the 0.5 margin, so the later one takes over only if its centre lies
            // further right.
            const float area = e.rect.size().x * e.rect.size().y;
            // Equal sizes: the rightmost counts as the main one.
            if (area > widest + 0.5f ||
                (area > widest - 0.5f && widestButton &&
                 e.rect.center().x >
                     widestButton->getComponent<engine::RectTransform>()->worldRect().center().x)) {
                widest = area;
                widestButton = e.object;
            }
        }
        EXPECT_GT(buttons, 1);
        if (p.mainAction) {
            ASSERT_NE(widestButton, nullptr);
            EXPECT_EQ(widestButton->name(), p.mainAction);
        }
        std::string closeName = std::string(p.name) == "uiLogin7Day" ? "CloseLogin" : "Close";
        const engine::Rect close =
            card->findChild(closeName)->getComponent<engine::RectTransform>()->worldRect();
        // Stricter than being right of the middle: on a card 800 wide centred at 640, the button's
        // centre must lie beyond 840. Y grows upwards here, so the top is the larger value.
        EXPECT_GT(close.center().x, cardRect.center().x + cardRect.size().x / 4);
        EXPECT_GT(close.center().y, cardRect.center().y + cardRect.size().y / 4);
    }
}

TEST_F(MetaPanelsTest, DayCellsCarryTheHighlightFirstAndTheClaimedSignInsideTheReward) {
    engine::GameObject* root = menu::buildLogin7DayPanel(canvas);
    auto* login = root->getComponent<UILogin7Day>();
    ASSERT_EQ(login->listUIReward.size(), 7u);
    for (int d = 1; d <= 7; ++d) {
        // The list counts from 0 and the days from 1, so day 1 is entry 0. The checks below go by
        // child position, so reordering a cell's children breaks them even if the names stay.
        engine::GameObject* cell = login->listUIReward[d - 1].get();
        EXPECT_EQ(cell->name(), "Day" + std::to_string(d));
        EXPECT_EQ(cell->child(0)->name(), "Highlight");
        EXPECT_EQ(cell->child(2)->child(2)->name(), "Claimed");
        // Days 3 and 7 give cars, so their cells have no start point for flying coins.
        const bool coinDay = d != 3 && d != 7;
        EXPECT_EQ(cell->findChild("posCoin" + std::to_string(d)) != nullptr, coinDay) << d;
    }
    // The component's references must point at the very objects in the tree, not at others with
    // the same name.
    EXPECT_EQ(login->posCoin4.get(), root->findChild("Card/Day4/posCoin4"));
    EXPECT_EQ(login->btnActiveClaim.get(), root->findChild("Card/btnActiveClaim"));
}

TEST_F(MetaPanelsTest, TheCalendarButtonOpensThePopupAtFullSize) {
    engine::GameObject* popup = menu::buildLogin7DayPanel(canvas);
    engine::GameObject* button = menu::buildLogin7DayButton(canvas, popup, {560, 240});
    EXPECT_EQ(button->name(), "button7Day");
    popup->findChild("Card")->transform().setLocalScale({0, 0, 0});  // left shrunk by a close
    // Making the popup active is not enough: with the card's scale still at zero it would be open
    // but invisible, so the button must restore the scale as well.
    ASSERT_TRUE(button->getComponent<engine::Button>()->click());
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(popup->findChild("Card")->transform().localScale(), glm::vec3(1));
    ASSERT_TRUE(click(popup, "Card/CloseLogin"));
    EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
