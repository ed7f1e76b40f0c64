// The rules every play mode shares, tested once through each mode's real controller: the Back
// key, pause and resume, the sound setting, time-up and extra time, the rewards and the way to
// the next level. Where the modes differ, a table says how.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "modes/common/SessionFixture.h"

namespace {

using engine::Time;

struct SoundRow {
    PlayMode mode;
    float checkedMusic;  // CheckSound with the sound on; the pause panel gives 0.8
};

TEST_F(SessionFixture, SoundOffSilencesEverySourceTheControllerOwns) {
    for (SoundRow row : {SoundRow{PlayMode::Stunt, 0.5f}, SoundRow{PlayMode::Race, 0.5f},
                         SoundRow{PlayMode::Derby, 0.8f}, SoundRow{PlayMode::Arena, 0.8f}}) {
        SCOPED_TRACE(modeName(row.mode));
        store().setInt("SoundControl", 0);
        open(row.mode);
        EXPECT_EQ(session->BackGroundMusic->volume, 0.0f);
        EXPECT_EQ(session->ButtonClickSound->volume, 0.0f);
        EXPECT_EQ(session->ButtonBackSound->volume, 0.0f);
        for (engine::AudioSource* fx : effects) {
            EXPECT_TRUE(fx->mute) << fx->gameObject().name();
            // Muted, not turned down: a beep keeps the loudness it is played with.
            EXPECT_EQ(fx->volume, 1.0f) << fx->gameObject().name();
        }

        session->ControlSound();  // the pause panel's sound button: on
        EXPECT_EQ(store().getInt("SoundControl"), 1);
        EXPECT_EQ(session->BackGroundMusic->volume, 0.8f);
        EXPECT_EQ(session->ButtonClickSound->volume, 1.0f);
        for (engine::AudioSource* fx : effects) EXPECT_FALSE(fx->mute) << fx->gameObject().name();
        session->CheckSound();
        EXPECT_EQ(session->BackGroundMusic->volume, row.checkedMusic);
        session->SetValues();
        EXPECT_EQ(session->BackGroundMusic->volume, 0.8f);

        session->ControlSound();  // and off again
        EXPECT_EQ(session->BackGroundMusic->volume, 0.0f);
        EXPECT_EQ(session->ButtonBackSound->volume, 0.0f);
        for (engine::AudioSource* fx : effects) EXPECT_TRUE(fx->mute) << fx->gameObject().name();
    }
}

TEST_F(SessionFixture, BackClosesTheModesPopupThenPausesThenResumes) {
    for (PlayMode m : kEveryMode) {
        SCOPED_TRACE(modeName(m));
        open(m);
        letGo();
        frames(1);
        if (ownPopup) {
            ownPopup->setActive(true);
            back();
            EXPECT_FALSE(ownPopup->activeSelf());
            EXPECT_TRUE(session->ButtonBackSound->isPlaying());
            EXPECT_FALSE(paused()) << "closing a popup does not pause";
        }
        back();
        EXPECT_TRUE(paused());
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_FALSE(controlsShown());
        EXPECT_TRUE(session->ButtonClickSound->isPlaying());
        session->ButtonBackSound->stop();
        back();
        EXPECT_FALSE(paused());
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_TRUE(controlsShown());
        EXPECT_TRUE(session->ButtonBackSound->isPlaying());
    }
}

struct PauseWindowRow {
    PlayMode mode;
    bool beforePlay;  // Back pauses before the player is let go
};

TEST_F(SessionFixture, BackPausesOnlyInTheModesWindow) {
    for (PauseWindowRow row : {PauseWindowRow{PlayMode::Stunt, false},  // the intro fly-over
                               PauseWindowRow{PlayMode::Race, true},    // on the grid
                               PauseWindowRow{PlayMode::Derby, false},  // the starting card
                               PauseWindowRow{PlayMode::Arena, false}}) {
        SCOPED_TRACE(modeName(row.mode));
        open(row.mode);
        back();
        EXPECT_EQ(paused(), row.beforePlay);
        if (paused()) back();
        letGo();
        // Decided or frozen, nothing pauses: a result or time-up panel is on screen.
        session->GameFinished = true;
        back();
        EXPECT_FALSE(paused());
        session->GameFinished = false;
        Time::setTimeScale(0);
        back();
        EXPECT_FALSE(paused());
        Time::setTimeScale(1);
        back();
        EXPECT_TRUE(paused());
        back();
    }
}

struct ResumeRow {
    PlayMode mode;
    bool controlsBeforePlay;  // resume shows the in-play controls before the player is let go
    bool readsSettings;       // resume reads the control scheme again
    bool adMarkers;           // pausing raises the pause-ad markers
};

TEST_F(SessionFixture, PauseAndResumeFollowTheModesRules) {
    for (ResumeRow row : {ResumeRow{PlayMode::Stunt, true, true, false},
                          ResumeRow{PlayMode::Race, false, false, true},
                          ResumeRow{PlayMode::Derby, true, false, false},
                          ResumeRow{PlayMode::Arena, true, false, false}}) {
        SCOPED_TRACE(modeName(row.mode));
        store().setInt("Controls", 0);
        store().setInt("pausead", 0);
        store().setInt("PauseAdCallDB", 0);
        open(row.mode);
        session->PauseButton(session->pausePanel);
        EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
        EXPECT_EQ(store().getInt("PauseAdCallDB"), row.adMarkers ? 1 : 0);
        EXPECT_EQ(store().getInt("pausead"), row.adMarkers ? 1 : 0);
        store().setInt("Controls", 1);  // the steering wheel chosen on the pause panel
        session->ResumeButton(session->pausePanel);
        EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
        EXPECT_EQ(controlsShown(), row.controlsBeforePlay);
        EXPECT_EQ(session->useSteeringWheel, row.readsSettings);
        if (row.adMarkers) {
            session->PauseButton(session->pausePanel);
            EXPECT_EQ(store().getInt("pausead"), 0) << "the marker alternates";
            EXPECT_EQ(store().getInt("PauseAdCallDB"), 1);
            session->ResumeButton(session->pausePanel);
        }
        letGo();
        session->PauseButton(session->pausePanel);
        session->ResumeButton(session->pausePanel);
        EXPECT_TRUE(controlsShown());
    }
}

struct TimeUpRow {
    PlayMode mode;
    bool timesOut;       // 0 opens the time-up panel (the arena plays on)
    bool extraForVideo;  // the extra minute waits for a video
};

TEST_F(SessionFixture, TimeUpAndTheExtraMinute) {
    for (TimeUpRow row :
         {TimeUpRow{PlayMode::Stunt, true, true}, TimeUpRow{PlayMode::Race, true, false},
          TimeUpRow{PlayMode::Derby, true, true}, TimeUpRow{PlayMode::Arena, false, false}}) {
        SCOPED_TRACE(modeName(row.mode));
        open(row.mode);
        letGo();
        session->currentLevel = 4;  // a stunt level with a clock
        session->timer = 15.5f;
        frames(1);
        EXPECT_EQ(session->TimeShow->text, "00:15");
        EXPECT_EQ(session->TimeShow->color, glm::vec4(0, 1, 0, 1));
        session->timer = 0.05f;
        frames(5);
        EXPECT_EQ(session->TimeShow->text, "00:00");
        EXPECT_EQ(session->TimeShow->color, glm::vec4(1, 0, 0, 1));
        EXPECT_EQ(session->timeFinishedPanel->activeSelf(), row.timesOut);
        if (!row.timesOut) {
            EXPECT_LT(session->timer, 0.0f) << "the arena's clock runs on unseen";
            EXPECT_EQ(Time::timeScale(), 1.0f);
            continue;
        }
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_FALSE(session->useTimer);
        EXPECT_FALSE(controlsShown());
        const size_t videos = video->shown.size();
        session->ExtraTimeBTN();
        EXPECT_EQ(video->shown.size(), videos + (row.extraForVideo ? 1 : 0));
        for (int i = 0; i < 20 && Time::timeScale() == 0.0f; ++i) frames(1);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(session->timeFinishedPanel->activeSelf());
        EXPECT_GT(session->timer, 59.0f);
        EXPECT_TRUE(session->useTimer);
        EXPECT_TRUE(controlsShown());
    }
}

TEST_F(SessionFixture, TheRewardCounterStopsAtItsTopAndTheTripleComesForAVideo) {
    open(PlayMode::Race);
    session->points = 1000;
    store().setInt(GameManager::TotalPoint, 500);
    session->CollectReward();
    EXPECT_EQ(store().getInt(GameManager::TotalPoint), 1500);
    EXPECT_FALSE(session->buttonBot1->activeSelf());
    EXPECT_TRUE(session->buttonBot2->activeSelf());

    session->WatchAdsX2Reward();
    for (int i = 0; i < 20 && store().getInt(GameManager::TotalPoint) == 1500; ++i) frames(1);
    EXPECT_EQ(store().getInt(GameManager::TotalPoint), 4500);

    store().setInt(GameManager::TotalPoint, INT_MAX - 10);
    session->CollectReward();
    EXPECT_EQ(store().getInt(GameManager::TotalPoint), INT_MAX);
    session->WatchAdsX2RewardSuccess();
    EXPECT_EQ(store().getInt(GameManager::TotalPoint), INT_MAX);
}

struct NextRow {
    PlayMode mode;
    int level;
    bool rateDue;  // the player has not rated yet, on a game started the rating way
    bool moves;    // on to the next level
};

TEST_F(SessionFixture, NextLevelWaitsForTheRatingAfterLevelThreeAndForANewerStuntCar) {
    const NextRow rows[] = {
        {PlayMode::Stunt, 3, true, false},  {PlayMode::Race, 3, true, false},
        {PlayMode::Derby, 3, true, false},  {PlayMode::Stunt, 3, false, true},
        {PlayMode::Race, 4, true, true},    {PlayMode::Derby, 2, true, true},
        {PlayMode::Stunt, 7, false, false},  // no car 2 to 6 bought
        {PlayMode::Race, 7, false, true},
    };
    for (const NextRow& row : rows) {
        SCOPED_TRACE(std::string(modeName(row.mode)) + " level " + std::to_string(row.level));
        store().setInt(GameManager::KeyEpRateStar, row.rateDue ? 0 : 1);
        store().setInt(GameManager::RandomStartGame, 1);
        store().setInt(GameManager::CurrentLevel, row.level);
        open(row.mode);
        session->currentLevel = row.level;
        session->NextLevel();
        EXPECT_EQ(store().getInt(GameManager::CurrentLevel), row.moves ? row.level + 1 : row.level);
        EXPECT_EQ(session->loadingScreen->activeSelf(), row.moves);
        frames(2);  // the scene reloads when it moves on
    }
}

// The forced rating gate, in every mode through the real overlay: a player of rating group 1
// who has not given five stars cannot leave the fourth level (index 3) with Next; the rating
// popup opens instead, and again at every press, until five stars lift the gate. Group 2, a
// player who rated, and every other level go on.
TEST_F(SessionFixture, TheRatingGateHoldsGroupOneOnLevelThreeInEveryModeUntilFiveStars) {
    struct Row {
        int level, group;
        bool rated, held;
    } rows[] = {
        {3, 1, false, true},  {3, 2, false, false}, {3, 1, true, false},
        {2, 1, false, false}, {4, 1, false, false},
    };
    for (PlayMode m : kEveryMode) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(modeName(m)) + " level " + std::to_string(row.level) +
                         " group " + std::to_string(row.group) + (row.rated ? " rated" : ""));
            store().setInt(GameManager::KeyEpRateStar, row.rated ? 1 : 0);
            store().setInt(GameManager::RandomStartGame, row.group);
            store().setInt(GameManager::CurrentLevel, row.level);
            withOverlay = true;
            open(m);
            ASSERT_NE(hud.popRate, nullptr);
            session->currentLevel = row.level;
            session->NextLevel();
            EXPECT_EQ(hud.popRate->activeSelf(), row.held);
            EXPECT_EQ(session->loadingScreen->activeSelf(), !row.held);
            EXPECT_EQ(store().getInt(GameManager::CurrentLevel),
                      row.held ? row.level : row.level + 1);
            if (row.held) {
                // Closed and pressed again: the popup again, and the player stays.
                hud.overlay->HintPopRate();
                seconds(1);
                EXPECT_FALSE(hud.popRate->activeSelf());
                session->NextLevel();
                EXPECT_TRUE(hud.popRate->activeSelf());
                EXPECT_EQ(store().getInt(GameManager::CurrentLevel), row.level);
                // Five stars lift it.
                hud.overlay->Rate_Star(5);
                EXPECT_EQ(store().getInt(GameManager::KeyEpRateStar), 1);
                session->NextLevel();
                EXPECT_EQ(store().getInt(GameManager::CurrentLevel), row.level + 1);
                EXPECT_TRUE(session->loadingScreen->activeSelf());
            }
            frames(2);  // the scene reloads when it moves on
        }
    }
}

// Every mode's timer box through its real controller: green down to 00:15, red from 00:14.
TEST_F(SessionFixture, EveryModesTimerTurnsRedFromFourteenSecondsLeft) {
    const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1};
    struct Row {
        float left;  // before one 0.02 s frame
        const char* shown;
        glm::vec4 colour;
    } rows[] = {{16.0f, "00:15", green},
                {15.05f, "00:15", green},
                {15.01f, "00:14", red},
                {14.5f, "00:14", red},
                {13.9f, "00:13", red}};
    for (PlayMode m : kEveryMode) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(modeName(m)) + " " + row.shown);
            open(m);
            letGo();
            session->currentLevel = 5;  // the first stunt levels are untimed
            session->TimeShow->color = {1, 1, 1, 1};
            session->timer = row.left;
            frames(1);
            EXPECT_EQ(session->TimeShow->text, row.shown);
            EXPECT_EQ(session->TimeShow->color, row.colour);
        }
    }
}

// The level-complete panel's offer to triple the coins, in every mode: shown with its buttons,
// gone with them once the reward is taken, plainly or tripled.
TEST_F(SessionFixture, TheTriplingOfferGoesOnceTheRewardIsTaken) {
    for (PlayMode m : kEveryMode) {
        for (bool tripled : {false, true}) {
            SCOPED_TRACE(std::string(modeName(m)) + (tripled ? " tripled" : " plain"));
            withOverlay = true;
            open(m);
            engine::GameObject* offer = nullptr;
            for (auto* t : panels.MissionCompletePanel->getComponentsInChildren<engine::Text>(true))
                if (t->text == "Triple your coins with a video!") offer = &t->gameObject();
            ASSERT_NE(offer, nullptr);
            session->points = 100;
            panels.MissionCompletePanel->setActive(true);
            panels.missionComplete->CallStart();
            frames(1);
            EXPECT_TRUE(offer->activeInHierarchy());
            if (tripled) {
                session->WatchAdsX2Reward();
            } else {
                seconds(5.2);  // the plain reward waits for the countdown
                EXPECT_TRUE(offer->activeInHierarchy());
                session->CollectReward();
            }
            frames(2);
            EXPECT_FALSE(offer->activeInHierarchy());
            EXPECT_TRUE(panels.buttonBot2->activeInHierarchy());
            EXPECT_EQ(store().getInt(GameManager::TotalPoint), tripled ? 300 : 100);
            store().setInt(GameManager::TotalPoint, 0);
        }
    }
}

struct FailRow {
    PlayMode mode;
    int level;
    bool trial;
    bool marker;  // "LvlFailedAdCallDB" raised
};

TEST_F(SessionFixture, AFailureAsksForAnInterstitialExceptOnTheFirstStuntLevelAndInTryOuts) {
    const FailRow rows[] = {
        {PlayMode::Stunt, 1, false, false}, {PlayMode::Stunt, 2, false, true},
        {PlayMode::Race, 1, false, true},   {PlayMode::Race, 1, true, false},
        {PlayMode::Derby, 1, false, true},  {PlayMode::Derby, 3, true, false},
    };
    for (const FailRow& row : rows) {
        SCOPED_TRACE(std::string(modeName(row.mode)) + " level " + std::to_string(row.level));
        store().setInt("LvlFailedAdCallDB", 0);
        open(row.mode);
        session->currentLevel = row.level;
        session->Trial = row.trial;
        Time::setTimeScale(0);
        session->LevelFail();
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(store().getInt("LvlFailedAdCallDB"), row.marker ? 1 : 0);
    }
}

TEST_F(SessionFixture, TheSkyIsOneTheStoreSaysIsOwned) {
    // 0 and 1 always; of the rest only the bought one.
    store().setInt(std::string(GameManager::Skybox) + "3", 1);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(PlaySession::pickSky(5));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 3}));
}

}  // namespace
