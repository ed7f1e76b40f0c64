/*
 * Drives the home overlay's consent dialog through its three buttons, then measures the overlay's
 * screens as laid-out rectangles. The parts come from the menu load in the fixture, and a new
 * start of the app replaces them, so objects are looked up after it. The layout tests show a
 * screen, ask for a fresh layout at a chosen size, check the buttons and texts found under that
 * screen, and hide it again. Hiding matters because the next layout would otherwise be computed
 * with the earlier screen still open.
 */
#include <gtest/gtest.h>

#include "OverlayFixture.h"
#include "menu/settings/SettingsScreen.h"
#include "platform/ui/UiLayout.h"
#include "services/PrivacyPolicy.h"
#include "services/sdk/BuildSettings.h"

namespace {

using engine::GameObject;

// The store survives a restart, so the saved answer is erased before each pass; a 1 left by the
// previous answer would satisfy the later check whatever the click did.
TEST_F(OverlayTest, EveryPrivacyAnswerHidesTheDialogForGood) {
    for (const char* answer : {"yesClicked", "noClicked", "showPrivacyClicked"}) {
        SCOPED_TRACE(answer);
        store().deleteKey("policyshow");
        startApp();
        parts.privacyPolicy->setActive(true);  // the menu start shows it while unanswered
        GameObject* dialog = parts.privacyPolicy->findChild("privacyPolicyDialogue");
        ASSERT_TRUE(dialog->activeInHierarchy());
        // The device outlives the restart and its list of opened addresses carries over, so the
        // pass compares against the count taken here.
        const size_t opened = device->openedUrls().size();
        ASSERT_TRUE(click(dialog, std::string("Content/") + answer));
        EXPECT_FALSE(dialog->activeInHierarchy());
        EXPECT_EQ(store().getInt("policyshow"), 1);
        const bool reads = std::string(answer) == "showPrivacyClicked";
        // Stops the test on a wrong count, so back() below is not reached on an empty list.
        ASSERT_EQ(device->openedUrls().size(), opened + (reads ? 1 : 0));
        if (reads) {
            EXPECT_EQ(device->openedUrls().back(), BuildSettings::get().privacyPolicyUrl);
            // Searching backwards from position 0 can match at the very start alone, which makes
            // this a prefix test.
            EXPECT_EQ(device->openedUrls().back().rfind("https://", 0), 0u);
        }
    }
}

// The screens as a player sees them: the top bar alone, then each popup open on its own.
class OverlayLayoutTest : public OverlayTest {
  protected:
    // Reads the parts at the time of the call, so the pointers belong to the menu loaded last.
    std::vector<GameObject*> popups() const {
        return {parts.popSkybox,     parts.popSetting,
                parts.popRate,       parts.popNotiUnlockCar,
                parts.popGirl,       parts.popDailyMission,
                parts.uiLogin7Day,   parts.thanksGiving,
                parts.privacyPolicy, &parts.settings->gameObject()};
    }
    // Strict comparisons let rectangles share an edge: spans 0 to 100 and 100 to 200 do not
    // overlap, because 100 < 100 is false.
    static bool overlaps(const engine::Rect& a, const engine::Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
    // Buttons of one screen: tall enough, on the canvas, apart from each other; texts readable.
    void checkScreen(const std::string& what, glm::vec2 screen, GameObject* only) {
        engine::UiLayoutResult layout = engine::UiLayout::compute(screen, 0.0);
        std::vector<std::pair<GameObject*, engine::Rect>> buttons;
        for (const engine::UiElement& e : layout.elements) {
            // A null root takes in the whole layout; otherwise the root itself and what lies below
            // it are kept.
            if (only && !e.object->isDescendantOf(only) && e.object != only) continue;
            const std::string name = what + ": " + e.object->name();
            if (e.object->getComponent<engine::Button>()) {
                // Button rectangles are compared in canvas units, with a small allowance for float
                // rounding: a height of 87.9995 passes, 87.99 does not.
                EXPECT_GE(e.rect.size().y, 88.0f - 1e-3f) << name;
                EXPECT_GE(e.rect.min.x, -1e-3f) << name;
                EXPECT_GE(e.rect.min.y, -1e-3f) << name;
                EXPECT_LE(e.rect.max.x, layout.canvasSize.x + 1e-3f) << name;
                EXPECT_LE(e.rect.max.y, layout.canvasSize.y + 1e-3f) << name;
                buttons.emplace_back(e.object, e.rect);
            }
            if (auto* t = e.object->getComponent<engine::Text>(); t && !t->text.empty()) {
                // Text is judged after both scales are applied: size 24 at element scale 1 and
                // canvas scale 0.75 gives exactly 18 and passes.
                EXPECT_GE(t->fontSize * e.scale * layout.canvasScale, 18.0f) << name;
            }
        }
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                // A button nested in another naturally lies over it, so such pairs are left out.
                if (buttons[i].first->isDescendantOf(buttons[j].first) ||
                    buttons[j].first->isDescendantOf(buttons[i].first))
                    continue;
                EXPECT_FALSE(overlaps(buttons[i].second, buttons[j].second))
                    << what << ": " << buttons[i].first->name() << " and "
                    << buttons[j].first->name();
            }
    }
};

TEST_F(OverlayLayoutTest, ButtonsAreBigApartAndOnScreenAtBothWindowSizes) {
    for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(960, 540)}) {
        checkScreen("top bar", screen, parts.upperPanel);
        for (GameObject* popup : popups()) {
            popup->setActive(true);
            checkScreen(popup->name(), screen, popup);
            popup->setActive(false);
        }
        // The settings screen shows one group at a time: each is checked.
        GameObject* settings = &parts.settings->gameObject();
        settings->setActive(true);
        // The pass over the popups measured just the group then on show; here the group is
        // switched before the layout is computed.
        for (int g = 0; g < menu::SettingsScreen::kGroups; ++g) {
            parts.settings->ShowGroup(g);
            checkScreen("settings group " + std::to_string(g), screen, settings);
        }
        settings->setActive(false);
    }
}

// Size is compared by area, so 300 by 100 beats 200 by 120 even though it is lower. Equal areas
// and equal centres pass too.
TEST_F(OverlayLayoutTest, DialogsPutTheMainActionLargestAndRightmost) {
    struct Case {
        GameObject* popup;
        const char* main;
    };
    for (Case c : {Case{parts.privacyPolicy, "yesClicked"}, Case{parts.popSetting, "HintAnimated"},
                   Case{parts.thanksGiving, "HintAnimated"},
                   Case{&parts.settings->gameObject(), "CloseSettings"}}) {
        c.popup->setActive(true);
        engine::UiLayoutResult layout = engine::UiLayout::compute({1280, 720}, 0.0);
        // These pointers refer into the local layout's element list, which stays unchanged until
        // the end of the pass.
        const engine::UiElement* mainButton = nullptr;
        std::vector<const engine::UiElement*> others;
        for (const engine::UiElement& e : layout.elements) {
            if (!e.object->isDescendantOf(c.popup) || !e.object->getComponent<engine::Button>())
                continue;
            if (e.object->name() == c.main)
                mainButton = &e;
            else
                others.push_back(&e);
        }
        ASSERT_NE(mainButton, nullptr) << c.main;
        for (const engine::UiElement* o : others) {
            const glm::vec2 m = mainButton->rect.size(), s = o->rect.size();
            EXPECT_GE(m.x * m.y, s.x * s.y) << c.popup->name() << ": " << o->object->name();
            EXPECT_GE(mainButton->rect.center().x, o->rect.center().x)
                << c.popup->name() << ": " << o->object->name();
        }
        c.popup->setActive(false);
    }
}

}  // namespace
