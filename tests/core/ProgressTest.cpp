/*
 * Checks how progress is read back from the settings store: how numbered keys are built, what an
 * empty store means for ownership, and how stored indexes that don't fit the caller's list are
 * replaced. Each check writes to the store directly and then asks Progress, with no game manager
 * running.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/Progress.h"
#include "core/StoreKeys.h"

// Keys built from a number must equal the named constants, or the two ways of reaching an entry
// would use different records.
TEST_F(CoreTest, KeyFamiliesMatchTheNamedKeys) {
    EXPECT_EQ(Progress::carKey(0), GameManager::Car0);
    EXPECT_EQ(Progress::carKey(7), "car7");
    EXPECT_EQ(Progress::carKey(17), GameManager::Car17);
    EXPECT_EQ(Progress::skyboxKey(2), GameManager::Skybox2);
    EXPECT_EQ(Progress::skyboxKey(6), GameManager::Skybox6);
    EXPECT_EQ(Progress::collectMissionKey(9), "CollectMission9");
    EXPECT_EQ(Progress::countAdsUnlockCarKey(12), "CountAdsUnlockCar12");
}

TEST_F(CoreTest, AFreshStoreReadsTheDefaults) {
    EXPECT_EQ(store().getInt(GameManager::TotalPoint), 0);
    EXPECT_EQ(store().getInt(GameManager::HighLevelStunt), 0);
    EXPECT_EQ(store().getInt(GameManager::ModeLocks), 0);
    EXPECT_EQ(store().getInt(StoreKeys::SelectedVehicle), 0);
    EXPECT_EQ(store().getInt(StoreKeys::Controls), 0);
    EXPECT_EQ(store().getString(StoreKeys::notification_data), "");
    EXPECT_FALSE(store().hasKey(StoreKeys::last_day_play));
    EXPECT_TRUE(Progress::carOwned(0));  // car 0 is owned without its key
    EXPECT_FALSE(Progress::carOwned(1));
    EXPECT_TRUE(Progress::skyOwned(0));
    EXPECT_TRUE(Progress::skyOwned(1));
    EXPECT_FALSE(Progress::skyOwned(2));
    // Ownership is looked up in the store at each call, so a key written now counts at once,
    // without a restart.
    store().setInt(Progress::carKey(4), 1);
    store().setInt(GameManager::Skybox3, 1);
    EXPECT_TRUE(Progress::carOwned(4));
    EXPECT_TRUE(Progress::skyOwned(3));
}

TEST_F(CoreTest, StoredIndexesOutsideTheListsFallBackAndSaySo) {
    struct Case {
        bool absent;
        int stored;
        int want;
        bool logged;
    };
    // 18 cars: indexes 0..17.
    const Case cars[] = {{true, 0, 0, false},  {false, 5, 5, false}, {false, 17, 17, false},
                         {false, 18, 0, true}, {false, -1, 0, true}, {false, 1 << 30, 0, true}};
    // A missing selection quietly gives car 0, while a stored 18 or -1 gives the same car but is
    // logged.
    for (const auto& c : cars) {
        store().deleteAll();
        if (!c.absent) store().setInt(StoreKeys::SelectedVehicle, c.stored);
        engine::LogCapture log;
        EXPECT_EQ(Progress::selectedVehicle(18), c.want) << c.stored;
        EXPECT_EQ(log.contains("SelectedVehicle"), c.logged) << c.stored;
    }
    // 10 levels: numbers 1..10; an absent key reads 0, which is no level.
    const Case levels[] = {{true, 0, 1, true},   {false, 1, 1, false}, {false, 10, 10, false},
                           {false, 11, 1, true}, {false, 0, 1, true},  {false, -3, 1, true}};
    // Levels count from 1, so 10 is valid in a list of 10 and 0 is not. A missing key is therefore
    // logged here, unlike for the vehicle.
    for (const auto& c : levels) {
        store().deleteAll();
        if (!c.absent) store().setInt(GameManager::CurrentLevel, c.stored);
        engine::LogCapture log;
        EXPECT_EQ(Progress::currentLevel(10), c.want) << c.stored;
        EXPECT_EQ(log.contains("CurrentLevel"), c.logged) << c.stored;
    }
    // A value stored as text is no index either.
    store().setString(StoreKeys::SelectedVehicle, "3");
    // Converting the text would have given 3, a valid index among 18 cars; 0 shows that it isn't
    // converted.
    EXPECT_EQ(Progress::selectedVehicle(18), 0);
}
