/*
 * Builds indexed key names and turns stored numbers into values that fit the caller's list. The
 * readers do not write: a stored value out of range stays in the store and is logged again at the
 * next read.
 */
#include "core/Progress.h"

#include "core/GameManager.h"
#include "core/StoreKeys.h"
#include "platform/engine/Log.h"
#include "platform/store/SettingsStore.h"

namespace {
std::string withIndex(std::string_view prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}
}  // namespace

std::string Progress::carKey(int index) {
    return withIndex("car", index);
}
std::string Progress::skyboxKey(int index) {
    return withIndex(GameManager::Skybox, index);
}
std::string Progress::collectMissionKey(int index) {
    return withIndex(GameManager::CollectMission, index);
}
std::string Progress::countAdsUnlockCarKey(int index) {
    return withIndex(GameManager::CountAdsUnlockCar, index);
}

int Progress::selectedVehicle(int carCount) {
    int v = engine::SettingsStore::global().getInt(StoreKeys::SelectedVehicle);
    // With a carCount of 0 nothing passes and the result is still 0, so the caller needs at least
    // one car before indexing.
    if (v >= 0 && v < carCount) return v;
    engine::logWarn("progress", "stored {} = {} is not one of the {} cars; driving car 0",
                    StoreKeys::SelectedVehicle, v, carCount);
    return 0;
}

int Progress::currentLevel(int levelCount) {
    int v = engine::SettingsStore::global().getInt(GameManager::CurrentLevel);
    // Levels count from 1, so the upper bound is included: with 10 levels, 10 passes while 0 and
    // 11 give level 1.
    if (v >= 1 && v <= levelCount) return v;
    engine::logWarn("progress", "stored {} = {} is not one of levels 1 to {}; playing level 1",
                    GameManager::CurrentLevel, v, levelCount);
    return 1;
}

bool Progress::carOwned(int index) {
    // Car 0 needs no stored key. For the others, anything but 0 counts as owned.
    return index == 0 || engine::SettingsStore::global().getInt(carKey(index)) != 0;
}

bool Progress::skyOwned(int index) {
    return index == 0 || index == 1 ||
           engine::SettingsStore::global().getInt(skyboxKey(index)) != 0;
}
