// The arena's match controller in the real arena scene: the set-up and its timings, the internet
// gate, the board through the wrecks that the car scripts report, the player's own wreck, the
// result panel with the rank and the reward.
#include "ArenaFixture.h"
#include "modes/derby/LevelDataDerbyModeScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/automation/PlayerActions.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/CarController.h"

using namespace arena_test;

namespace {

// Wrecks an opponent the way a rocket or the zone does: health used up, then the check.
void wreck(AIDerbyOnlineScript* a) {
    a->Health = 0;
    a->CheckExplodeCarAI();
}

}  // namespace

TEST_F(ArenaFixture, OpponentsComeOneAndAHalfSecondsApartUnderTheOverlay) {
    open();
    engine::GameObject* play = engine::SceneManager::findPath("startingPopup/Content/startTheRace");
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(gm->loading1->activeSelf());
    EXPECT_NE(gm->Player.get(), nullptr) << "the player's car comes first";
    EXPECT_EQ(boardOrder(), (std::vector<int>{0}));
    EXPECT_EQ(gm->CarsLeftText->text, "0");
    // Opponent k (1 to 5) comes 1 + 1.5 (k - 1) s after the scene opened; the overlay at 8.5 s.
    struct Step {
        double at;
        int cars;
        bool overlay;
    } steps[] = {{0.95, 0, true}, {1.05, 1, true}, {2.45, 1, true}, {2.55, 2, true},
                 {4.05, 3, true}, {5.55, 4, true}, {6.95, 4, true}, {7.05, 5, true},
                 {8.45, 5, true}, {8.55, 5, false}};
    double now = 0.04;  // the two frames open() ran
    for (const Step& s : steps) {
        seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(static_cast<int>(gm->AICar.size()), s.cars) << "at " << s.at;
        EXPECT_EQ(gm->CarsLeftText->text, std::to_string(s.cars)) << "at " << s.at;
        EXPECT_EQ(static_cast<int>(boardOrder().size()), s.cars + 1) << "at " << s.at;
        EXPECT_EQ(gm->loading1->activeSelf(), s.overlay) << "at " << s.at;
        // Until the overlay goes, a player cannot reach the starting popup's PLAY.
        const std::string why = engine::PlayerActions::whyNotVisible(*play, "PLAY");
        EXPECT_EQ(why.empty(), !s.overlay) << "at " << s.at << ": " << why;
    }
    // The board starts as "You" followed by the opponents in spawn order, the player last.
    EXPECT_EQ(boardOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(gm->rankPlayer(), 6);
    refresh();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(opponents[static_cast<size_t>(i)]->name(), "opponent Car" + std::to_string(i));
        EXPECT_EQ(gm->positionpanel[static_cast<size_t>(i)]->name(),
                  "PositionPanel " + std::to_string(i));
        // Frozen at its start until the countdown releases it.
        EXPECT_FALSE(opponents[static_cast<size_t>(i)]
                         ->getComponent<engine::CarController>()
                         ->controlInput());
    }
    EXPECT_TRUE(gm->startingPopup->activeSelf());
}

TEST_F(ArenaFixture, TheArenaIsAlwaysLevelFiveUnderTheThirdSky) {
    // Whatever the derby's progress and sky unlocks hold.
    store().setInt(GameManager::CurrentLevel, 2);
    store().setInt("UnlockedDerbyLevels", 9);
    open();
    EXPECT_EQ(gm->currentLevel, 5);
    EXPECT_EQ(gm->currentSkybox, 2);
    ASSERT_GE(gm->Skyboxes.size(), 3u);
    EXPECT_EQ(engine::RenderSettings::skybox, gm->Skyboxes[2]);
    ASSERT_EQ(gm->LevlesScript.size(), 6u);
    EXPECT_TRUE(gm->LevlesScript[5]->gameObject().activeSelf());
    EXPECT_EQ(gm->LevlesScript[5]->totalAICars, 5);
    EXPECT_EQ(gm->LevlesScript[5]->spawnPoint.size(), 6u);
    EXPECT_EQ(gm->TimeShow->text, "05:00");
    // The player starts on the record's first spawn point.
    EXPECT_LT(glm::distance(gm->Player->transform().position(),
                            gm->LevlesScript[5]->spawnPoint[0]->position()),
              1.5f);
}

TEST_F(ArenaFixture, TheLoadingPictureIsTheSelectedCarOrTheFirstOne) {
    struct Case {
        int selected;
        const char* picture;
    } cases[] = {{9, "ImageCar/Car_9"}, {0, "ImageCar/Car_0"}, {99, "ImageCar/Car_0"}};
    for (const Case& c : cases) {
        store().setInt("SelectedVehicle", c.selected);
        open();
        EXPECT_EQ(gm->imageCarPlayer->sprite, c.picture) << c.selected;
        // At its natural size, whatever size the overlay's slot was.
        auto picture = engine::Texture::load(c.picture);
        ASSERT_NE(picture, nullptr) << c.picture;
        EXPECT_EQ(
            gm->imageCarPlayer->gameObject().getComponent<engine::RectTransform>()->sizeDelta.get(),
            glm::vec2(picture->width(), picture->height()))
            << c.selected;
        ASSERT_TRUE(engine::SceneManager::loadScene("MainMenu"));
        frames(2);
    }
}

TEST_F(ArenaFixture, OfflineTheInternetPopupShowsAndNothingIsSpawned) {
    open(false);
    seconds(10);
    EXPECT_TRUE(gm->offline());
    EXPECT_TRUE(gm->popInternet->activeSelf());
    EXPECT_FALSE(gm->loading1->activeSelf());
    EXPECT_FALSE(gm->startingPopup->activeSelf());
    EXPECT_TRUE(gm->AICar.empty());
    EXPECT_EQ(gm->Player.get(), nullptr);
    EXPECT_TRUE(gm->listProfileCarGamePlay.empty());
    EXPECT_FALSE(gm->startGame);
    // Its button is the way out: back to the menu.
    engine::GameObject* menu = engine::SceneManager::findPath("popInternet/Content/LoadScene");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(engine::PlayerActions::whyNotVisible(*menu, "MENU"), "");
    ASSERT_TRUE(menu->getComponent<engine::Button>()->click());
    seconds(1.5);
    EXPECT_EQ(engine::SceneManager::activeScene()->name(), "MainMenu");
}

TEST_F(ArenaFixture, TheBoardOrderAfterEachWreck) {
    // Wrecks in turn: an opponent by its number (1 to 5), or -1 for the player's car.
    struct Step {
        int car;
        std::vector<int> board;
        int rank;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        bool won;
    } cases[] = {
        {"five opponents, out of order",
         {{3, {1, 2, 4, 0, 5, 3}, 4},
          {1, {2, 0, 4, 5, 1, 3}, 2},
          {5, {0, 2, 4, 5, 1, 3}, 1},
          {2, {0, 4, 2, 5, 1, 3}, 1},
          {4, {0, 4, 2, 5, 1, 3}, 1}},
         true},
        {"the player wrecked after two, then one more",
         {{2, {1, 3, 4, 0, 5, 2}, 4},
          {4, {1, 0, 3, 5, 4, 2}, 2},
          {-1, {1, 3, 5, 0, 4, 2}, 4},
          {1, {3, 0, 5, 1, 4, 2}, 2}},
         false},
        {"the player wrecked first", {{-1, {1, 2, 3, 4, 5, 0}, 6}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        spawned();
        std::vector<AIDerbyOnlineScript*> byId(6, nullptr);
        for (int i = 0; i < 5; ++i) byId[static_cast<size_t>(opponent(i)->IDAICar)] = opponent(i);
        int n = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE("wreck " + std::to_string(++n));
            if (s.car < 0) {
                // Rammed at no health left: the derby's wreck path.
                player()->Health = 0;
                player()->onCollisionEnter(contact(opponents[0], 5.0f));
                EXPECT_EQ(centre(), "You Destroyed");
            } else {
                wreck(byId[static_cast<size_t>(s.car)]);
                EXPECT_EQ(centre(), byId[static_cast<size_t>(s.car)]->nameCar + " Destroyed");
            }
            EXPECT_EQ(boardOrder(), s.board);
            EXPECT_EQ(gm->rankPlayer(), s.rank);
            EXPECT_EQ(gm->countCarDestroy(), n);
            const int id = s.car < 0 ? 0 : s.car;
            EXPECT_TRUE(card(id)->imageDestroy->activeSelf());
            frames(5);
        }
        seconds(3.1);
        EXPECT_TRUE(gm->MissionCompletePanel->activeSelf());
        EXPECT_EQ(gm->textRankPlayerComplete->text, std::to_string(c.steps.back().rank));
        EXPECT_EQ(gm->theMatchIsOver(), c.steps.size() == 5u);
        ASSERT_TRUE(engine::SceneManager::loadScene("MainMenu"));
        frames(2);
    }
}

TEST_F(ArenaFixture, ACarReportedTwiceIsCountedOnce) {
    spawned();
    AIDerbyOnlineScript* a = opponent(2);
    const std::string name = a->nameCar;
    wreck(a);
    const std::vector<int> board = boardOrder();
    // Its other reports: the wreck check again, the controller's both ways, a repeat by id.
    a->CheckExplodeCarAI();
    gm->RemoveCar(opponents[2]);
    gm->RemoveCar(opponents[2], a->IDAICar, name);
    gm->RemoveCar(nullptr, a->IDAICar, name);
    EXPECT_EQ(gm->countCarDestroy(), 1);
    EXPECT_EQ(gm->rankPlayer(), 4);
    EXPECT_EQ(boardOrder(), board);
    EXPECT_EQ(gm->CarsLeftText->text, "4");
    // Two opponents that share a name are still two cars.
    opponent(4)->nameCar = opponent(3)->nameCar;
    wreck(opponent(3));
    EXPECT_EQ(centre(), opponent(4)->nameCar + " Destroyed");
    wreck(opponent(4));
    EXPECT_EQ(centre(), opponent(4)->nameCar + " Destroyed");
    EXPECT_EQ(gm->countCarDestroy(), 3);
    EXPECT_EQ(gm->rankPlayer(), 1);
    // A number that is no card changes nothing.
    gm->RemoveCar(nullptr, 9, "Nobody");
    gm->RemoveCar(nullptr, -1, "Nobody");
    EXPECT_EQ(gm->countCarDestroy(), 3);
}

TEST_F(ArenaFixture, ThePlayersWreckRanksItLastOfTheCarsStillInPlay) {
    spawned();
    startMatch();
    wreck(opponent(0));
    wreck(opponent(1));
    EXPECT_EQ(gm->rankPlayer(), 2);
    // Wrecked by a ram at no health left, then a fall-out on the way: one wreck.
    PlayerDerbyOnlineScript* p = player();
    p->Health = 0;
    p->onCollisionEnter(contact(opponents[3], 5.0f));
    ASSERT_TRUE(p->vehicleDestroyed);
    gm->playerHit();
    gm->MissionFail();
    EXPECT_EQ(gm->rankPlayer(), 4);
    EXPECT_EQ(gm->countCarDestroy(), 3);
    EXPECT_EQ(gm->StartRaceText->color, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(gm->GameFinished);
    EXPECT_FALSE(gm->MissionFailPanel->activeSelf());
    EXPECT_FALSE(gm->btnRocket->gameObject().activeInHierarchy()) << "in-match controls hidden";
    // The timer stops with the wreck.
    const std::string shown = gm->TimeShow->text;
    seconds(2.9);
    EXPECT_EQ(gm->TimeShow->text, shown);
    EXPECT_FALSE(gm->MissionCompletePanel->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(gm->MissionCompletePanel->activeSelf());
    EXPECT_EQ(gm->textRankPlayerComplete->text, "4");
}

TEST_F(ArenaFixture, AWreckBetweenThePlayersAndThePanelStillLiftsTheRankShown) {
    spawned();
    startMatch();
    wreck(opponent(0));
    wreck(opponent(1));
    gm->MissionFail();
    EXPECT_EQ(gm->rankPlayer(), 4);
    seconds(1);
    wreck(opponent(2));
    EXPECT_EQ(gm->rankPlayer(), 2);
    seconds(2.1);
    EXPECT_TRUE(gm->MissionCompletePanel->activeSelf());
    EXPECT_EQ(gm->textRankPlayerComplete->text, "2");
}

TEST_F(ArenaFixture, FiveWrecksWinTheMatchAndPayTheReward) {
    spawned();
    startMatch();
    store().setInt(GameManager::TotalPoint, 120);
    for (int i = 0; i < 5; ++i) {
        wreck(opponent(i));
        if (i < 4) {
            EXPECT_FALSE(gm->theMatchIsOver()) << i;
        }
    }
    EXPECT_TRUE(gm->theMatchIsOver());
    EXPECT_EQ(gm->rankPlayer(), 1);
    EXPECT_TRUE(gm->GameFinished);
    // Wrecked on a barrel on the way to the panel: the match stays won.
    const std::string last = centre();
    player()->Health = 0;
    engine::GameObject* barrel = engine::SceneManager::findPath("Barrel0");
    ASSERT_NE(barrel, nullptr);
    engine::Collision knock;
    knock.collider = barrel->getComponent<engine::Collider>();
    knock.gameObject = barrel;
    knock.relativeVelocity = {0, 0, 6};
    player()->onCollisionEnter(knock);
    EXPECT_EQ(centre(), last);
    EXPECT_EQ(gm->countCarDestroy(), 5);
    EXPECT_EQ(store().getInt("LvlFailedAdCallDB", 0), 0);
    seconds(2.9);
    EXPECT_FALSE(gm->MissionCompletePanel->activeSelf());
    seconds(0.2);
    ASSERT_TRUE(gm->MissionCompletePanel->activeSelf());
    EXPECT_EQ(gm->textRankPlayerComplete->text, "1");
    EXPECT_FALSE(gm->NextBTN->activeSelf()) << "no level to go on to";
    EXPECT_EQ(store().getInt("LvlCompleteAdCallDB", 0), 1);
    EXPECT_EQ(gm->points, 500);
    EXPECT_EQ(gm->currentPoints->text, "500");
    EXPECT_EQ(gm->txtPointsX3->text, "1500");
    gm->CollectReward();
    EXPECT_EQ(store().getInt(GameManager::TotalPoint, 0), 620);
    // The panel comes once: a late report of the player's wreck changes nothing shown.
    gm->MissionFail();
    seconds(3.5);
    EXPECT_EQ(gm->textRankPlayerComplete->text, "1");
    EXPECT_EQ(store().getInt(GameManager::TotalPoint, 0), 620);
}

TEST_F(ArenaFixture, TheTimerStopsAtZeroAndTheZoneStartsWithOneHundredSeventySecondsLeft) {
    spawned();
    // The clock runs from the moment the match has started; the cars stay at their starts here
    // so that five minutes of match time pass without a fight deciding it first.
    gm->startGame = true;
    // The 300 s level: the warning starts 130 s into the match.
    EXPECT_FALSE(gm->checkPlayWarning());
    EXPECT_FALSE(gm->boxWarning->activeSelf());
    seconds(129.9);
    EXPECT_FALSE(gm->checkPlayWarning());
    EXPECT_FALSE(gm->boxWarning->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(gm->checkPlayWarning());
    EXPECT_TRUE(gm->boxWarning->activeSelf());
    EXPECT_TRUE(gm->WarningSound->isPlaying());
    EXPECT_EQ(gm->TimeShow->text, "02:49");
    // The zone narrows past the cars waiting at their starts, and they drain; with health to
    // outlast it, the match is still open when the clock runs out.
    refresh();
    for (int i = 0; i < 5; ++i) opponent(i)->Health = 100000;
    player()->Health = 100000;
    // Past 0 the match goes on; the display stays at 00:00.
    seconds(175);
    EXPECT_EQ(gm->TimeShow->text, "00:00");
    EXPECT_FALSE(gm->GameFinished);
    EXPECT_FALSE(gm->timeFinishedPanel->activeSelf());
    for (int i = 0; i < 5; ++i) {
        EXPECT_LT(opponent(i)->Health, 100000) << "opponent " << i << " was left outside";
        EXPECT_TRUE(opponent(i)->drain.drainRunning) << i;
    }
}

TEST_F(ArenaFixture, LeavingTheZoneAfterTheMatchIsWonStartsNoDrainAndNoWarning) {
    spawned();
    startMatch();
    // Before the match is decided a leave drains at once, and coming back stops it.
    const int before = player()->Health;
    player()->onTriggerExit(zone());
    EXPECT_TRUE(player()->drain.drainRunning);
    EXPECT_EQ(player()->Health, before - 10);
    EXPECT_TRUE(gm->effectWarning->activeSelf());
    player()->onTriggerEnter(zone());
    EXPECT_FALSE(player()->drain.drainRunning);
    EXPECT_FALSE(gm->effectWarning->activeSelf());
    for (int i = 0; i < 5; ++i) wreck(opponent(i));
    ASSERT_TRUE(gm->theMatchIsOver());
    // Decided: the player drives out on the way to the panel.
    const int health = player()->Health;
    player()->onTriggerExit(zone());
    EXPECT_FALSE(player()->drain.drainRunning);
    EXPECT_FALSE(gm->effectWarning->activeSelf());
    seconds(3.2);
    ASSERT_TRUE(gm->MissionCompletePanel->activeSelf());
    EXPECT_FALSE(player()->drain.drainRunning);
    EXPECT_FALSE(gm->effectWarning->activeSelf());
    EXPECT_EQ(player()->Health, health);
}

TEST_F(ArenaFixture, WithAMatchShorterThanTheWarningTheZoneShrinksFromTheFirstSecond) {
    open(true, "DerbyModeOnlineShort");
    seconds(8.6);
    EXPECT_EQ(gm->TimeShow->text, "02:00");
    EXPECT_FALSE(gm->checkPlayWarning()) << "not before the match starts";
    gm->startGame = true;
    frames(1);
    EXPECT_TRUE(gm->checkPlayWarning());
    EXPECT_TRUE(gm->boxWarning->activeSelf());
    EXPECT_TRUE(gm->WarningSound->isPlaying());
}

TEST_F(ArenaFixture, SoundOffMutesTheTonesTheWarningAndTheCrashesOfCarsSpawnedLater) {
    store().setInt("SoundControl", 0);
    spawned();  // the opponents come after the settings were read
    std::vector<engine::AudioSource*> fx{gm->countdownBeep, gm->startTone, gm->WarningSound,
                                         player()->crashSound};
    for (int i = 0; i < 5; ++i) fx.push_back(opponent(i)->crashSound);
    for (engine::AudioSource* s : fx) {
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->mute) << s->gameObject().name();
    }
    gm->ControlSound();
    for (engine::AudioSource* s : fx) EXPECT_FALSE(s->mute) << s->gameObject().name();
}
