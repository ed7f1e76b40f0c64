// The garage role of the menu controller: the shown car, the car list, stat bars, buying,
// unlocking by videos, paint and the coin video.
#include <algorithm>
#include <string>

#include "core/Counter.h"
#include "core/GameManager.h"
#include "core/Progress.h"
#include "core/StoreKeys.h"
#include "menu/garage/MainMenuManager.h"
#include "menu/garage/RotateCamera.h"
#include "menu/home/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"
#include "services/ads/AdsManager.h"

namespace {

engine::SettingsStore& store() {
    return engine::SettingsStore::global();
}

void setActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->setActive(on);
}

void setText(const engine::Ref<engine::Text>& t, int value) {
    if (t) t->text = std::to_string(value);
}

void updatePoints() {
    if (UIManager* ui = UIManager::instance()) ui->UpdatePoints();
}

}  // namespace

bool MainMenuManager::carOwned(int index) {
    return index == 0 || (index > 0 && store().getInt(Progress::carKey(index)) != 0);
}

int MainMenuManager::carCount() const {
    return PlayerVehicles.empty() ? kCarCount : static_cast<int>(PlayerVehicles.size());
}

bool MainMenuManager::validCar(int index) const {
    return index >= 0 && index < carCount();
}

int MainMenuManager::price(int index) const {
    if (index < 0 || index >= static_cast<int>(CarUnlockingPoints.size())) return -1;
    return CarUnlockingPoints[static_cast<size_t>(index)];
}

int MainMenuManager::carVideosNeeded(int index) const {
    if (index < 0 || index >= kCarCount) return 0;
    return maxCountWatchAds[static_cast<size_t>(index)];
}

// --- showing a car -------------------------------------------------------------------------

void MainMenuManager::placeCar() {
    if (currentVehicle < 0 || currentVehicle >= static_cast<int>(PlayerVehicles.size())) return;
    const engine::Template& tpl = PlayerVehicles[static_cast<size_t>(currentVehicle)];
    if (!tpl.valid()) {
        engine::logWarn("menu", "car {} has no template to show", currentVehicle);
        return;
    }
    glm::vec3 pos(0.0f);
    glm::quat rot(1, 0, 0, 0);
    if (SpawnObject) {
        pos = SpawnObject->transform().position();
        rot = SpawnObject->transform().rotation();
    }
    Player = tpl.instantiate(pos, rot);
}

void MainMenuManager::showCar(int index) {
    if (Player) engine::GameObject::destroy(Player.get());
    Player = nullptr;
    currentVehicle = index;
    placeCar();
    CheckVehicle();
}

void MainMenuManager::NextCar() {
    const int last = carCount() - 1;
    showCar(currentVehicle >= 0 && currentVehicle < last ? currentVehicle + 1 : 0);
    // Stepping leaves the list's highlight where it was, but the video button, its count and
    // the stat bars always belong to the car shown: bars left on the last car would describe a
    // car the player is not looking at.
    CheckBtnWatchAdsUnlockCar();
    fillStatBars();
}

void MainMenuManager::PreviousCar() {
    const int last = carCount() - 1;
    showCar(currentVehicle > 0 && currentVehicle <= last ? currentVehicle - 1 : last);
    CheckBtnWatchAdsUnlockCar();
    fillStatBars();
}

void MainMenuManager::ChangeCar(int number) {
    if (!validCar(number)) return;
    showCar(number);
    SetupListCar();
}

void MainMenuManager::NextCarUnlockLV89(int levelCar) {
    if (!validCar(levelCar)) {
        engine::logWarn("menu", "NextCarUnlockLV89: {} is not one of the {} cars", levelCar,
                        carCount());
        return;
    }
    setActive(LevelSelectionPanel, false);
    setActive(MainMenuCar, true);
    showCar(levelCar);
    // The garage opens on the car to get: its highlight, its bars and its video button.
    SetupListCar();
}

void MainMenuManager::UnlockCar(int levelCar) {
    if (!validCar(levelCar)) return;
    store().setInt(Progress::carKey(levelCar), 1);
    setActive(BuyBTN, false);
    setActive(PlayBTN, true);
    showCar(levelCar);
    // The list's lock icon and the video button go with the lock at once.
    SetUpUnlockCar();
    CheckBtnWatchAdsUnlockCar();
}

void MainMenuManager::CheckVehicle() {
    if (carOwned(currentVehicle)) {
        setActive(ColorSelectionPanel, true);
        setActive(PlayBTN, true);
        setActive(BuyBTN, false);
        return;
    }
    setActive(PlayBTN, false);
    setActive(BuyBTN, true);
    const int p = price(currentVehicle);
    if (vehiclePrice) vehiclePrice->text = p >= 0 ? std::to_string(p) : "";
    setActive(ColorSelectionPanel, false);
}

// --- buying --------------------------------------------------------------------------------

void MainMenuManager::BuyVehicle() {
    if (carOwned(currentVehicle)) {  // nothing to sell twice
        CheckVehicle();
        return;
    }
    const int p = price(currentVehicle);
    if (p < 0) {
        engine::logError("menu", "car {} has no price (CarUnlockingPoints holds {}); not sold",
                         currentVehicle, CarUnlockingPoints.size());
        return;
    }
    auto& s = store();
    // Checked and paid in one statement: coins another copy adds meanwhile are not lost.
    if (!s.spend(GameManager::TotalPoint, p)) {
        setActive(BuyBTN, false);
        setActive(insufficeintCoinsPanel, true);
        updatePoints();
        return;
    }
    s.setInt(Progress::carKey(currentVehicle), 1);
    setActive(BuyBTN, false);
    setActive(PlayBTN, true);
    updatePoints();
    setActive(buySuccessCoinsPanel, true);
    SetUpUnlockCar();
    // An owned car gets its palette, and no longer offers videos towards it.
    CheckVehicle();
    CheckBtnWatchAdsUnlockCar();
}

void MainMenuManager::SelectCar() {
    store().setInt(StoreKeys::SelectedVehicle, currentVehicle);
}

// --- car list and stat bars ----------------------------------------------------------------

void MainMenuManager::SetUpUnlockCar() {
    for (size_t i = 0; i < imgLockCar.size(); ++i)
        setActive(imgLockCar[i], i != 0 && !carOwned(static_cast<int>(i)));
}

void MainMenuManager::SetupListCar() {
    const auto current = static_cast<size_t>(currentVehicle);
    for (size_t i = 0; i < arrowCurentCar.size(); ++i) {
        setActive(arrowCurentCar[i], i == current);
        if (i < imgPopCurentCar.size()) setActive(imgPopCurentCar[i], i == current);
    }
    CheckBtnWatchAdsUnlockCar();
    fillStatBars();
}

void MainMenuManager::fillStatBars() {
    if (currentVehicle < 0 || currentVehicle >= kCarCount) return;
    const auto current = static_cast<size_t>(currentVehicle);
    // A fill still running for the car shown before would carry its bar on to that car's value
    // (both add to the same bar, and the higher target stops last): one fill per bar.
    const struct {
        const char* routine;
        float value;
        engine::Ref<engine::Image>& bar;
    } bars[] = {{"EffectFillParamSpeed", valueSpeed[current], imageFillSpeed},
                {"EffectFillParamAcelerate", valueAcelerate[current], imageFillAcelerate},
                {"EffectFillParamControl", valueControl[current], imageFillControl}};
    for (const auto& b : bars) {
        stopRoutine(b.routine);
        startRoutine(b.routine, EffectFillParam(b.value, b.bar));
    }
}

engine::Routine MainMenuManager::EffectFillParam(float target, engine::Ref<engine::Image> image) {
    if (!image) co_return;
    image->fillAmount = 0.0f;
    while (image && image->fillAmount < target) {
        image->fillAmount += engine::Time::deltaTime();
        co_await engine::nextFrame();
    }
}

// --- unlocking by videos -------------------------------------------------------------------

void MainMenuManager::CheckBtnWatchAdsUnlockCar() {
    if (carOwned(currentVehicle)) {
        setActive(btnWatchAdsUnlockCar, false);
        return;
    }
    setActive(btnWatchAdsUnlockCar, true);
    SetupTextWatchAdsUnlockCar();
}

void MainMenuManager::SetupTextWatchAdsUnlockCar() {
    // A count below zero (an edited store) shows, and counts on, from zero.
    const int watched = std::max(0, store().getInt(Progress::countAdsUnlockCarKey(currentVehicle)));
    setText(txtCurrentCountWatchAds, watched);
    setText(txtMaxCountWatchAds, carVideosNeeded(currentVehicle));
}

void MainMenuManager::WatchAdsUnlockCar() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // The video counts towards the car it was asked for.
    engine::Ref<MainMenuManager> self(this);
    const int car = currentVehicle;
    ads->ShowRewardedAd([self, car] {
        if (self) self->countVideoTowards(car);
    });
}

void MainMenuManager::WatchAdsUnlockCarSuccess() {
    countVideoTowards(currentVehicle);
}

void MainMenuManager::countVideoTowards(int car) {
    if (car <= 0 || car >= kCarCount) return;
    auto& s = store();
    const std::string key = Progress::countAdsUnlockCarKey(car);
    const int count = s.add(key, 1, 0).value_or(Counter::add(std::max(0, s.getInt(key)), 1));
    if (car == currentVehicle) setText(txtCurrentCountWatchAds, count);
    if (count < carVideosNeeded(car) || carOwned(car)) return;
    if (car == currentVehicle) {
        UnlockCarByAds();
    } else {
        s.setInt(Progress::carKey(car), 1);
        SetUpUnlockCar();
    }
}

void MainMenuManager::UnlockCarByAds() {
    if (!validCar(currentVehicle) || currentVehicle == 0) return;
    store().setInt(Progress::carKey(currentVehicle), 1);
    setActive(BuyBTN, false);
    setActive(PlayBTN, true);
    setActive(buySuccessCoinsPanel, true);
    SetUpUnlockCar();
    CheckVehicle();
    CheckBtnWatchAdsUnlockCar();
}

void MainMenuManager::HideBtnWatchAdsUnlockCar() {
    setActive(btnWatchAdsUnlockCar, false);
}

// --- paint and coins -----------------------------------------------------------------------

void MainMenuManager::ChangeColor(int colorIndex) {
    if (colorIndex < 0 || colorIndex >= static_cast<int>(Colors.size())) return;
    if (currentVehicle < 0 || currentVehicle >= static_cast<int>(CarsMAterial.size())) return;
    if (auto& m = CarsMAterial[static_cast<size_t>(currentVehicle)])
        m->setColor("_Color", Colors[static_cast<size_t>(colorIndex)]);
}

void MainMenuManager::WatchAdsGet200Coin(int number) {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    engine::Ref<MainMenuManager> self(this);
    ads->ShowRewardedAd([self, number] {
        if (self) self->WatchAdsGet200CoinSuccess(number);
    });
}

void MainMenuManager::WatchAdsGet200CoinSuccess(int number) {
    store().add(GameManager::TotalPoint, kCoinVideoReward);
    if (UIManager* ui = UIManager::instance()) ui->StartEffect200Coin(number);
    if (GameManager* gm = GameManager::instance()) gm->IncreaseCountWatchAds();
}

void MainMenuManager::IncreaseTotalPoint(int point, glm::vec2 posStart) {
    store().add(GameManager::TotalPoint, point);
    if (UIManager* ui = UIManager::instance()) ui->StartEffectDailyMission(posStart, point);
}

void MainMenuManager::EnableCameraScript() {
    if (CameraScript) CameraScript->EnableTouch = true;
}

void MainMenuManager::DisableCameraScript() {
    if (CameraScript) CameraScript->EnableTouch = false;
}
