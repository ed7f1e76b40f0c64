/*
 * Drives AdsManager through whole frames and reads the outcome from captured log lines, the
 * fixture's scripted video service and its device. A shown placement is loaded again two seconds
 * later in real time, and a reward callback is paid when the video reports Finished. The last two
 * tests put DesktopVideoAdService in place of the scripted service and follow its countdown
 * overlay. A hundred frames make two seconds here, so a frame counts as 0.02 s.
 */
#include <gtest/gtest.h>

#include "common/GameFixture.h"
#include "platform/ads/DesktopVideoAdService.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/engine/Application.h"
#include "platform/engine/MainThread.h"
#include "platform/ui/Widgets.h"
#include "services/ads/AdsManager.h"

using namespace engine;

namespace {

class AdsTest : public GameFixture {
  protected:
    AdsManager* ads = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        ads = GameObject::create("AdsManager")->addComponent<AdsManager>();
        // The manager makes its opening loads by the end of this frame, so a log opened later in a
        // test holds reloads only.
        frames(1);
    }
};

TEST_F(AdsTest, WakingRequestsThePlacementsInOrderSurvivesLoadsAndInitialisesTheVideoService) {
    // The manager from SetUp has already made its requests, so a new one is built while the log is
    // being captured.
    clearWorld();
    LogCapture log;
    // A rate other than 50 is set first, so the later check proves that the manager changed it.
    Application::setTargetFrameRate(30);
    auto* a = GameObject::create("AdsManager")->addComponent<AdsManager>();
    frames(1);
    EXPECT_EQ(&a->gameObject().scene(), &SceneManager::persistentScene());
    EXPECT_EQ(Application::targetFrameRate(), 50);
    // Keeps what follows the prefix: rfind with position 0 matches at the start only, and 37 is
    // the prefix's length.
    std::vector<std::string> loads;
    for (auto& l : log.lines())
        if (l.message.rfind("Dummy load ad with activity, param = ", 0) == 0)
            loads.push_back(l.message.substr(37));
    EXPECT_EQ(loads, (std::vector<std::string>{"game_over", "pause", "gameplay"}));
    EXPECT_TRUE(video->initialized);
    EXPECT_FALSE(video->testMode);
    EXPECT_EQ(video->gameId.size(), 7u);
    EXPECT_EQ(AdsManager::Instance(), a);
}

TEST_F(AdsTest, TwoRequestsWithinTwoSecondsShowTwiceAndReloadTwice) {
    LogCapture log;
    ads->ShowAdsGameOver();
    frames(25);
    ads->ShowAdsGameOver();
    EXPECT_EQ(log.count("show ads lose"), 2);
    EXPECT_EQ(log.count("Dummy show ad with activity, param = game_over"), 2);
    EXPECT_EQ(log.count("Dummy load ad with activity, param = game_over"), 0);
    // Each show has its own wait: the first reload is due by frame 100 (25 + 75), the second by
    // frame 125.
    frames(75);
    EXPECT_EQ(log.count("Dummy load ad with activity, param = game_over"), 1);
    frames(25);
    EXPECT_EQ(log.count("Dummy load ad with activity, param = game_over"), 2);
}

TEST_F(AdsTest, PauseReloadHappensInRealTimeWhileTheGameIsFrozen) {
    LogCapture log;
    Time::setTimeScale(0);
    ads->ShowAdsPause();
    EXPECT_TRUE(log.contains("show ads fause"));
    frames(100);
    EXPECT_EQ(log.count("Dummy load ad with activity, param = pause"), 1);
}

TEST_F(AdsTest, OnlyAFinishedVideoPaysAndOnlyOnce) {
    int paid = 0;
    video->outcome = ScriptedOutcome::Skipped;
    ads->ShowRewardedAd([&] { ++paid; });
    MainThread::drain();
    EXPECT_EQ(paid, 0);
    // A request with no callback keeps the earlier one, which a finished video then pays.
    video->outcome = ScriptedOutcome::Finished;
    ads->ShowRewardedAd(nullptr);
    MainThread::drain();
    EXPECT_EQ(paid, 1);
    ads->HandleShowResult(ShowResult::Finished);  // nothing stored any more
    EXPECT_EQ(paid, 1);
    video->outcome = ScriptedOutcome::Failed;
    // Adding 10 instead of 1 would make a payment for the failed video show as 11.
    ads->ShowRewardedAd([&] { paid += 10; });
    MainThread::drain();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(video->shown.size(), 3u);
    EXPECT_EQ(video->shown[0], "rewardedVideo");
}

TEST_F(AdsTest, NotReadyShowsTheToastAndPaysNothing) {
    video->outcome = ScriptedOutcome::Unavailable;
    int paid = 0;
    ads->ShowRewardedAd([&] { ++paid; });
    MainThread::drain();
    EXPECT_EQ(paid, 0);
    ASSERT_EQ(device->shownToasts().size(), 1u);
    EXPECT_EQ(device->shownToasts()[0], "No internet connection");
    EXPECT_TRUE(video->shown.empty());
}

TEST_F(AdsTest, InternetFollowsTheDevice) {
    device->setInternet(true);
    EXPECT_TRUE(ads->GetInternet());
    device->setInternet(false);
    EXPECT_FALSE(ads->GetInternet());
}

TEST_F(AdsTest, DesktopVideoCountsDownInRealTimeAndSkipReportsSkipped) {
    VideoAdService::setCurrent(std::make_unique<DesktopVideoAdService>());
    auto& desk = static_cast<DesktopVideoAdService&>(VideoAdService::current());
    device->setInternet(true);
    EXPECT_FALSE(desk.isReady("rewardedVideo"));  // not initialised yet
    desk.initialize("1234567", false);
    int paid = 0;
    Time::setTimeScale(0);
    ads->ShowRewardedAd([&] { ++paid; });
    ASSERT_NE(desk.overlay(), nullptr);
    frames(10);
    EXPECT_EQ(SceneManager::find("Countdown")->getComponent<Text>()->text, "Reward in 5");
    // 10 + 245 frames are 5.1 s, just past the five-second countdown; the overlay is checked one
    // frame after the payment.
    frames(245);
    EXPECT_EQ(paid, 1);
    frames(1);
    EXPECT_EQ(desk.overlay(), nullptr);

    ads->ShowRewardedAd([&] { paid += 10; });
    frames(5);
    ASSERT_TRUE(SceneManager::find("SkipVideo")->getComponent<Button>()->click());
    // Six seconds outlast the whole countdown, so a skipped video that went on counting would
    // raise paid to 11.
    frames(300);
    EXPECT_EQ(paid, 1);
    device->setInternet(false);
    EXPECT_FALSE(desk.isReady("rewardedVideo"));
}

TEST_F(AdsTest, DesktopVideoThatCannotShowReportsFailedOnTheNextFrameNotInsideShow) {
    VideoAdService::setCurrent(std::make_unique<DesktopVideoAdService>());
    auto& desk = static_cast<DesktopVideoAdService&>(VideoAdService::current());
    std::vector<ShowResult> results;
    desk.show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });  // not initialised
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(desk.overlay(), nullptr);
    frames(1);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    // Five more frames show that the failure is reported once and not again on each frame.
    frames(5);
    EXPECT_EQ(results.size(), 1u);
}

}  // namespace
