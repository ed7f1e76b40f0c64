/*
 * Checks the companion's looks, lines and bubbles, and the popup that upgrades her. One stored
 * number, KeyGirl, links them: the popup raises it from 0 to 1 to 2, and the views read it to
 * decide which of three figures to show. A menu view reads it when it starts, a play view when
 * SetUpGirlGamePlay is called. Small helpers turn visible figures, arrows and usable buttons into
 * short strings, so one comparison covers a whole state.
 */
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "menu/meta/GirlControll.h"
#include "menu/meta/GirlControllIdle.h"
#include "menu/meta/HintTextHello.h"
#include "menu/meta/MetaPanels.h"
#include "menu/meta/PopUpgradeGirl.h"

namespace {

class CompanionTest : public MetaTest {
  protected:
    // Which of girl_1..girl_3 are shown, as "100" for look 0.
    static std::string looks(engine::GameObject* view) {
        std::string s;
        for (const char* n : {"girl_1", "girl_2", "girl_3"})
            s += view->findChild(n)->activeSelf() ? '1' : '0';
        return s;
    }
    static std::vector<std::string> texts(const std::vector<engine::Ref<engine::Text>>& list) {
        std::vector<std::string> out;
        for (auto& t : list) out.push_back(t->text);
        return out;
    }
    // One character per arrow, 'A' where it is in kArrowState and '-' elsewhere. "-A-" means that
    // only the second arrow is in that state.
    static std::string arrows(PopUpgradeGirl* pop) {
        std::string s;
        for (auto* a : {pop->arrow1.get(), pop->arrow2.get(), pop->arrow3.get()})
            s += a->currentState() == PopUpgradeGirl::kArrowState ? 'A' : '-';
        return s;
    }
    // Lists the upgrade buttons that can be pressed: "1-" for the first alone, "--" once nothing
    // is left to buy.
    static std::string clickable(PopUpgradeGirl* pop) {
        return std::string(pop->btnUpgrade1->interactable ? "1" : "-") +
               (pop->btnUpgrade2->interactable ? "2" : "-");
    }
};

TEST_F(CompanionTest, UpgradesGoFromTheFirstLookToTheSecondToTheThird) {
    engine::GameObject* popup = menu::buildUpgradeGirlPanel(canvas);
    auto* pop = popup->getComponent<PopUpgradeGirl>();
    popup->setActive(true);
    pop->SetUp();
    // A fresh install offers only the first upgrade.
    EXPECT_EQ(clickable(pop), "1-");
    EXPECT_EQ(arrows(pop), "A--");
    // The second upgrade is not open yet, so the press must be refused and the stored look stay 0.
    EXPECT_FALSE(click(popup, "Card/btnUpgrade2"));
    EXPECT_EQ(store().getInt(GameManager::KeyGirl), 0);

    ASSERT_TRUE(click(popup, "Card/btnUpgrade1"));
    EXPECT_EQ(store().getInt(GameManager::KeyGirl), 1);
    // The flag is raised by an upgrade and dropped again when the popup closes.
    EXPECT_TRUE(pop->checkChangeGirl);
    EXPECT_EQ(clickable(pop), "-2");
    EXPECT_EQ(arrows(pop), "-A-");

    ASSERT_TRUE(click(popup, "Card/btnUpgrade2"));
    EXPECT_EQ(store().getInt(GameManager::KeyGirl), 2);
    EXPECT_EQ(clickable(pop), "--");
    EXPECT_EQ(arrows(pop), "--A");

    // Only looks 1 and 2 can be stored; nothing goes back to 0.
    for (int n : {0, 3, -1}) pop->Success(n);
    EXPECT_EQ(store().getInt(GameManager::KeyGirl), 2);

    ASSERT_TRUE(click(popup, "Card/Close"));
    EXPECT_FALSE(pop->checkChangeGirl);
}

TEST_F(CompanionTest, AStrangeStoredLookLeavesThePopupAsItWas) {
    // 5 is none of the three looks, so SetUp changes nothing, and the strings below show the state
    // the popup was built in: both buttons usable and no arrow lit.
    store().setInt(GameManager::KeyGirl, 5);
    engine::GameObject* popup = menu::buildUpgradeGirlPanel(canvas);
    auto* pop = popup->getComponent<PopUpgradeGirl>();
    pop->SetUp();
    EXPECT_EQ(clickable(pop), "12");
    EXPECT_EQ(arrows(pop), "---");
}

TEST_F(CompanionTest, EachViewShowsTheStoredLookWhenItSetsUp) {
    struct Case {
        int stored;
        std::string menu;      // the menu view after it starts
        std::string gamePlay;  // a play view after SetUpGirlGamePlay
    };
    // The last case tells the two views apart. With 7 stored, the menu view keeps the first figure
    // it was built with, while the play view starts with all figures hidden and finds none to
    // show.
    for (const Case& c : {Case{0, "100", "100"}, Case{1, "010", "010"}, Case{2, "001", "001"},
                          Case{7, "100", "000"}}) {
        SCOPED_TRACE(c.stored);
        store().setInt(GameManager::KeyGirl, c.stored);
        // The look is stored first and the app restarted afterwards, so that the new views start
        // from that value.
        restartApp();
        engine::GameObject* menuView = menu::buildCompanion(canvas, {-450, -150});
        engine::GameObject* playView = menu::buildCompanion(canvas, {0, 0}, true);
        engine::GameObject* idle = menu::buildCompanionIdle(canvas, {0, 0});
        frames(1);
        EXPECT_EQ(looks(menuView), c.menu);  // 7 is no look: the view stays as built
        EXPECT_EQ(looks(playView), "000") << "a play view waits for the scene";
        EXPECT_EQ(looks(idle), "100") << "the idle view does nothing when it starts";
        playView->getComponent<GirlControll>()->SetUpGirlGamePlay(TypeTextGirl::Win);
        EXPECT_EQ(looks(playView), c.gamePlay);
        playView->getComponent<GirlControll>()->HideGirlGamePlay();
        EXPECT_EQ(looks(playView), "000");
        // The play view was built later and has been shown and hidden since, yet instance() must
        // still give the menu view.
        EXPECT_EQ(GirlControll::instance(), menuView->getComponent<GirlControll>());
        EXPECT_EQ(GirlControllIdle::instance(), idle->getComponent<GirlControllIdle>());
    }
}

TEST_F(CompanionTest, TheFullViewSpeaksFourLinesTheIdleViewTwo) {
    auto* full = menu::buildCompanion(canvas, {0, 0}, true)->getComponent<GirlControll>();
    auto* idle = menu::buildCompanionIdle(canvas, {0, 0})->getComponent<GirlControllIdle>();
    struct Case {
        TypeTextGirl type;
        const char* fullLine;
        const char* idleLine;  // nullptr: the idle view keeps its text
    };
    const std::string pause = "Take a little rest and continue racing, boss!";
    const std::string timeOut = "More time to conquer the track. My boss!";
    for (const Case& c :
         {Case{TypeTextGirl::Pause, "Take a little rest and continue racing, boss!",
               "Take a little rest and continue racing, boss!"},
          Case{TypeTextGirl::Lose, "Unfortunately. Do it better next time, boss!", nullptr},
          Case{TypeTextGirl::Win, "The victory was great. The boss is number 1", nullptr},
          Case{TypeTextGirl::TimeOut, "More time to conquer the track. My boss!",
               "More time to conquer the track. My boss!"}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A marker text shows whether the idle view wrote anything: for Lose and Win it must still
        // read "before".
        for (auto& t : idle->textGirl) t->text = "before";
        full->SetUpText(c.type);
        idle->SetUpText(c.type);
        ASSERT_EQ(full->textGirl.size(), 2u);
        EXPECT_EQ(texts(full->textGirl), (std::vector<std::string>{c.fullLine, c.fullLine}));
        EXPECT_EQ(texts(idle->textGirl),
                  std::vector<std::string>{c.idleLine ? c.idleLine : "before"});
    }
    // A value outside the four leaves the texts alone.
    full->SetUpText(static_cast<TypeTextGirl>(9));
    // The last case of the loop was TimeOut, so its line must still be there after the unknown
    // value.
    EXPECT_EQ(full->textGirl[0]->text, timeOut);
    idle->SetUpGirlGamePlay(TypeTextGirl::Pause);
    EXPECT_EQ(idle->textGirl[0]->text, pause);
}

TEST_F(CompanionTest, HideTextGirl2StopsThePendingBubbleAndHidesTheSecondBubbles) {
    engine::GameObject* view = menu::buildCompanion(canvas, {0, 0}, true);
    auto* girl = view->getComponent<GirlControll>();
    frames(1);
    engine::GameObject* second = view->findChild("popText2");
    bool fired = false;
    // The lambda captures nothing and takes its data as parameters. A coroutine copies parameters
    // into its own frame, but captures would die with the temporary lambda before the wait ends.
    girl->startRoutine("ShowBubble2", [](GirlControll* g, bool* f) -> engine::Routine {
        co_await engine::wait(1.0);
        *f = true;
        g->popText2[0]->setActive(true);
    }(girl, &fired));
    // Holds the name of the pending routine, the same one it was started under. HideTextGirl2 has
    // to stop that routine and empty the name.
    girl->corou = "ShowBubble2";
    second->setActive(true);
    girl->HideTextGirl2();
    // Runs past the routine's 1 s wait, so a bubble that was not stopped would have set the flag
    // and shown itself.
    seconds(1.5);
    EXPECT_FALSE(fired);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_TRUE(girl->corou.empty());
}

TEST_F(CompanionTest, TheGreetingIsGoneThreeSecondsAfterTheSceneStarts) {
    engine::GameObject* view = menu::buildCompanion(canvas, {-450, -150});
    engine::GameObject* hello = view->findChild("HintTextHello");
    ASSERT_NE(hello, nullptr);
    frames(1);
    // 2.9 s and then 0.2 s more straddle the three-second mark.
    seconds(2.9);
    EXPECT_TRUE(hello->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(hello->activeSelf());

    // The wait is game time: a frozen game keeps the greeting up.
    engine::GameObject* frozen = menu::buildHelloBubble(canvas, {0, 0});
    frames(1);
    engine::Time::setTimeScale(0);
    seconds(5);
    EXPECT_TRUE(frozen->activeSelf());
    // None of the five frozen seconds count, so the full three still have to pass; 3.1 s covers
    // them.
    engine::Time::setTimeScale(1);
    seconds(3.1);
    EXPECT_FALSE(frozen->activeSelf());
}

}  // namespace
