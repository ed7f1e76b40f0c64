// The garage: what a fresh install shows, stepping through cars, buying, video unlocks, paint,
// the coin video and stored values outside the car list.
#include <SDL_scancode.h>

#include <cctype>
#include "core/Progress.h"
#include "menu/MenuFixture.h"

#include "platform/input/Input.h"
#include "platform/render/Material.h"
#include "platform/ui/KeyboardNavigation.h"

namespace {

// Store key for owning car i: 1 means owned, and a key that was never written reads as 0.
std::string carKey(int i) {
    return "car" + std::to_string(i);
}

}  // namespace

// Checks one start from an empty store: what gets written, which car stands ready, and which
// buttons go with an owned car. Play and the palette belong to an owned car, Buy and the video
// button to a locked one.
TEST_F(MenuTest, FreshInstallShowsCarZeroReadyToPlay) {
    startMenu();
    EXPECT_EQ(store().getInt(GameManager::TotalPoint), 500);
    EXPECT_EQ(store().getInt(StoreKeys::SoundControl), 1);
    EXPECT_EQ(store().getInt(StoreKeys::FirstTime), 1);
    EXPECT_EQ(text("TotalCoins"), "500");
    EXPECT_EQ(shownCar(), 0);
    ASSERT_TRUE(mm->Player);
    EXPECT_EQ(mm->Player->name(), "Car0");
    EXPECT_TRUE(activeSelf("PlayBTN"));
    EXPECT_TRUE(activeSelf("ColorSelectionPanel"));
    EXPECT_FALSE(activeSelf("BuyBTN"));
    EXPECT_FALSE(activeSelf("btnWatchAdsUnlockCar"));
    EXPECT_FALSE(activeSelf("CarItem0/imgLockCar"));
    // The loop begins at 1 because car 0 is the one car a new player owns; every other row must
    // carry its lock.
    for (int i = 1; i < MainMenuManager::kCarCount; ++i)
        EXPECT_TRUE(activeSelf("CarItem" + std::to_string(i) + "/imgLockCar")) << i;
    EXPECT_TRUE(activeSelf("CarItem0/arrowCurentCar"));
    EXPECT_TRUE(activeSelf("CarItem0/imgPopCurentCar"));
    EXPECT_FALSE(activeSelf("CarItem1/arrowCurentCar"));
    EXPECT_EQ(text("CarItem5/txtPrice"), "12000");
    // The loading cover goes after TimetoWait and the decoration comes.
    seconds(0.2);
    EXPECT_FALSE(activeSelf("LoadingPanel"));
    EXPECT_TRUE(activeSelf("heli"));
    // The welcome waits behind the privacy question.
    EXPECT_TRUE(active("privacyPolicyDialogue"));
    EXPECT_FALSE(activeSelf("thanksGiving"));
    // The key is already 1 while the question is still open, so it is written when the dialogue is
    // shown, not when it is answered.
    EXPECT_EQ(store().getInt(StoreKeys::firsttimepolicy), 1);
    // The camera must not follow touches until the garage has been opened.
    EXPECT_FALSE(mm->CameraScript->EnableTouch);
}

// A fresh start opens privacy, then the welcome, then the calendar, each once the one before
// has closed, never two at once.
TEST_F(MenuTest, FreshStartCardsComeOneAfterTheOther) {
    startMenu();
    // Counts how many of the three start cards are open at this moment, so each step below can
    // check that there is exactly one, whichever it is.
    auto openCards = [&] {
        int n = 0;
        for (const char* c : {"privacyPolicyDialogue", "thanksGiving", "uiLogin7Day"})
            n += active(c) ? 1 : 0;
        return n;
    };
    EXPECT_TRUE(active("privacyPolicyDialogue"));
    EXPECT_EQ(openCards(), 1);
    // The welcome and the calendar are queued behind the privacy question; the open card itself is
    // not counted.
    EXPECT_EQ(mm->waitingStartCards(), 2);
    // Time alone must not bring the next card: without an answer the queue stands still.
    frames(5);
    EXPECT_EQ(openCards(), 1);
    click("yesClicked");
    frames(1);
    EXPECT_TRUE(active("thanksGiving"));
    EXPECT_EQ(openCards(), 1);
    EXPECT_NE(text("thanksGiving/Content/Message").find("start your savings"), std::string::npos);
    click("thanksGiving/Content/HintAnimated");
    seconds(1.0);
    EXPECT_TRUE(active("uiLogin7Day"));
    EXPECT_EQ(openCards(), 1);
    EXPECT_EQ(mm->waitingStartCards(), 0);
}

// A player who answered the privacy question before gets the calendar alone.
TEST_F(MenuTest, ALaterStartOpensOnlyTheCardsDue) {
    // Both keys have to be in the store before the menu starts, because the start decides which
    // cards are due.
    store().setInt(StoreKeys::policyshow, 1);
    store().setInt(StoreKeys::firsttimepolicy, 1);
    startMenu();
    EXPECT_FALSE(active("privacyPolicyDialogue"));
    EXPECT_FALSE(activeSelf("thanksGiving"));
    EXPECT_TRUE(active("uiLogin7Day"));
    EXPECT_EQ(mm->waitingStartCards(), 0);
}

// The video button and its counts always belong to the car shown, however the player got there.
TEST_F(MenuTest, EveryCarChangeShowsThatCarsVideoButton) {
    // Four videos watched in an earlier session; car 6 needs 11, so the labels must read 4 of 11
    // without any video being played here.
    store().setInt(Progress::countAdsUnlockCarKey(6), 4);
    startMenu();
    openGarage();
    click("CarItem6");
    EXPECT_TRUE(activeSelf("btnWatchAdsUnlockCar"));
    EXPECT_EQ(text("txtCurrentCountWatchAds"), "4");
    EXPECT_EQ(text("txtMaxCountWatchAds"), "11");
    click("NextCar");  // car 7: nothing watched, 12 needed
    EXPECT_TRUE(activeSelf("btnWatchAdsUnlockCar"));
    EXPECT_EQ(text("txtCurrentCountWatchAds"), "0");
    EXPECT_EQ(text("txtMaxCountWatchAds"), "12");
    // Car 0 is reached with the arrow from car 1, not by its row, so the arrow's path has to hide
    // the video button as well.
    click("CarItem1");
    click("PreviousCar");  // car 0 is owned: no video button over its palette
    EXPECT_EQ(shownCar(), 0);
    EXPECT_FALSE(activeSelf("btnWatchAdsUnlockCar"));
    EXPECT_TRUE(activeSelf("ColorSelectionPanel"));
    // The car-unlock notice opens the garage on the car to get, highlighted, with its bars.
    mm->NextCarUnlockLV89(3);
    EXPECT_EQ(shownCar(), 3);
    // Unlike the arrows, this call also moves the list's highlight.
    EXPECT_TRUE(activeSelf("CarItem3/arrowCurentCar"));
    EXPECT_FALSE(activeSelf("CarItem0/arrowCurentCar"));
    EXPECT_TRUE(activeSelf("btnWatchAdsUnlockCar"));
    EXPECT_EQ(text("txtMaxCountWatchAds"), "7");
    seconds(1.0);
    EXPECT_GT(mm->imageFillSpeed->fillAmount, 0.1f);
}

// The bars start from empty on a car change. Car 6's speed of 0.8 therefore needs about 0.8 s, and
// the full second below leaves room for all three bars to finish.
TEST_F(MenuTest, StatBarsFillAtOnePerSecondToTheCarsValues) {
    startMenu();
    openGarage();
    click("CarItem6");
    EXPECT_EQ(shownCar(), 6);
    frames(1);
    // After a single frame the bar has hardly moved, which rules out a jump straight to the value.
    EXPECT_LT(mm->imageFillSpeed->fillAmount, 0.1f);
    seconds(1.0);
    // At 1 per second each bar stops on the first frame not below its value.
    EXPECT_NEAR(mm->imageFillSpeed->fillAmount, 0.8f, 0.021f);
    // Together with the tolerance above this fixes the side of the error: a bar may overshoot by
    // up to a frame's step, but never stops short.
    EXPECT_GE(mm->imageFillSpeed->fillAmount, 0.8f);
    EXPECT_NEAR(mm->imageFillAcelerate->fillAmount, 0.75f, 0.021f);
    EXPECT_NEAR(mm->imageFillControl->fillAmount, 0.75f, 0.021f);
    EXPECT_TRUE(activeSelf("CarItem6/arrowCurentCar"));
    EXPECT_FALSE(activeSelf("CarItem0/arrowCurentCar"));
}

// The arrows leave the list's highlight where it was, but the bars follow the car shown.
TEST_F(MenuTest, NextAndPreviousWrapWithoutMovingTheHighlight) {
    startMenu();
    openGarage();
    // Car 17 is the last of the list, so the next step has to wrap to car 0, and the step back
    // from 0 has to wrap to 17.
    click("CarItem17");
    EXPECT_EQ(shownCar(), 17);
    seconds(1.0);
    click("NextCar");
    EXPECT_EQ(shownCar(), 0);
    frames(1);
    EXPECT_EQ(mm->Player->name(), "Car0");
    EXPECT_TRUE(activeSelf("CarItem17/arrowCurentCar"));
    EXPECT_FALSE(activeSelf("CarItem0/arrowCurentCar"));
    seconds(1.0);
    // Waiting a full second lets the bars settle, so a value left over from car 17 would show up
    // here.
    EXPECT_NEAR(mm->imageFillControl->fillAmount, 0.6f, 0.021f);  // car 0's, not car 17's 0.85
    EXPECT_NEAR(mm->imageFillSpeed->fillAmount, 0.3f, 0.021f);
    click("PreviousCar");
    EXPECT_EQ(shownCar(), 17);
    click("PreviousCar");
    EXPECT_EQ(shownCar(), 16);
    frames(1);
    // Only one car stands on the turntable.
    int cars = 0;
    engine::SceneManager::activeScene()->visit([&](engine::GameObject& g) {
        const std::string& n = g.name();
        // A car model is named "Car" plus a digit, so "CarItem3" is passed over. The length check
        // comes first so that n[3] exists, and the cast is there because isdigit is undefined for
        // negative char values. Cars already marked for destruction are leaving and do not count.
        if (n.size() > 3 && n.rfind("Car", 0) == 0 &&
            std::isdigit(static_cast<unsigned char>(n[3])) && !g.destroyPending())
            ++cars;
        return true;
    });
    EXPECT_EQ(cars, 1);
}

// Left and Right browse the cars as the on-screen arrows do, the bars following each car even
// when the player steps on before they have filled; with a card over the garage the keys walk
// the card instead.
TEST_F(MenuTest, LeftAndRightBrowseTheCarsAndTheBarsFollow) {
    startMenu();
    // The arrow keys act through this component, which the test adds itself and later asks for the
    // focused control.
    auto* nav = engine::GameObject::create("Nav")->addComponent<engine::KeyboardNavigation>();
    for (const char* card : {"privacyPolicy", "thanksGiving", "uiLogin7Day"})
        if (engine::GameObject* g = engine::SceneManager::findPath(card)) g->setActive(false);
    openGarage();
    click("CarItem6");  // speed 0.8
    // Presses and releases a key on two separate frames. Each change gets its own beginFrame, so
    // two calls in a row count as two presses and not as one held key.
    auto key = [](int sc) {
        engine::Input::beginFrame();
        engine::Input::setKey(sc, true);
        frames(1);
        engine::Input::beginFrame();
        engine::Input::setKey(sc, false);
        frames(1);
    };
    // At one per second the bars stand near 0.3 here, well below car 6's 0.8, so the next two
    // steps interrupt a fill in progress.
    seconds(0.3);
    key(SDL_SCANCODE_RIGHT);  // car 7, speed 0.8: still filling
    key(SDL_SCANCODE_RIGHT);  // car 8, speed 0.7
    EXPECT_EQ(shownCar(), 8);
    // Long enough for a fill from empty to 0.7, even though the earlier fills were cut off.
    seconds(1.5);
    EXPECT_NEAR(mm->imageFillSpeed->fillAmount, 0.7f, 0.021f);
    EXPECT_NEAR(mm->imageFillAcelerate->fillAmount, 0.675f, 0.021f);
    key(SDL_SCANCODE_LEFT);
    key(SDL_SCANCODE_LEFT);
    key(SDL_SCANCODE_LEFT);
    EXPECT_EQ(shownCar(), 5);
    seconds(1.5);
    EXPECT_NEAR(mm->imageFillSpeed->fillAmount, 0.65f, 0.021f);
    EXPECT_TRUE(activeSelf("CarItem6/arrowCurentCar"));  // the list's highlight stays
    // Not enough coins for car 5: the card over the garage takes the arrows.
    click("BuyBTN");
    ASSERT_TRUE(active("insufficeintCoinsPanel"));
    frames(1);
    // The same key that browsed the cars a moment ago must now leave the shown car alone.
    key(SDL_SCANCODE_LEFT);
    EXPECT_EQ(shownCar(), 5);
    ASSERT_NE(nav->focused(), nullptr);
    engine::GameObject* card = find("insufficeintCoinsPanel");
    bool onCard = false;
    // The focused control is usually nested inside the card, so the walk goes up through the
    // parents until it meets the card or runs out.
    for (engine::GameObject* g = &nav->focused()->gameObject(); g; g = g->parent())
        onCard = onCard || g == card;
    EXPECT_TRUE(onCard) << nav->focused()->gameObject().name();
}

// The boundary case of the price check: a balance equal to the price is enough, and the purchase
// leaves 0, not a negative balance.
TEST_F(MenuTest, BuyingAtExactlyThePriceLeavesZeroCoins) {
    startMenu();
    openGarage();
    // Written after the menu started with 500 coins, so the purchase has to work from the stored
    // balance and not from one remembered at the start.
    store().setInt(GameManager::TotalPoint, 1500);  // car 1's price
    click("CarItem1");
    EXPECT_TRUE(activeSelf("BuyBTN"));
    EXPECT_FALSE(activeSelf("PlayBTN"));
    EXPECT_FALSE(activeSelf("ColorSelectionPanel"));
    EXPECT_EQ(text("vehiclePrice"), "1500");
    click("BuyBTN");
    EXPECT_EQ(store().getInt(GameManager::TotalPoint), 0);
    EXPECT_EQ(store().getInt(carKey(1)), 1);
    EXPECT_TRUE(activeSelf("buySuccessCoinsPanel"));
    EXPECT_TRUE(activeSelf("PlayBTN"));
    EXPECT_FALSE(activeSelf("BuyBTN"));
    EXPECT_FALSE(activeSelf("CarItem1/imgLockCar"));
    EXPECT_FALSE(activeSelf("btnWatchAdsUnlockCar"));
    EXPECT_EQ(text("TotalCoins"), "0");
}

// The other side of the boundary: 2999 against a price of 3000 must change neither the balance nor
// the ownership.
TEST_F(MenuTest, BuyingOneCoinShortIsRefused) {
    startMenu();
    openGarage();
    store().setInt(GameManager::TotalPoint, 2999);  // car 2 costs 3000
    click("CarItem2");
    click("BuyBTN");
    EXPECT_EQ(store().getInt(GameManager::TotalPoint), 2999);
    EXPECT_EQ(store().getInt(carKey(2)), 0);
    EXPECT_TRUE(activeSelf("insufficeintCoinsPanel"));
    // The buy button is hidden while the refusal is open, so the purchase cannot be repeated
    // underneath it.
    EXPECT_FALSE(activeSelf("BuyBTN"));
    EXPECT_TRUE(activeSelf("CarItem2/imgLockCar"));
    // Closing the answer offers the purchase again.
    click("insufficeintCoinsPanel/Content/Close");
    EXPECT_FALSE(activeSelf("insufficeintCoinsPanel"));
    EXPECT_TRUE(activeSelf("BuyBTN"));
}

// Plays the unlock to its end for four cars with different targets, checking the state one video
// before the target and again on it.
TEST_F(MenuTest, CarsUnlockAfterTheirNumberOfVideos) {
    struct Case {
        int car;
        int videos;
    };
    for (Case c : {Case{1, 1}, Case{3, 7}, Case{10, 15}, Case{17, 15}}) {
        SCOPED_TRACE(c.car);
        // Every case needs a fresh store and app, so the fixture is set up and torn down inside
        // the loop. GoogleTest also runs SetUp before this body and TearDown after it, so the
        // fixture must bear both being called twice in a row.
        SetUp();
        startMenu();
        openGarage();
        click("CarItem" + std::to_string(c.car));
        ASSERT_TRUE(activeSelf("btnWatchAdsUnlockCar"));
        EXPECT_EQ(text("txtMaxCountWatchAds"), std::to_string(c.videos));
        // Stops one video short of the target: six rounds for car 3, which needs seven, and none
        // for car 1, which needs a single video.
        for (int i = 1; i < c.videos; ++i) {
            click("btnWatchAdsUnlockCar");
            deliver();
        }
        // One video short, the car must still be locked.
        EXPECT_EQ(store().getInt(carKey(c.car)), 0);
        EXPECT_EQ(text("txtCurrentCountWatchAds"), std::to_string(c.videos - 1));
        click("btnWatchAdsUnlockCar");
        deliver();
        EXPECT_EQ(store().getInt(carKey(c.car)), 1);
        EXPECT_EQ(store().getInt("CountAdsUnlockCar" + std::to_string(c.car)), c.videos);
        EXPECT_TRUE(activeSelf("buySuccessCoinsPanel"));
        EXPECT_TRUE(activeSelf("PlayBTN"));
        EXPECT_TRUE(activeSelf("ColorSelectionPanel"));
        EXPECT_FALSE(activeSelf("btnWatchAdsUnlockCar"));
        EXPECT_FALSE(activeSelf("CarItem" + std::to_string(c.car) + "/imgLockCar"));
        // Car videos are not daily-mission videos.
        EXPECT_EQ(gm->countWatchAds, 0);
        TearDown();
    }
}

// Both video buttons are tried with every way a video can end without a reward. Car 1 is the
// strictest choice for this: it needs one video, so a single wrongly counted result would unlock
// it.
TEST_F(MenuTest, UnfinishedVideosChangeNothing) {
    startMenu();
    openGarage();
    click("CarItem1");
    for (auto outcome : {engine::ScriptedOutcome::Skipped, engine::ScriptedOutcome::Failed,
                         engine::ScriptedOutcome::Unavailable}) {
        videoEnds(outcome);
        click("btnWatchAdsUnlockCar");
        deliver();
        click("WatchAdsGet200Coin");
        deliver();
    }
    EXPECT_EQ(store().getInt("CountAdsUnlockCar1"), 0);
    EXPECT_EQ(store().getInt(carKey(1)), 0);
    EXPECT_EQ(store().getInt(GameManager::TotalPoint), 500);
    EXPECT_EQ(gm->countWatchAds, 0);
}

// A negative count is treated as 0 both on the label and when adding. Counting on from -4 would
// store -3 and leave car 1 locked; from 0, one video gives 1, which is car 1's target.
TEST_F(MenuTest, NegativeStoredVideoCountCountsOnFromZero) {
    store().setInt("CountAdsUnlockCar1", -4);
    startMenu();
    openGarage();
    click("CarItem1");
    EXPECT_EQ(text("txtCurrentCountWatchAds"), "0");
    click("btnWatchAdsUnlockCar");
    deliver();
    EXPECT_EQ(store().getInt("CountAdsUnlockCar1"), 1);
    EXPECT_EQ(store().getInt(carKey(1)), 1);
}

// The car is fixed when the video is asked for, not when its result arrives. Otherwise switching
// cars in between would credit car 2 and leave car 1 locked.
TEST_F(MenuTest, AVideoCountsTowardsTheCarItWasAskedFor) {
    startMenu();
    openGarage();
    click("CarItem1");
    click("btnWatchAdsUnlockCar");
    click("CarItem2");  // before the result comes back
    deliver();
    EXPECT_EQ(store().getInt("CountAdsUnlockCar1"), 1);
    EXPECT_EQ(store().getInt("CountAdsUnlockCar2"), 0);
    EXPECT_EQ(store().getInt(carKey(1)), 1);
    EXPECT_EQ(store().getInt(carKey(2)), 0);
    EXPECT_FALSE(activeSelf("CarItem1/imgLockCar"));
    // The late reward unlocks car 1 in the list but must not pull the view away from car 2, which
    // is still for sale.
    EXPECT_EQ(shownCar(), 2);
    EXPECT_TRUE(activeSelf("BuyBTN"));
}

// The whole reward is stored at once, 500 + 1000 = 1500, while the label only runs through the
// last 200, from 1300 up to 1500.
TEST_F(MenuTest, CoinVideoPaysThousandAndCountsTheLabelOverTheLast200) {
    startMenu();
    openGarage();
    click("WatchAdsGet200Coin");
    deliver();
    EXPECT_EQ(store().getInt(GameManager::TotalPoint), 1500);
    // In contrast to a car video, this one counts towards the daily missions, both in memory and
    // in the store.
    EXPECT_EQ(gm->countWatchAds, 1);
    EXPECT_EQ(store().getInt(GameManager::CountWatchAds), 1);
    // Read before the count can finish: anything from 1300 to 1499 shows that the label is on its
    // way.
    const int shown = std::stoi(text("TotalCoins"));
    EXPECT_GE(shown, 1300);
    EXPECT_LT(shown, 1500);
    seconds(2.0);
    EXPECT_EQ(text("TotalCoins"), "1500");
}

// 2147483000 + 1000 would pass 2147483647, the largest 32-bit int, so the balance has to stop at
// that limit instead of turning negative.
TEST_F(MenuTest, CoinRewardsNeverWrapAHugeBalance) {
    // Marks the install as already started once, so that the stored balance is kept and not
    // replaced by the starting 500.
    store().setInt(StoreKeys::FirstTime, 1);
    store().setInt(GameManager::TotalPoint, 2147483000);
    startMenu();
    openGarage();
    mm->WatchAdsGet200CoinSuccess(1);
    EXPECT_EQ(store().getInt(GameManager::TotalPoint), 2147483647);
    // Adding to a balance already at the limit must leave it there; this goes through the general
    // reward call, not the video's.
    mm->IncreaseTotalPoint(5000, {0, 0});
    EXPECT_EQ(store().getInt(GameManager::TotalPoint), 2147483647);
}

TEST_F(MenuTest, SelectCarStoresTheShownCarAndPlayLeadsToTheModes) {
    // Car 4 has to be owned before the start, since Play is offered for owned cars.
    store().setInt(carKey(4), 1);
    startMenu();
    openGarage();
    EXPECT_TRUE(active("MainMenuCar"));
    EXPECT_TRUE(mm->CameraScript->EnableTouch);
    click("CarItem4");
    click("PlayBTN");
    EXPECT_EQ(store().getInt(StoreKeys::SelectedVehicle), 4);
    EXPECT_FALSE(active("MainMenuCar"));
    EXPECT_TRUE(active("modeSelection"));
    // Leaving the garage switches the camera's touch control off again, so drags on the mode
    // screen do not turn it.
    EXPECT_FALSE(mm->CameraScript->EnableTouch);
}

// The valid indices run from 0 to 17. A stored 40 must not be used as an index; the menu shows car
// 0 instead and has a model for it.
TEST_F(MenuTest, StoredCarOutsideTheListFallsBackToCarZero) {
    store().setInt(StoreKeys::SelectedVehicle, 40);
    startMenu();
    openGarage();
    EXPECT_EQ(shownCar(), 0);
    ASSERT_TRUE(mm->Player);
    EXPECT_EQ(mm->Player->name(), "Car0");
    // One below the range, one just past its end, and one far outside: each of the three calls
    // must ignore them and stay on car 0.
    for (int bad : {-1, 18, 1000}) {
        mm->ChangeCar(bad);
        mm->UnlockCar(bad);
        mm->NextCarUnlockLV89(bad);
        EXPECT_EQ(shownCar(), 0) << bad;
    }
    // UnlockCar must reject the index before it writes, or the store would hold ownership keys for
    // cars that do not exist.
    EXPECT_FALSE(store().hasKey("car18"));
    EXPECT_FALSE(store().hasKey("car-1"));
}

// A level that unlocks a car leaves a flag and the car's number in the game manager. The menu
// start reads them and goes straight to the garage, skipping the main panel.
TEST_F(MenuTest, LevelAnnouncedCarOpensTheGarageOnIt) {
    startMenu([](GameManager& g) {
        g.checkUnlockCar = true;
        g.levelCarNoticeUnlock = 3;
    });
    // The flag is used up by the start, so the next visit to the menu opens normally.
    EXPECT_FALSE(gm->checkUnlockCar);
    EXPECT_EQ(shownCar(), 3);
    EXPECT_EQ(mm->Player->name(), "Car3");
    EXPECT_TRUE(active("MainMenuCar"));
    EXPECT_FALSE(activeSelf("MainMenuPanel"));
    EXPECT_TRUE(activeSelf("BuyBTN"));
    EXPECT_TRUE(activeSelf("handUnlockCar"));
}

// The login calendar reaches the garage through two static hooks, which must be filled once the
// menu is up. The test calls them directly, as the calendar would when a gift is collected.
TEST_F(MenuTest, LoginGiftCarIsGrantedAndShownAtOnce) {
    startMenu();
    openGarage();
    ASSERT_TRUE(UILogin7Day::unlockCar);
    UILogin7Day::unlockCar(6);
    EXPECT_EQ(store().getInt(carKey(6)), 1);
    EXPECT_EQ(shownCar(), 6);
    EXPECT_TRUE(activeSelf("PlayBTN"));
    EXPECT_FALSE(activeSelf("BuyBTN"));
    EXPECT_FALSE(activeSelf("CarItem6/imgLockCar"));
    ASSERT_TRUE(UILogin7Day::increaseTotalPoint);
    UILogin7Day::increaseTotalPoint(2000, {0, 0});
    // The starting 500 plus the gift of 2000.
    EXPECT_EQ(store().getInt(GameManager::TotalPoint), 2500);
}

TEST_F(MenuTest, PaintRecoloursTheShownCarOnly) {
    startMenu();
    openGarage();
    // Taken before the click, so the other car's material can be compared with its own earlier
    // colour.
    const glm::vec4 before1 = mm->CarsMAterial[1]->getColor("_Color");
    click("ChangeColor2");
    // The button's number is the index into the palette, and the change lands on the material of
    // the car on show, here car 0.
    EXPECT_EQ(mm->CarsMAterial[0]->getColor("_Color"), mm->Colors[2]);
    EXPECT_EQ(mm->CarsMAterial[1]->getColor("_Color"), before1);
    mm->ChangeColor(99);  // outside the palette: nothing
    EXPECT_EQ(mm->CarsMAterial[0]->getColor("_Color"), mm->Colors[2]);
    EXPECT_FALSE(store().hasKey("_Color"));
}
