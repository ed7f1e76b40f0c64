/*
 * Checks the level-complete, time-up and failure panels together with the reward payment and the
 * coin flight that follows it. A small controller works out the reward from the overlay's pickups,
 * adds it to the stored total, and then has the overlay send the coins and bring the total label
 * up to date. The panels' buttons reach that controller by operation name, so a click in a test
 * runs the whole path. Countdowns and flights are stepped in frames of 0.02 s, which is why many
 * checks fall one frame before and one frame after an event.
 */
#include <gtest/gtest.h>

#include "core/SoundManager.h"
#include "menu/hud/InGameHud.h"
#include "menu/hud/PlayFixture.h"
#include "menu/motions/EffectUpScore.h"
#include "modes/common/EffectCoin.h"
#include "modes/common/MissionComplete.h"
#include "modes/common/ResultPanelsBuilder.h"
#include "modes/common/TimeFinished.h"
#include "platform/audio/AudioSource.h"
#include "ui/WidgetKit.h"

using engine::GameObject;

namespace {

// The reward half of a level controller, as the modes wire it to the level-complete panel.
class RewardController : public engine::Component {
    RAVELOCK_COMPONENT(RewardController)
  public:
    results::ResultPanels panels;
    // On a stunt level 3 the level itself pays 250, the base of the 850 and 1250 expected further
    // down.
    int currentLevel = 3;
    int points = 0;
    std::vector<std::string> calls;

    // The names must match those the panel buttons are wired to. The two reward operations do real
    // work, while the others only log their name, so a test can compare which calls came and in
    // what order. Capturing op by value is enough, as it points at a string literal.
    RewardController() {
        operation("CollectReward", [this] { CollectReward(); });
        operation("WatchAdsX2Reward", [this] { WatchAdsX2Reward(); });
        for (const char* op :
             {"NextLevel", "RestartLevel", "LevelFail", "ExtraTimeBTN", "modeSelectionClick"})
            operation(op, [this, op] { calls.push_back(op); });
        operation("LoadScene",
                  [this](const std::string& scene) { calls.push_back("LoadScene " + scene); });
    }
    void ShowLevelComplete() {
        panels.MissionCompletePanel->setActive(true);
        panels.missionComplete->CallStart();
        // The reward is taken untripled here, because WatchAdsX2Reward multiplies points by 3
        // itself; passing true would triple it twice.
        points = MissionComplete::Reward(Mode::Stunts, currentLevel,
                                         UIGamePlay::instance()->pointsGamePlay, false);
        auto& store = engine::SettingsStore::global();
        panels.TotalPoints->text = std::to_string(store.getInt(GameManager::TotalPoint));
        panels.currentPoints->text = std::to_string(points);
        panels.txtPointsX3->text = std::to_string(points * 3);
    }
    // The store is raised before the coins start, because EffectCoinReward only shows the payment
    // and the label ends on the stored total. Swapping buttonBot1 for buttonBot2 takes both reward
    // buttons away at once, so a click cannot pay a second time.
    void Pay(int number, int amount) {
        auto& store = engine::SettingsStore::global();
        store.setInt(GameManager::TotalPoint, store.getInt(GameManager::TotalPoint) + amount);
        UIGamePlay::instance()->EffectCoinReward(number, amount);
        panels.buttonBot1->setActive(false);
        panels.buttonBot2->setActive(true);
    }
    void CollectReward() { Pay(0, points); }
    void WatchAdsX2Reward() {
        // The video may end after the controller is gone, so the callback holds a Ref and checks
        // it before touching any member.
        engine::Ref<RewardController> self(this);
        AdsManager::Instance()->ShowRewardedAd([self] {
            if (!self) return;
            self->Pay(1, self->points * 3);
            MissionComplete::instance()->EndCountDown();
        });
    }
};

class ResultsTest : public PlayTest {
  protected:
    // The order matters: the panels are built with the controller and the HUD, so both must exist
    // first. The total starts at 1000, so every total expected later is 1000 plus what was paid.
    void SetUp() override {
        PlayTest::SetUp();
        store().setInt(GameManager::TotalPoint, 1000);
        controller = GameObject::create("IngameManager")->addComponent<RewardController>();
        hud = menu::buildInGameHud(canvas);
        controller->panels = results::buildResultPanels(canvas, controller, &hud);
        panels = &controller->panels;
        frames(1);
    }
    RewardController* controller = nullptr;
    menu::InGameHud hud;
    results::ResultPanels* panels = nullptr;
    MissionComplete* mc() const { return panels->missionComplete; }
};

TEST(RewardAmounts, LevelRewardPlusPickupsTripledAfterTheVideo) {
    struct Case {
        Mode mode;
        int level, pickups;
        bool tripled;
        int reward;
    };
    // Pickups are added to the level's own reward before tripling: stunt level 3 gives 250 + 600 =
    // 850, and (250 + 600) * 3 = 2550 after the video. Without pickups the rows show the bare
    // level rewards, such as 250 for stunt level 1 and 500 * 3 = 1500 for the online derby.
    const Case cases[] = {
        {Mode::Stunts, 3, 600, false, 850}, {Mode::Stunts, 3, 600, true, 2550},
        {Mode::Stunts, 1, 0, false, 250},   {Mode::Stunts, 4, 100, false, 600},
        {Mode::Racing, 3, 50, false, 100},  {Mode::Racing, 4, 0, true, 300},
        {Mode::Derby, 1, 150, false, 650},  {Mode::DerbyOnline, 9, 0, true, 1500},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MissionComplete::Reward(c.mode, c.level, c.pickups, c.tripled), c.reward)
            << static_cast<int>(c.mode) << " level " << c.level;
}

// The level-complete countdown runs on the real-time tween clock and the time-up one on real
// time, so neither waits for nor hurries with the game's time scale.
class CountdownClockTest : public ResultsTest, public ::testing::WithParamInterface<float> {};

TEST_P(CountdownClockTest, LevelCompleteCountsFiveToZeroInFiveSecondsThenShowsTheWayOut) {
    panels->MissionCompletePanel->setActive(true);
    mc()->CallStart();
    engine::Time::setTimeScale(GetParam());
    GameObject* number = &mc()->txtCountDown->gameObject();
    EXPECT_EQ(mc()->txtCountDown->text, "5");
    EXPECT_FALSE(mc()->btnCancel->activeSelf());
    EXPECT_TRUE(mc()->imageHand->activeSelf());
    // 25 frames are 0.5 s. The number is at half size in the middle of a step and back at full
    // size when the next digit appears.
    frames(25);
    EXPECT_NEAR(number->transform().localScale().x, 0.5f, 1e-4);
    frames(25);
    EXPECT_NEAR(number->transform().localScale().x, 1.0f, 1e-4);
    EXPECT_EQ(mc()->txtCountDown->text, "4");
    for (const char* shown : {"3", "2", "1"}) {
        frames(50);
        EXPECT_EQ(mc()->txtCountDown->text, shown);
    }
    // 200 frames have run so far. These 49 bring the clock to 4.98 s, and the single frame after
    // them completes the five seconds, so the change is pinned to one exact frame.
    frames(49);
    EXPECT_FALSE(mc()->btnCancel->activeSelf());
    EXPECT_TRUE(mc()->imageHand->activeSelf());
    frames(1);
    EXPECT_EQ(mc()->txtCountDown->text, "0");
    EXPECT_TRUE(mc()->btnCancel->activeSelf());
    EXPECT_FALSE(mc()->imageHand->activeSelf());
    EXPECT_FALSE(mc()->imageTime->activeSelf());
}

TEST_P(CountdownClockTest, TimeUpCountsFiveToZeroInFiveRealSecondsThenShowsTheWayOut) {
    panels->timeFinishedPanel->setActive(true);
    engine::Time::setTimeScale(GetParam());
    TimeFinished* tf = panels->timeFinished;
    tf->CallStart();
    EXPECT_EQ(tf->txtCountDown->text, "5");
    EXPECT_FALSE(tf->btnCancel->activeSelf());
    for (const char* shown : {"4", "3", "2", "1"}) {
        seconds(1);
        EXPECT_EQ(tf->txtCountDown->text, shown);
    }
    // This reaches 4.98 s and the next step 5.02 s, so the end may fall on either frame around
    // five seconds.
    seconds(0.98);
    EXPECT_FALSE(tf->btnCancel->activeSelf());
    seconds(0.04);
    EXPECT_EQ(tf->txtCountDown->text, "0");
    EXPECT_TRUE(tf->btnCancel->activeSelf());
}

// Scale 0 is a frozen game and 2 a doubled one: a countdown on game time would never end at 0 and
// would take 2.5 s at 2.
INSTANTIATE_TEST_SUITE_P(TimeScales, CountdownClockTest, ::testing::Values(1.0f, 0.0f, 2.0f));

TEST_F(ResultsTest, CallingStartAgainCountsOverFromTheTopWithoutDoubleSteps) {
    panels->MissionCompletePanel->setActive(true);
    mc()->CallStart();
    seconds(2.5);
    EXPECT_EQ(mc()->txtCountDown->text, "3");
    mc()->CallStart();
    EXPECT_EQ(mc()->txtCountDown->text, "5");
    // One second after the restart there must be a single step. Had the first countdown survived,
    // it would also have stepped 3.0 s after its own start, and shown the cancel button 2.5 s
    // after the restart.
    seconds(1);
    EXPECT_EQ(mc()->txtCountDown->text, "4");
    seconds(3.98);
    EXPECT_FALSE(mc()->btnCancel->activeSelf());
    seconds(0.04);
    EXPECT_TRUE(mc()->btnCancel->activeSelf());

    TimeFinished* tf = panels->timeFinished;
    panels->timeFinishedPanel->setActive(true);
    tf->CallStart();
    seconds(2.5);
    tf->CallStart();
    // The first countdown would have ended 2.5 s after the restart, so a hidden button at 4.9 s
    // shows that only the second one runs.
    seconds(4.9);
    EXPECT_EQ(tf->txtCountDown->text, "1");
    EXPECT_FALSE(tf->btnCancel->activeSelf());
}

TEST_F(ResultsTest, TwelvePickupsOnLevelThreePay850OrTriple2550OnceAfterTheVideo) {
    for (int i = 0; i < 12; ++i) {
        hud.overlay->EarnCoinGameplay();
        frames(5);
    }
    EXPECT_EQ(hud.overlay->pointsGamePlay, 600);
    controller->ShowLevelComplete();
    EXPECT_EQ(panels->currentPoints->text, "850");
    EXPECT_EQ(panels->txtPointsX3->text, "2550");
    EXPECT_EQ(panels->TotalPoints->text, "1000");

    seconds(2);  // the video before the countdown ends
    click(panels->MissionCompletePanel, "Content/buttonBot1/WatchAdsX2Reward");
    frames(1);
    // 1000 plus the tripled 2550.
    EXPECT_EQ(store().getInt(GameManager::TotalPoint), 3550);
    EXPECT_FALSE(mc()->imageTime->activeSelf());  // at once
    EXPECT_TRUE(panels->buttonBot2->activeSelf());
    // The plain reward's button sits under buttonBot1, which Pay has just switched off, so click
    // must refuse.
    std::string why;
    EXPECT_FALSE(
        panels->MissionCompletePanel->findChild("Content/buttonBot1/btnCancel/CollectReward")
            ->getComponent<engine::Button>()
            ->click(&why));  // only one of the two can be taken

    // Pay does not write the label itself; the overlay brings it to the stored total within these
    // 12 frames, 0.24 s.
    frames(12);
    EXPECT_EQ(panels->TotalPoints->text, "3550");
    // With the 2 s, 0.02 s and 0.24 s already run, this comes to 4.86 s, and the next step passes
    // 5 s.
    seconds(2.6);  // the hidden countdown still reaches 0 and shows the way out
    EXPECT_FALSE(mc()->btnCancel->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(mc()->btnCancel->activeSelf());
}

TEST_F(ResultsTest, AnUnwatchedVideoPaysNothingAndThePlainRewardWaitsForTheCountdown) {
    controller->ShowLevelComplete();
    // The outcome must be set before the click, as that is when the video is requested. A skipped
    // one never runs the reward callback, so neither the total nor the countdown frame changes.
    video->outcome = engine::ScriptedOutcome::Skipped;
    click(panels->MissionCompletePanel, "Content/buttonBot1/WatchAdsX2Reward");
    frames(2);
    EXPECT_EQ(store().getInt(GameManager::TotalPoint), 1000);
    EXPECT_TRUE(mc()->imageTime->activeSelf());
    EXPECT_FALSE(
        panels->MissionCompletePanel->findChild("Content/buttonBot1/btnCancel/CollectReward")
            ->activeInHierarchy());
    seconds(5);
    click(panels->MissionCompletePanel, "Content/buttonBot1/btnCancel/CollectReward");
    // No pickups were collected, so only the level's 250 is added.
    EXPECT_EQ(store().getInt(GameManager::TotalPoint), 1250);
    click(panels->MissionCompletePanel, "Content/buttonBot2/NextBTN");
    click(panels->MissionCompletePanel, "Content/buttonBot2/LoadScene");
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"NextLevel", "LoadScene MainMenu"}));
}

TEST_F(ResultsTest, TheTimeUpAndFailurePanelsCallTheControllerByName) {
    panels->timeFinishedPanel->setActive(true);
    panels->timeFinished->CallStart();
    click(panels->timeFinishedPanel, "Content/ExtraTimeBTN");
    // RestartLevel lies under btnCancel, which stays hidden until the five seconds are over.
    seconds(5.1);
    click(panels->timeFinishedPanel, "Content/btnCancel/RestartLevel");
    panels->MissionFailPanel->setActive(true);
    click(panels->MissionFailPanel, "Content/modeSelectionClick");
    // Three clicks leave four calls: LevelFail must reach the controller before RestartLevel does.
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"ExtraTimeBTN", "LevelFail",
                                                           "RestartLevel", "modeSelectionClick"}));
}

TEST_F(ResultsTest, TheCountdownEndedByTheVideoIsTheFirstPanelShown) {
    // The race's time-up panel carries a countdown too: shown first, it takes the instance.
    GameObject* timeUp = menu::ui::popup(canvas, "RaceTimeUp", "TIME'S UP!", {600, 400});
    auto* raceCount = timeUp->addComponent<MissionComplete>();
    GameObject* frame = menu::ui::element(timeUp, "imageTime", {100, 100});
    raceCount->imageTime = frame;
    timeUp->setActive(true);
    raceCount->CallStart();
    panels->MissionCompletePanel->setActive(true);
    mc()->CallStart();
    // The later CallStart on the level-complete panel does not take the instance over, so
    // EndCountDown hides the race's frame and leaves the other one showing.
    ASSERT_EQ(MissionComplete::instance(), raceCount);
    MissionComplete::instance()->EndCountDown();
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_TRUE(mc()->imageTime->activeSelf());
}

TEST_F(ResultsTest, ACoinFliesToTheMiddleInSixTenthsAndOnToTheLabelInFourEvenWhenFrozen) {
    GameObject* coin = panels->effcoin[0];
    auto* flight = coin->getComponent<EffectCoin>();
    panels->MissionCompletePanel->setActive(true);
    coin->transform().setPosition({0, 0, 0});
    engine::Time::setTimeScale(0);
    flight->SetUp({100, 50, 0}, {300, 200, 0});
    EXPECT_TRUE(coin->activeSelf());
    // The first leg takes 0.6 s, or 30 frames, and must end exactly on the middle point.
    frames(30);
    EXPECT_EQ(coin->transform().position(), glm::vec3(100, 50, 0));
    // Ten frames are half of the 0.4 s second leg, so an even flight stands at x = (100 + 300) / 2
    // = 200.
    frames(10);
    EXPECT_NEAR(coin->transform().position().x, 200, 1e-3);
    frames(10);
    EXPECT_EQ(coin->transform().position(), glm::vec3(300, 200, 0));
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_FALSE(flight->flying());
}

// Counts the pulses of the home overlay's coin icon.
class FakeHomeOverlay : public engine::Component {
    // The macro gets UIManager, not the class's own name, so the code that pulses the icon by
    // operation name finds this component as the home overlay.
    RAVELOCK_COMPONENT(UIManager)
  public:
    int pulses = 0;
    FakeHomeOverlay() {
        operation("ScaleIconCoin", [this] { ++pulses; });
    }
};

TEST_F(ResultsTest, TwelveRewardCoinsArriveInTurnAndTheSoundRestartsOnlyOnceFinished) {
    GameObject* soundObj = GameObject::create("SoundManager");
    auto* sound = soundObj->addComponent<SoundManager>();
    auto* source = soundObj->addComponent<engine::AudioSource>();
    // The clip is shorter than the span of the arrivals, so the sound has to start more than once.
    source->clip = std::make_shared<engine::AudioClip>("coin", 0.3f);
    sound->sourceCoin = source;
    auto* home = GameObject::create("UIManager")->addComponent<FakeHomeOverlay>();

    panels->MissionCompletePanel->setActive(true);
    store().setInt(GameManager::TotalPoint, 1850);
    hud.overlay->EffectCoinReward(0, 850);
    // -1 means not yet arrived. The launched flags are needed because a coin waiting its turn is
    // not flying either, and would otherwise count as landed in the first frame.
    std::vector<int> arrivedAt(panels->effcoin.size(), -1);
    std::vector<bool> launched(panels->effcoin.size(), false);
    std::vector<double> soundStarts;
    bool wasPlaying = false;
    float lastTime = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        frames(1);
        for (size_t i = 0; i < panels->effcoin.size(); ++i) {
            bool flying = panels->effcoin[i]->getComponent<EffectCoin>()->flying();
            if (flying) launched[i] = true;
            if (launched[i] && arrivedAt[i] < 0 && !flying) {
                EXPECT_FALSE(panels->effcoin[i]->activeSelf());
                arrivedAt[i] = frame;
            }
        }
        bool playing = source->isPlaying();
        // A start is either silence turning into sound or a playback position that jumped back;
        // the second catches a restart between two frames that both find the source playing.
        if (playing && (!wasPlaying || source->time() < lastTime))
            soundStarts.push_back(engine::Time::unscaledTime());
        wasPlaying = playing;
        lastTime = source->time();
    }
    for (size_t i = 0; i < arrivedAt.size(); ++i) {
        ASSERT_GT(arrivedAt[i], 0) << "coin " << i;
        if (i > 0) {
            EXPECT_GT(arrivedAt[i], arrivedAt[i - 1]) << "coin " << i;
        }
    }
    // 0.05 s is 2.5 frames, so each wait ends on the third frame and the next one counts from
    // there; that makes 33 frames in all, not 28.
    EXPECT_EQ(arrivedAt.back() - arrivedAt.front(), 11 * 3);  // 0.05 s apart, 3 frames of 0.02 s
    // The arrivals span 0.66 s and the sound lasts 0.3 s: it plays at the first arrival and then
    // at the first arrival after each play has ended, never restarted while playing.
    ASSERT_EQ(soundStarts.size(), 3u);
    for (size_t i = 1; i < soundStarts.size(); ++i)
        EXPECT_GE(soundStarts[i] - soundStarts[i - 1], 0.3 - 1e-6);
    EXPECT_EQ(home->pulses, 12);
    EXPECT_EQ(panels->TotalPoints->text, "1850");
}

TEST_F(ResultsTest, CoinsWithoutAHomeOverlayOrPoolStillLandAndCount) {
    panels->MissionCompletePanel->setActive(true);
    hud.overlay->EffectCoinReward(1, 250);
    seconds(2);
    for (GameObject* coin : panels->effcoin) EXPECT_FALSE(coin->activeSelf());
    // The 250 was never stored, so the label stays at 1000: it follows the store, not the amount
    // handed to EffectCoinReward.
    EXPECT_EQ(panels->TotalPoints->text, "1000");

    // With no coins to land, the label must still reach the stored total.
    hud.overlay->effcoin.clear();
    store().setInt(GameManager::TotalPoint, 1100);
    hud.overlay->EffectCoinReward(0, 100);
    frames(12);
    EXPECT_EQ(panels->TotalPoints->text, "1100");
}

TEST_F(ResultsTest, TheOverlayPopupsDrawAboveTheResultPanels) {
    int panelsAt = panels->MissionCompletePanel->siblingIndex();
    // A higher sibling index draws later and so on top. SetUp builds the HUD before the panels, so
    // creation order alone would leave the popups underneath.
    EXPECT_GT(hud.popups->siblingIndex(), panelsAt);
    EXPECT_GT(hud.popups->siblingIndex(), panels->MissionFailPanel->siblingIndex());
    EXPECT_NE(hud.popLives->getComponent<TimeFinished>(), nullptr);
}

}  // namespace
