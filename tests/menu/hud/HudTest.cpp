/*
 * Plays through the in-game HUD: lives, flying coins, the counting label, the rating popup, popup
 * closing and the car notice. The fixture builds the HUD on the play canvas beside a fake level
 * controller that records what the overlay asks of it. Tests call the overlay or click its
 * buttons, advance frames or seconds, and then read labels, active flags, the store, the device or
 * the recorded calls. Time scale matters throughout, since some effects run on game time and
 * others must go on while play is frozen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayFixture.h"
#include "menu/hud/InGameHud.h"
#include "menu/motions/EffectUpScore.h"
#include "modes/common/ResultPanelsBuilder.h"
#include "modes/common/TimeFinished.h"
#include "services/sdk/BuildSettings.h"
#include "ui/AnimationPopup.h"
#include "ui/WidgetKit.h"

using engine::GameObject;

namespace {

class HudTest : public PlayTest {
  protected:
    // The base set-up comes first because it provides the canvas. The controller exists before the
    // overlay's first frame, and the countdown is added to an already built HUD.
    void SetUp() override {
        PlayTest::SetUp();
        controller = GameObject::create("IngameManager")->addComponent<FakeLevelController>();
        hud = menu::buildInGameHud(canvas);
        results::addLivesCountdown(hud);
        overlay = hud.overlay;
        frames(1);  // the overlay starts
    }
    FakeLevelController* controller = nullptr;
    menu::InGameHud hud;
    UIGamePlay* overlay = nullptr;
};

TEST_F(HudTest, StuntRunLosesFiveLivesThenTheSixthFallOpensTheCountedDownPopup) {
    EXPECT_EQ(gm->stateScene, StateScene::GamePlay);
    EXPECT_EQ(text(hud.bar, "text_Lives"), "5");
    EXPECT_EQ(text(hud.bar, "textPointsGamePlay"), "00");
    for (int fall = 1; fall <= 5; ++fall) {
        // The question comes before the spending: at the fifth fall one life is left, so the
        // answer is still yes, and the label then drops to 0.
        ASSERT_TRUE(overlay->CheckLife()) << fall;
        overlay->MinusLife();
        EXPECT_EQ(text(hud.bar, "text_Lives"), std::to_string(5 - fall));
    }
    EXPECT_FALSE(overlay->CheckLife());

    overlay->LifeLost();  // the sixth fall: no respawn
    EXPECT_TRUE(hud.popLives->activeInHierarchy());
    // Comparing the whole list also proves that nothing else was asked of the controller.
    EXPECT_EQ(controller->calls, std::vector<std::string>{"LifeLost"});
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(hud.livesCountDown->text, "5");
    EXPECT_FALSE(hud.livesCancel->activeSelf());
    seconds(4.9);  // the countdown runs on real time while play is frozen
    // Four whole seconds are gone, 5 - 4 = 1, and the label keeps that 1 through the last second.
    EXPECT_EQ(hud.livesCountDown->text, "1");
    EXPECT_FALSE(hud.livesCancel->activeSelf());
    // 4.9 + 0.2 = 5.1 seconds crosses the five-second mark, which brings both the 0 and the way
    // out.
    seconds(0.2);
    EXPECT_EQ(hud.livesCountDown->text, "0");
    EXPECT_TRUE(hud.livesCancel->activeSelf());
}

// No outcome is scripted, so this relies on the fixture's default being a video that earns its
// reward. Just the net balance is checked, from 0 to 5.
TEST_F(HudTest, OneVideoAfterLosingEveryLifeGrantsSixAndTheRespawnLeavesFive) {
    for (int i = 0; i < 5; ++i) overlay->MinusLife();
    overlay->LifeLost();
    click(hud.popLives, "Content/ExtraLifeBTN");
    EXPECT_EQ(overlay->currentLives, 0);  // the video's result comes back later
    // One frame delivers the result even though the time scale is still 0.
    frames(1);
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"LifeLost", "ExtraLifeSuccess"}));
    EXPECT_EQ(overlay->currentLives, 5);
    EXPECT_EQ(text(hud.bar, "text_Lives"), "5");
    EXPECT_FALSE(hud.popLives->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(HudTest, AnUnfinishedVideoChangesNothingAndGivingUpAfterTheCountdownFailsTheLevel) {
    for (int i = 0; i < 5; ++i) overlay->MinusLife();
    overlay->LifeLost();
    // The popup stays open between outcomes, so one popup serves all three tries.
    for (auto outcome : {engine::ScriptedOutcome::Skipped, engine::ScriptedOutcome::Failed,
                         engine::ScriptedOutcome::Unavailable}) {
        video->outcome = outcome;
        click(hud.popLives, "Content/ExtraLifeBTN");
        // One frame more than a successful video needs, so a reward wrongly given would have
        // arrived by now.
        frames(2);
        EXPECT_EQ(overlay->currentLives, 0);
        EXPECT_TRUE(hud.popLives->activeSelf());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    }
    // The button for giving up appears after five seconds of real time; this wait covers them by
    // itself, whatever the frames above already used.
    seconds(5);
    click(hud.popLives, "Content/btnCancel/LevelFail");
    EXPECT_FALSE(hud.popLives->activeSelf());
    // The absence of ExtraLifeSuccess between the two calls shows that none of the three videos
    // was rewarded.
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"LifeLost", "LevelFailLives"}));
}

// Closing the offer sets time running again but gives no life: the count is still 0 afterwards.
TEST_F(HudTest, ResetWithNoLivesPausesAndOffersLivesUntilTheOfferIsClosed) {
    for (int i = 0; i < 5; ++i) overlay->MinusLife();
    ASSERT_FALSE(overlay->CheckLife());
    overlay->ShowPopupLiveButton();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(hud.popLiveButton->activeSelf());
    click(hud.popLiveButton, "Content/HintPopupGetLive");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(hud.popLiveButton->activeSelf());
    EXPECT_EQ(overlay->currentLives, 0);
}

TEST_F(HudTest, DerbyRunsNeverShowOrSpendLivesThroughTheOverlay) {
    for (Mode mode : {Mode::Derby, Mode::DerbyOnline}) {
        // This destroys what the fixture built, so its controller, HUD and game manager pointers
        // must not be used from here on; the loop works on its own locals.
        clearWorld();
        engine::SettingsStore::setGlobal(nullptr);
        auto* g = GameObject::create("GameManager")->addComponent<GameManager>();
        frames(1);
        // The mode is set before the HUD is built and has its first frame, so the overlay starts
        // up already in a derby.
        g->currentMode = mode;
        GameObject* c = GameObject::create("Canvas");
        c->addComponent<engine::Canvas>();
        auto* fake = GameObject::create("DerbyModeIGM")->addComponent<FakeLevelController>();
        menu::InGameHud h = menu::buildInGameHud(c);
        // A marker the overlay would not write itself: if it is still there at the end, no call
        // has touched the label.
        h.overlay->text_Lives->text = "-";
        frames(1);
        EXPECT_EQ(h.overlay->currentLives, 5);
        h.overlay->MinusLife();
        h.overlay->LifeLost();
        h.overlay->ExtraLifeSuccess();
        h.overlay->LevelFail();
        EXPECT_EQ(h.overlay->text_Lives->text, "-");
        EXPECT_TRUE(fake->calls.empty());
    }
}

// Label values after each fixed step of a count from `from` to `to`.
std::vector<std::string> countUp(engine::Text* label, int steps) {
    std::vector<std::string> seen;
    for (int i = 0; i < steps; ++i) {
        engine::EngineLoop::frame(0.02);  // one fixed step a frame
        seen.push_back(label->text);
    }
    return seen;
}

// The total rises at once, while the label waits for the coin. The flight takes 50 frames, with
// the middle point at 25, and the count then takes 12 steps.
TEST_F(HudTest, APickupFliesToTheCounterThenCountsToFiftyInTwelveStepsPassingFiftyFive) {
    engine::Text* label = overlay->textPointsGamePlay.get();
    // A known resting colour, so that the blue channel's drop from 1 at the peak and the return to
    // white can both be measured.
    label->color = {1, 1, 1, 1};
    auto* effect = label->gameObject().getComponent<EffectUpScore>();
    int restSize = label->fontSize;
    overlay->EarnCoinGameplay();
    EXPECT_EQ(overlay->pointsGamePlay, 50);
    GameObject* coin = overlay->coinAnimUI.get();
    EXPECT_TRUE(coin->activeSelf());
    frames(25);
    EXPECT_EQ(coin->transform().position(), overlay->posMidAnimCoin->transform().position());
    frames(25);
    EXPECT_FALSE(coin->activeSelf());
    // The coin has just landed: the count is switched on but has not yet written a number.
    EXPECT_EQ(label->text, "00");
    EXPECT_TRUE(effect->mesEffect);

    // Steps of 5 reach 55 at the eleventh (11 x 5), past the target; the twelfth writes the exact
    // 50.
    std::vector<std::string> expected = {"5",  "10", "15", "20", "25", "30",
                                         "35", "40", "45", "50", "55", "50"};
    std::vector<int> sizes;
    std::vector<std::string> seen;
    for (int i = 0; i < 12; ++i) {
        frames(1);
        seen.push_back(label->text);
        sizes.push_back(label->fontSize);
        if (i == 4) {  // the peak: yellow and 5 points bigger
            EXPECT_NEAR(label->color.b, 0.016f, 1e-4);
            EXPECT_EQ(label->fontSize, restSize + 5);
        }
    }
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(effect->mesEffect);
    EXPECT_EQ(label->fontSize, restSize);
    EXPECT_EQ(label->color, glm::vec4(1, 1, 1, 1));
    // Further frames must not move the label once the count has ended.
    frames(5);
    EXPECT_EQ(label->text, "50");
}

// The second pickup comes 40 frames into a flight of 50. Without a restart the coin would vanish
// 10 frames later; instead it needs a full 50 again.
TEST_F(HudTest, ASecondPickupDuringTheFlightStartsTheCoinOverAndBothCount) {
    overlay->EarnCoinGameplay();
    frames(40);
    overlay->EarnCoinGameplay();
    GameObject* coin = overlay->coinAnimUI.get();
    // Read before another frame runs, so the coin must jump back within the call itself.
    EXPECT_EQ(coin->transform().position(), overlay->posStartAnimCoin->transform().position());
    frames(49);
    EXPECT_TRUE(coin->activeSelf());
    frames(1);
    EXPECT_FALSE(coin->activeSelf());
    // A single count of twelve steps ends on the sum of both pickups, 2 x 50.
    frames(12);
    EXPECT_EQ(overlay->pointsGamePlay, 100);
    EXPECT_EQ(overlay->textPointsGamePlay->text, "100");
}

TEST_F(HudTest, CountUpStandsStillWhileFrozenAndCountsDownToo) {
    engine::Text* label = overlay->textPointsGamePlay.get();
    auto* effect = label->gameObject().getComponent<EffectUpScore>();
    // The target comes first and the starting value second, so this counts from 200 down to 100.
    effect->StartEffect(100, 200);
    engine::Time::setTimeScale(0);
    frames(20);
    // The steps do not run at time scale 0, and starting the effect does not write the starting
    // value either.
    EXPECT_EQ(label->text, "00");
    engine::Time::setTimeScale(1);
    EXPECT_EQ(countUp(label, 12).back(), "100");
}

// The effect's length is a number of steps. With 0 or 1 there is no room for a gradual change, so
// the target 70 must appear directly.
TEST_F(HudTest, FewerThanTwoStepsCountAtOnceWithoutDividingByZero) {
    engine::Text* label = overlay->textPointsGamePlay.get();
    auto* effect = label->gameObject().getComponent<EffectUpScore>();
    for (int steps : {0, 1}) {
        effect->timeEffect = steps;
        effect->StartEffect(70, 20);
        frames(4);
        EXPECT_EQ(label->text, "70") << steps;
        EXPECT_FALSE(effect->mesEffect);
        // A floating-point division by zero would leave infinity or not-a-number in the colour,
        // which the text check would miss.
        EXPECT_TRUE(std::isfinite(label->color.r));
    }
}

// One tap on the rating page: the star chosen, and whether it should send the player to the store
// page.
struct RatingCase {
    int stars;
    bool opensStore;
};

class RatingTest : public HudTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingTest, StarsLightUpAndTheThankYouPageFollowsAfterTwoSeconds) {
    const RatingCase c = GetParam();
    // The flag picks the heading: true shows textEpRate, false shows textRate.
    overlay->ShowPopRateUs(true);
    GameObject* pop = hud.popRate;
    EXPECT_TRUE(active(pop, "Content/Rate/textEpRate"));
    EXPECT_FALSE(active(pop, "Content/Rate/textRate"));
    EXPECT_FALSE(active(pop, "Content/Rate_success"));
    // Star buttons are numbered from 1 but the array from 0, so Rate_Star4 lights entries 0 to 3.
    click(pop, "Content/Rate/Rate_Star" + std::to_string(c.stars));
    EXPECT_EQ(store().getInt(GameManager::KeyStar), c.stars);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(overlay->_Star[static_cast<size_t>(i)]->sprite,
                  i < c.stars ? "sprites/star_on" : "sprites/star_off");
    // Building the expected list lets one comparison cover both cases: exactly one address for
    // five stars, none for fewer.
    std::vector<std::string> urls;
    if (c.opensStore) urls.push_back("market://details?id=" + BuildSettings::get().packageName);
    EXPECT_EQ(device->openedUrls(), urls);
    EXPECT_EQ(store().getInt(GameManager::KeyEpRateStar), c.opensStore ? 1 : 0);
    // The answer is already saved, but the page turns later: still there at 1.9 seconds, gone at
    // 2.1.
    seconds(1.9);
    EXPECT_TRUE(active(pop, "Content/Rate"));
    seconds(0.2);
    EXPECT_FALSE(active(pop, "Content/Rate"));
    EXPECT_TRUE(active(pop, "Content/Rate_success"));

    click(pop, "Content/Rate_success/HintPopRate");
    seconds(0.5);
    EXPECT_FALSE(pop->activeSelf());
    overlay->ShowPopRateUs(false);  // opened again: full size, star page, every star off
    EXPECT_EQ(menu::ui::contentOf(pop)->transform().localScale().x, 1.0f);
    EXPECT_TRUE(active(pop, "Content/Rate/textRate"));
    EXPECT_FALSE(active(pop, "Content/Rate/textEpRate"));
    EXPECT_TRUE(active(pop, "Content/Rate"));
    for (auto& star : overlay->_Star) EXPECT_EQ(star->sprite, "sprites/star_off");
}

// Four and five stand on either side of the limit for opening the store; one covers the low end.
INSTANTIATE_TEST_SUITE_P(Stars, RatingTest,
                         ::testing::Values(RatingCase{1, false}, RatingCase{4, false},
                                           RatingCase{5, true}));

// Closing shrinks the content to zero and then hides the popup, leaving the zero scale behind.
// Whoever shows it again must call Reset, which also cancels a close in progress.
TEST_F(HudTest, ThePopupShrinksAwayAndMustBeResetToShowAtFullSizeAgain) {
    GameObject* pop = hud.popRate;
    auto* anim = pop->getComponent<AnimationPopup>();
    anim->timeHint = 0.4f;
    GameObject* content = anim->content.get();
    pop->setActive(true);
    anim->Reset();
    anim->HintAnimated();
    engine::Time::setTimeScale(0);  // closing does not wait for game time
    frames(10);
    // Ten frames of 0.02 seconds make 0.2, half of the 0.4 second close, so half the size is left.
    EXPECT_NEAR(content->transform().localScale().x, 0.5f, 1e-4);
    EXPECT_TRUE(pop->activeSelf());
    frames(10);
    EXPECT_FALSE(pop->activeSelf());
    EXPECT_EQ(content->transform().localScale(), glm::vec3(0));

    pop->setActive(true);
    // Activating the popup does not restore the scale; without Reset it would be open but
    // invisible.
    EXPECT_EQ(content->transform().localScale(), glm::vec3(0));
    anim->Reset();
    EXPECT_EQ(content->transform().localScale(), glm::vec3(1));

    anim->HintAnimated();  // shown again during a close: it stays
    frames(5);
    anim->Reset();
    // The close had 15 frames to go when it was reset, so 30 would have finished it had it still
    // been running.
    frames(30);
    EXPECT_TRUE(pop->activeSelf());
    EXPECT_EQ(content->transform().localScale(), glm::vec3(1));
}

TEST_F(HudTest, CrackShowsForTwoSecondsOfGameTime) {
    overlay->CallEffCrack();
    EXPECT_TRUE(overlay->effCrack->activeSelf());
    engine::Time::setTimeScale(0);
    // Three frozen seconds exceed the two the crack lasts, so a timer on real time would have
    // hidden it here.
    seconds(3);
    EXPECT_TRUE(overlay->effCrack->activeSelf());
    engine::Time::setTimeScale(1);
    seconds(1.9);
    EXPECT_TRUE(overlay->effCrack->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(overlay->effCrack->activeSelf());
}

TEST_F(HudTest, CarNoticeSendsThePlayerToTheGarageOnThatCar) {
    bool menuBuilt = false;
    // The builder records the load in a local flag held by reference, and must be registered
    // before the click that asks for the scene.
    engine::SceneManager::registerScene(1, "MainMenu", [&](engine::Scene&) { menuBuilt = true; });
    overlay->ShowPopNotiUnlockCar(2);
    EXPECT_TRUE(hud.popNotiUnlockCar->activeSelf());
    click(hud.popNotiUnlockCar, "Content/HintPopNotiUnlockCar");
    // The car number is left on the game manager, where the menu can find it after the scene
    // change.
    EXPECT_TRUE(gm->checkUnlockCar);
    EXPECT_EQ(gm->levelCarNoticeUnlock, 2);
    // The load is carried out on the next frame, not inside the click.
    frames(1);
    EXPECT_TRUE(menuBuilt);
}

// The balance label is made by hand and given its counting effect before the overlay is pointed at
// it.
TEST_F(HudTest, RewardCoinsWithABadStartPointOrNoPoolStillCountTheBalance) {
    engine::Text* balance = menu::ui::label(canvas, "TotalCoins", "", 40, {200, 60}, {0, 0});
    balance->gameObject().addComponent<EffectUpScore>();
    overlay->TotalCoins = balance;
    store().setInt(GameManager::TotalPoint, 300);
    // Capturing has to begin before the call, or the message would be missed.
    engine::LogCapture log;
    overlay->EffectCoinReward(3, 100);  // no start points at all
    EXPECT_TRUE(log.contains("EffectCoinReward: no coin start point 3 (the scene has 0)"));
    // Twelve frames cover the twelve counting steps. The label ends on the stored 300, not 400:
    // the 100 passed in is not added to the balance.
    frames(12);
    EXPECT_EQ(balance->text, "300");
}

}  // namespace
