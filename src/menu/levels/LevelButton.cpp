/*
 * Drives one button of a level list from the stored progress. CallStart gives the button its
 * number and runs SetUp, which compares that number with the list's highest open level and picks
 * one of three states. ClickLevel acts on the state: it offers a rewarded video, does nothing, or
 * passes the gates and asks the menu controller to load the scene. A finished video ends in
 * Success, which raises the stored level and runs SetUp again.
 */
#include "menu/levels/LevelButton.h"

#include <string>

#include "core/GameManager.h"
#include "menu/garage/MainMenuManager.h"
#include "menu/home/UIManager.h"
#include "menu/levels/ModesLocksHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"
#include "services/ads/AdsManager.h"

namespace {

void show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->setActive(on);
}

// Stunt level 9 needs one of cars 3 to 6, level 8 one of cars 2 to 6.
bool ownsAnyCar(int from, int to) {
    // Both ends count: ownsAnyCar(2, 6) asks for cars 2, 3, 4, 5 and 6 and stops at the first
    // owned one.
    for (int i = from; i <= to; ++i)
        if (MainMenuManager::carOwned(i)) return true;
    return false;
}

void showText(const engine::Ref<engine::Text>& t, bool on) {
    if (t) t->gameObject().setActive(on);
}

}  // namespace

LevelButton::LevelButton() {
    operation("CallStart", [this](int n) { CallStart(n); });
    operation("SetUp", [this] { SetUp(); });
    operation("ClickLevel", [this] { ClickLevel(); });
    operation("ShowAdsUnlock", [this] { ShowAdsUnlock(); });
    operation("Success", [this] { Success(); });
    field("level", &level);
    field("modeLevel", [this] { return engine::Value(static_cast<int>(modeLevel)); });
    field("stateLevel", [this] { return engine::Value(static_cast<int>(stateLevel)); });
}

void LevelButton::CallStart(int number) {
    m_Image = gameObject().getComponent<engine::Image>();
    level = number;
    if (txtLevel) txtLevel->text = std::to_string(number);
    SetUp();
}

void LevelButton::SetUp() {
    // With 4 as the highest open level, levels 1 to 4 become Unlock, level 5 WatchAds and level 6
    // onward Lock. Each branch sets all three parts, because a button that changes state still
    // shows the parts of its old one.
    const int highest = MainMenuManager::highestOpenLevel(static_cast<int>(modeLevel));
    if (level <= highest) {
        stateLevel = StateLevel::Unlock;
        showText(txtLevel, true);
        show(imgLock, false);
        show(imgWatchAds, false);
    } else if (level == highest + 1) {
        stateLevel = StateLevel::WatchAds;
        show(imgWatchAds, true);
        showText(txtLevel, false);
        show(imgLock, false);
    } else {
        stateLevel = StateLevel::Lock;
        show(imgLock, true);
        showText(txtLevel, true);
        show(imgWatchAds, false);
    }
    // Locked levels read as greyed out.
    if (m_Image)
        m_Image->color =
            stateLevel == StateLevel::Lock ? glm::vec4(0.55f, 0.58f, 0.66f, 1.0f) : glm::vec4(1.0f);
}

void LevelButton::ClickLevel() {
    MainMenuManager* menu = MainMenuManager::instance();
    if (stateLevel == StateLevel::WatchAds) {
        ShowAdsUnlock();
        return;
    }
    if (stateLevel != StateLevel::Unlock) return;
    // A second click while the first level is loading would start a second load.
    if (menu && menu->loading()) return;
    auto& store = engine::SettingsStore::global();
    store.setInt(GameManager::CurrentLevel, level);
    UIManager* overlay = UIManager::instance();
    // A player whose best car is 2 stops here on level 9 but passes the level 8 test below. The
    // number handed to the notice is the lowest car that would do. Without an overlay the click
    // ends with nothing shown.
    if (modeLevel == ModeLevel::StuntMode && level == 9 && !ownsAnyCar(3, 6)) {
        if (overlay) overlay->ShowPopNotiUnlockCar(3);
        return;
    }
    if (modeLevel == ModeLevel::StuntMode && level == 8 && !ownsAnyCar(2, 6)) {
        if (overlay) overlay->ShowPopNotiUnlockCar(2);
        return;
    }
    if (level == 4 && store.getInt(GameManager::KeyEpRateStar) == 0 &&
        store.getInt(GameManager::RandomStartGame) == 1) {
        if (overlay) overlay->ShowPopRateUs(true);
        return;
    }
    // Comes after the gates, so a click that one of them stops never asks for this ad.
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAdsGameOver();
    if (!menu) {
        engine::logWarn("menu", "level {} clicked with no menu controller to load it", level);
        return;
    }
    switch (modeLevel) {
        case ModeLevel::StuntMode:
            menu->LoadScene();
            break;
        case ModeLevel::RaceMode:
            menu->LoadRacingScene();
            break;
        case ModeLevel::DerbyMode:
            menu->LoadDerbygScene();
            break;
    }
}

void LevelButton::ShowAdsUnlock() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        engine::logWarn("menu", "no ad placements: level {} stays offered for a video", level);
        return;
    }
    // The video can outlast this button, so the callback holds a Ref and tests it instead of
    // keeping a bare this.
    engine::Ref<LevelButton> self(this);
    ads->ShowRewardedAd([self] {
        if (self) self->Success();
    });
}

void LevelButton::Success() {
    const auto key = MainMenuManager::highestLevelKey(modeLevel);
    auto& store = engine::SettingsStore::global();
    // Never lower the highest open level: a late callback must not close levels won since.
    if (store.getInt(key, 1) < level) store.setInt(key, level);
    // Looks up the highest open level afresh, so it has to come after the write above.
    SetUp();
    if (MainMenuManager* menu = MainMenuManager::instance())
        menu->UnlockNextLevel(static_cast<int>(modeLevel), level);
    if (ModesLocksHandler* locks = ModesLocksHandler::instance()) locks->checkModesLocks();
}
