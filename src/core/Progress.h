#pragma once
// Safe, typed reads of stored progress, and the stored key families.
//
// Stored values are used as indexes into scene lists (the garage's cars, a mode's level
// records). The game only writes values inside those lists, but a store edited by hand, left by
// an older build or written by a script can hold anything: these readers keep such a value from
// ever indexing out of range. They fall back to the first entry and log the key and value.
#include <string>

class Progress {
  public:
    // "car" + index, "Skybox" + index, "CollectMission" + index, "CountAdsUnlockCar" + index.
    static std::string carKey(int index);
    static std::string skyboxKey(int index);
    static std::string collectMissionKey(int index);
    static std::string countAdsUnlockCarKey(int index);

    // Stored "SelectedVehicle" when it is a garage index in [0, carCount); otherwise car 0.
    static int selectedVehicle(int carCount);
    // Stored "CurrentLevel" when it is a level number in [1, levelCount] (the level records
    // list holds levelCount + 1 entries, entry 0 unused); otherwise level 1.
    static int currentLevel(int levelCount);

    // Car 0 is always owned; others when "car" + index holds 1.
    static bool carOwned(int index);
    // Skies 0 and 1 are always owned; others when "Skybox" + index holds 1.
    static bool skyOwned(int index);
};
