// What a finished stunt level leaves behind: the level-complete panel after 3 s, the reward, the
// stored progress, the new modes, and the gates on "Next".
#include <gtest/gtest.h>

#include "StuntFixture.h"

using engine::GameObject;

namespace stunt_test {
namespace {

// Plays stunt levels to the finish line and checks what that leaves on the panel and in the
// settings store. The helper takes a level from its start to the level-complete panel; the tests
// fill the store beforehand and read back progress, mode locks, balance and buttons afterwards.
// The store outlives a level, so finishes within a test build on each other until
// setGlobal(nullptr) gives a fresh profile. The panel comes 3 s after the finish, so rewards and
// "Next" have to wait for it.
class FinishTest : public StuntTest {
  protected:
    // Plays `level` to its finish line and waits for the level-complete panel.
    void finish(int level) {
        play(level);
        skipIntro();
        frames(5);
        driveInto("Finish");
        // A failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_TRUE(gm->GameFinished);
        seconds(3);
        ASSERT_TRUE(panels.MissionCompletePanel->activeSelf()) << "level " << level;
    }
};

TEST_F(FinishTest, LevelCompleteComesThreeSecondsAfterTheFinishAndRaisesTheProgress) {
    store().setInt(GameManager::HighLevelStunt, 4);
    play(4);
    skipIntro();
    frames(5);
    driveInto("Finish");
    EXPECT_TRUE(gm->GameFinished);
    EXPECT_FALSE(controller()->controlInput()) << "the finish takes the car's input away";
    EXPECT_FALSE(drivingControls->activeSelf());
    const float t = gm->timer;
    seconds(2.9);
    EXPECT_FALSE(panels.MissionCompletePanel->activeSelf());
    EXPECT_FLOAT_EQ(gm->timer, t) << "the timer stops at the finish";
    // 2.9 s and 0.12 s add up to 3.02 s, so the panel must open between the two checks, at the 3 s
    // mark.
    seconds(0.12);
    EXPECT_TRUE(panels.MissionCompletePanel->activeSelf());
    EXPECT_FALSE(gm->useTimer);
    EXPECT_EQ(store().getInt(GameManager::HighLevelStunt), 5);
    EXPECT_EQ(store().getInt("LvlCompleteAdCallDB"), 1);
    EXPECT_EQ(manager->countWinGame, 1);
    EXPECT_TRUE(gm->NextBTN->activeSelf());
    EXPECT_FALSE(gm->modeDialogue->activeSelf());
    // The camera looks at the car from the finish pose.
    glm::vec3 cam = gm->cameraObject->transform().position();
    glm::vec3 toCar = glm::normalize(gm->Player->transform().position() - cam);
    EXPECT_GT(glm::dot(gm->cameraObject->transform().forward(), toCar), 0.999f);
    EXPECT_LT(distance(cam, record()->finishCameraTargetPosition->position()), 0.01f);
}

TEST_F(FinishTest, StoredProgressOnlyRisesAndTheLastLevelHidesNext) {
    struct Case {
        int level, unlockedBefore, unlockedAfter;
        bool next;
    };
    // Finishing a level stores the next one's number if that is higher: level 5 turns 3 into 6 but
    // leaves 9 alone. Level 12 has no next level, so it raises nothing, and a stored 4 stays 4.
    const Case cases[] = {
        {1, 0, 2, true},    {5, 3, 6, true},     {5, 9, 9, true},
        {11, 11, 12, true}, {12, 12, 12, false}, {12, 4, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        store().setInt(GameManager::HighLevelStunt, c.unlockedBefore);
        finish(c.level);
        EXPECT_EQ(store().getInt(GameManager::HighLevelStunt), c.unlockedAfter);
        EXPECT_EQ(gm->NextBTN->activeSelf(), c.next);
    }
}

TEST_F(FinishTest, AFreshProfileOpensDerbyAtLevelSixAndRacingAtLevelTen) {
    const std::string derby = "NEW MODE DERBY UNLOCKED!", racing = "NEW MODE RACING UNLOCKED!";
    struct Step {
        int level;
        std::string shown;  // empty: no new mode
        int locksAfter;
    };
    // The steps share one store, so the order matters. A mode is announced once: the second finish
    // of level 6 shows nothing, and the lock count stays at 1 until level 10 makes it 2.
    const Step steps[] = {{5, "", 0},      {6, derby, 1}, {6, "", 1}, {9, "", 1},
                          {10, racing, 2}, {10, "", 2},   {12, "", 2}};
    for (const Step& s : steps) {
        SCOPED_TRACE("level " + std::to_string(s.level));
        finish(s.level);
        EXPECT_EQ(gm->modeDialogue->activeSelf(), !s.shown.empty());
        if (!s.shown.empty()) {
            EXPECT_EQ(gm->textUnlockMode->text, s.shown);
        }
        EXPECT_EQ(store().getInt(GameManager::ModeLocks), s.locksAfter);
    }

    // Finishing level 10 before level 6 opens derby first, racing the time after.
    engine::SettingsStore::setGlobal(nullptr);
    // Level 10 qualifies for both modes, but one finish opens one mode, so a second finish is
    // needed for racing.
    finish(10);
    EXPECT_EQ(gm->textUnlockMode->text, derby);
    finish(10);
    EXPECT_EQ(gm->textUnlockMode->text, racing);
    EXPECT_EQ(store().getInt(GameManager::ModeLocks), 2);
}

TEST_F(FinishTest, TwelvePickupsOnLevelThreePay850OrTheTripled2550) {
    store().setInt(GameManager::TotalPoint, 1000);
    play(3);
    skipIntro();
    // Twelve pickups at 50 points make 600. With the base of 250 for level 3 that is 850, and
    // tripled 2550, which takes the balance from 1000 to 3550 once the video is finished.
    for (int i = 0; i < 12; ++i) hud.overlay->EarnCoinGameplay();
    EXPECT_EQ(hud.overlay->pointsGamePlay, 600);
    driveInto("Finish");
    seconds(3.1);
    EXPECT_EQ(gm->points, 850);
    EXPECT_EQ(gm->currentPoints->text, "850");
    EXPECT_EQ(gm->txtPointsX3->text, "2550");
    EXPECT_EQ(gm->TotalPoints->text, "1000") << "the balance before the reward";

    video->outcome = engine::ScriptedOutcome::Skipped;
    press(panels.MissionCompletePanel, "WatchAdsX2Reward");
    frames(2);
    EXPECT_EQ(store().getInt(GameManager::TotalPoint), 1000) << "an unfinished video pays nothing";
    EXPECT_TRUE(gm->buttonBot1->activeSelf());

    video->outcome = engine::ScriptedOutcome::Finished;
    press(panels.MissionCompletePanel, "WatchAdsX2Reward");
    frames(2);
    EXPECT_EQ(store().getInt(GameManager::TotalPoint), 3550);
    EXPECT_FALSE(gm->buttonBot1->activeSelf()) << "only one of the two rewards can be taken";
    EXPECT_TRUE(gm->buttonBot2->activeSelf());

    // The plain reward, and the bigger base from level 4 on.
    struct Case {
        int level, pickups, reward;
    };
    // The base is 250 up to level 3 and 500 from level 4, plus 50 for each pickup: level 9 with
    // three pays 500 + 150 = 650.
    for (const Case& c : {Case{3, 12, 850}, Case{1, 0, 250}, Case{4, 0, 500}, Case{9, 3, 650}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        store().setInt(GameManager::TotalPoint, 1000);
        play(c.level);
        skipIntro();
        for (int i = 0; i < c.pickups; ++i) hud.overlay->EarnCoinGameplay();
        driveInto("Finish");
        seconds(3.1);
        EXPECT_EQ(gm->currentPoints->text, std::to_string(c.reward));
        gm->CollectReward();
        EXPECT_EQ(store().getInt(GameManager::TotalPoint), 1000 + c.reward);
        EXPECT_TRUE(gm->buttonBot2->activeSelf());
    }
}

TEST_F(FinishTest, NextIsHeldBackByTheRatingAndCarGates) {
    enum class Gate { None, Rating, Car2, Car3 };
    struct Case {
        int level;
        std::vector<std::pair<std::string, int>> stored;
        Gate gate;
    };
    // The rating gate needs level 3, RandomStartGame at 1 and no rating stored. After level 7 the
    // player must own car2 or car6, and car1 does not count; after level 8 it is car3. Level 9
    // with an empty store passes freely.
    const Case cases[] = {
        {3, {{"RandomStartGame", 1}}, Gate::Rating},
        {3, {{"RandomStartGame", 1}, {"KeyEpRateStar", 1}}, Gate::None},
        {3, {{"RandomStartGame", 2}}, Gate::None},
        {4, {{"RandomStartGame", 1}}, Gate::None},
        {7, {}, Gate::Car2},
        {7, {{"car1", 1}}, Gate::Car2},
        {7, {{"car6", 1}}, Gate::None},
        {7, {{"car2", 1}}, Gate::None},
        {8, {{"car2", 1}}, Gate::Car3},
        {8, {{"car3", 1}}, Gate::None},
        {9, {}, Gate::None},
    };
    for (const Case& c : cases) {
        // Cleared before the case's own keys are written; otherwise a car or rating stored by an
        // earlier case would open a later gate.
        engine::SettingsStore::setGlobal(nullptr);
        for (const auto& [k, v] : c.stored) store().setInt(k, v);
        SCOPED_TRACE("level " + std::to_string(c.level));
        finish(c.level);
        gm->CollectReward();
        IngameManager* before = gm;
        // Pressed three times: a gate holds every time.
        for (int pressed = 0; pressed < (c.gate == Gate::None ? 1 : 3); ++pressed) {
            press(panels.MissionCompletePanel, "NextBTN");
            frames(2);
            if (c.gate == Gate::None) break;
            // Going on would bring the scene back with a new manager, so the same pointer shows
            // that the press did not leave the level.
            EXPECT_EQ(gm, before) << "the player stays on the panel";
            EXPECT_TRUE(panels.MissionCompletePanel->activeSelf());
            EXPECT_EQ(store().getInt(GameManager::CurrentLevel), c.level);
            EXPECT_EQ(hud.popRate->activeSelf(), c.gate == Gate::Rating);
            EXPECT_EQ(hud.popNotiUnlockCar->activeSelf(), c.gate != Gate::Rating);
            if (c.gate != Gate::Rating) {
                EXPECT_EQ(hud.overlay->levelCarNoticeUnlock, c.gate == Gate::Car2 ? 2 : 3);
            }
            // Both popups are closed by hand, so the next press has to open its popup again to
            // pass the checks.
            hud.popRate->setActive(false);
            hud.popNotiUnlockCar->setActive(false);
        }
        if (c.gate == Gate::None) {
            EXPECT_EQ(store().getInt(GameManager::CurrentLevel), c.level + 1);
            EXPECT_EQ(gm->currentLevel, c.level + 1) << "the scene came back on the next level";
            EXPECT_FALSE(panels.MissionCompletePanel->activeSelf());
        }
    }
}

}  // namespace
}  // namespace stunt_test
