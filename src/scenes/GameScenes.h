#pragma once
// Registers every scene of the game with the scene manager, by build index and name.
namespace scenes {

// Build indexes of the scenes other code loads by number.
enum BuildIndex : int {
    kStartup = 0,
    kMainMenu = 1,
    kGame = 2,
    kSecondMode = 3,
    kSecondModeTrial = 4,
    kDerbyMode = 5,
    kDerbyModeTrial = 6,
    kDerbyModeOnline = 7,
    kDemoMenu = 12,
    kDemoGame = 13,
    kDemoAds = 14,
    kDemoRewarded = 15,
    kPlayground = 20,
    kEngineDemo = 21,
    kCarGrid = 22,
};

void registerAll();

}  // namespace scenes
