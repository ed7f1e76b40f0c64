/*
 * Runs the main menu's overlay on top of state that lives elsewhere: the coin balance in the
 * settings store, and the bonus clock, counters and chosen mode in the game manager. `start` fills
 * the label, badge and sky once; `update` then polls the bonus clock until it is full and turns
 * the sky. Coin effects only display a change, so the store must hold the new balance before they
 * are started. Scripts reach the methods through the operations registered in the constructor,
 * other parts of the game through static hooks that the first overlay installs. Scene references
 * may be empty, and most steps then skip their part or log a warning.
 */
#include "menu/home/UIManager.h"

#include <fmt/format.h>

#include <sstream>

#include "core/GameManager.h"
#include "core/Mode.h"
#include "core/Progress.h"
#include "menu/hud/UIGamePlay.h"
#include "menu/meta/DailyMission.h"
#include "menu/meta/PopSkybox.h"
#include "menu/meta/PopUpgradeGirl.h"
#include "menu/motions/EffectUpScore.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "services/ads/AdsManager.h"
#include "ui/AnimationPopup.h"

namespace {

constexpr int kMenuQualityLevel = 2;
constexpr int kMenuIdleRedrawRate = 15;

// Lets callers switch optional scene parts without testing each reference first.
void setActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->setActive(on);
}

engine::SettingsStore& store() {
    return engine::SettingsStore::global();
}

int balance() {
    return store().getInt(GameManager::TotalPoint);
}

// A pooled coin's flight: the EffectCoin on it (or any component that can fly).
UIGamePlay::CoinFlight* flightOf(engine::GameObject& coin) {
    // A missing EffectCoin gives null, and a `dynamic_cast` of null is null too, so both a missing
    // and an unsuitable component lead to the scan of all components below.
    if (auto* f = dynamic_cast<UIGamePlay::CoinFlight*>(coin.componentByTypeName("EffectCoin")))
        return f;
    for (auto& c : coin.components())
        if (auto* f = dynamic_cast<UIGamePlay::CoinFlight*>(c.get())) return f;
    return nullptr;
}

glm::vec3 randomOffset() {
    const int dx = engine::Random::range(-150, 150);
    const int dy = engine::Random::range(-100, 100);
    return {static_cast<float>(dx), static_cast<float>(dy), 0.0f};
}

}  // namespace

UIManager::UIManager() {
    operation("UpdatePoints", [this] { UpdatePoints(); });
    operation("StartEffect200Coin", [this](int n) { StartEffect200Coin(n); });
    operation("StartEffectCoin", [this](int point) { StartEffectCoin(point); });
    // Scripts pass "x y point" ("-200 40 300"): the start position, then the coins.
    operation("StartEffectDailyMission", [this](const std::string& args) {
        std::istringstream in(args);
        float x = 0, y = 0;
        int point = 0;
        // The three reads are chained, so one bad or missing number fails the whole test and no
        // coins fly. "-200 40 300" gives the position (-200, 40) and 300 coins.
        if (!(in >> x >> y >> point)) {
            engine::logWarn("ui", "StartEffectDailyMission: expected \"x y point\", got \"{}\"",
                            args);
            return;
        }
        StartEffectDailyMission({x, y}, point);
    });
    operation("ScaleIconCoin", [this] { ScaleIconCoin(); });
    operation("CheckFillBigBonus", [this] { CheckFillBigBonus(); });
    operation("BigBonusFull", [this] { BigBonusFull(); });
    operation("WatchAdsBigBonus", [this] { WatchAdsBigBonus(); });
    operation("GetBigBonusSuccess", [this] { GetBigBonusSuccess(); });
    operation("StartCheckMission", [this] { StartCheckMission(); });
    operation("CheckMission", [this](int n) { CheckMission(n); });
    // The variant with a count is reached through DailyMission's hook.
    operation("SetUpButtonDailyMission", [this] { SetUpButtonDailyMission(); });
    operation("RotateSkybox", [this] { RotateSkybox(); });
    operation("ShowPopRateUs", [this](int epRate) { ShowPopRateUs(epRate != 0); });
    operation("HintPopRate", [this] { HintPopRate(); });
    operation("Rate_Star", [this](int index) { Rate_Star(index); });
    operation("ShowPopGirl", [this] { ShowPopGirl(); });
    operation("ShowDailyMission", [this] { ShowDailyMission(); });
    operation("ShowPopSetting", [this] { ShowPopSetting(); });
    operation("ShowPopSkybox", [this] { ShowPopSkybox(); });
    operation("HidePopSkybox", [this] { HidePopSkybox(); });
    operation("ShowPopNotiUnlockCar", [this](int car) { ShowPopNotiUnlockCar(car); });
    operation("HintPopNotiUnlockCar", [this] { HintPopNotiUnlockCar(); });
    operation("ShowHandUnlockCar", [this](float t) { ShowHandUnlockCar(t); });
    operation("ChangeMode", [this](int mode) { ChangeMode(mode); });
    operation("PlayDerByModeOnline", [this] { PlayDerByModeOnline(); });

    field("fillBigBonusFull", &fillBigBonusFull);
    field("countNotice", &countNotice);
    field("maxCountAds", &maxCountAds);
    field("Rotateskybox", &Rotateskybox);
    field("skyboxRotationSpeed", &skyboxRotationSpeed);
    field("levelCarNoticeUnlock", &levelCarNoticeUnlock);
    field("currentSkybox", &currentSkyboxIndex);
    // Computed on each read, so it follows the size of `Skyboxes` when the list is filled after
    // construction.
    field("skyCount", [this] { return engine::Value{static_cast<int>(Skyboxes.size())}; });
}

UIManager::~UIManager() {
    // Covers an overlay destroyed without `onDestroy`; after an `onDestroy` the flag in
    // `ClearHooks` makes this call do nothing.
    ClearHooks();
}

UIManager* UIManager::instance() {
    return engine::Instance<UIManager>::get();
}

void UIManager::awake() {
    // Only the overlay accepted as the instance serves the hooks, so a second one in the scene
    // does not take them over.
    if (engine::Instance<UIManager>::offer(this)) InstallHooks();
}

void UIManager::onDestroy() {
    ClearHooks();
}

void UIManager::InstallHooks() {
    // The hooks are static and can be called at a time when this object is gone. They therefore
    // hold a `Ref` and test it on each call instead of capturing `this`.
    engine::Ref<UIManager> self(this);
    GameManager::startCheckMission = [self] {
        if (self) self->StartCheckMission();
    };
    DailyMission::startEffectDailyMission = [self](glm::vec2 pos, int point) {
        if (self) self->StartEffectDailyMission(pos, point);
    };
    DailyMission::setUpButtonDailyMission = [self](int notice) {
        if (self) self->SetUpButtonDailyMission(notice);
    };
    hooksInstalled_ = true;
}

void UIManager::ClearHooks() {
    // An overlay that did not install the hooks must not clear them, because they then belong to
    // another one that is still live.
    if (!hooksInstalled_) return;
    hooksInstalled_ = false;
    GameManager::startCheckMission = nullptr;
    DailyMission::startEffectDailyMission = nullptr;
    DailyMission::setUpButtonDailyMission = nullptr;
}

void UIManager::start() {
    // The garage is a close view of one car: a cheaper picture, and while only the turntable and
    // the sky turn, fewer of them.
    engine::RenderSettings::setSceneQualityLevel(kMenuQualityLevel);
    engine::RenderSettings::setIdleRedrawRate(kMenuIdleRedrawRate);
    // 1.
    gameManager = GameManager::instance();
    if (gameManager)
        gameManager->stateScene = StateScene::Menu;
    else
        engine::logWarn("ui", "UIManager: no game manager; no big bonus and no mission counts");
    // 2 to 5.
    UpdatePoints();
    // Locked until the countdown is found to be over. If it ran out during a level, the first
    // `update` calls `CheckFillBigBonus`, which unlocks the button again.
    if (btnBigBonus) btnBigBonus->interactable = false;
    StartCheckMission();
    PickSkybox();
    // 6. A level that returned through its load-scene button asked for one interstitial.
    if (gameManager && gameManager->checkShowAdsBackMenu) {
        // Cleared before the ad is requested, so one return to the menu asks for one ad at most,
        // even when no placements object exists.
        gameManager->checkShowAdsBackMenu = false;
        if (AdsManager* ads = AdsManager::Instance())
            ads->ShowAdsGameOver();
        else
            engine::logWarn("ui", "UIManager: no ad placements object for the back-to-menu ad");
    }
}

void UIManager::update() {
    // Polling stops once the bonus is full; otherwise `BigBonusFull` would restart its animation
    // every frame. `GetBigBonusSuccess` clears the flag and so resumes the polling.
    if (!fillBigBonusFull) CheckFillBigBonus();
    RotateSkybox();
}

// --- coins ---------------------------------------------------------------------------------------

void UIManager::UpdatePoints() {
    if (TotalCoins) TotalCoins->text = std::to_string(balance());
}

void UIManager::CountLabelUp(int point) {
    // The store already includes the new coins, so the old balance is found by subtracting: with
    // 1500 stored and `point` 200, the counter gets 1500 and 1300. Without an EffectUpScore the
    // label jumps straight to 1500.
    const int now = balance();
    if (!TotalCoins) return;
    if (auto* counter = TotalCoins->gameObject().getComponent<EffectUpScore>())
        counter->StartEffect(static_cast<float>(now), static_cast<float>(now - point));
    else
        TotalCoins->text = std::to_string(now);
}

void UIManager::StartEffect200Coin(int numberPos) {
    CountLabelUp(kCoinVideoCoins);
    startRoutine("FlyCoins", FlyCoinsFromPoint(numberPos));
}

void UIManager::StartEffectCoin(int point) {
    CountLabelUp(point);
    startRoutine("FlyCoins", FlyCoinsFromPoint(3));
}

void UIManager::StartEffectDailyMission(glm::vec2 pos, int point) {
    CountLabelUp(point);
    startRoutine("FlyCoins", FlyCoinsFromPos(pos));
}

// Null means either a number outside 1 to 4 or a start point that the scene left empty;
// `FlyCoinsFromPoint` treats both the same and launches nothing.
engine::GameObject* UIManager::StartPoint(int numberPos) const {
    switch (numberPos) {
        case 1:
            return posStartEffCoin1.get();
        case 2:
            return posStartEffCoin2.get();
        case 3:
            return posStartEffCoin3.get();
        case 4:
            return posStartEffCoin4.get();
        default:
            return nullptr;
    }
}

engine::Routine UIManager::FlyCoinsFromPoint(int numberPos) {
    if (effcoin.empty()) co_return;
    if (numberPos < 1 || numberPos > 4)
        engine::logWarn("ui", "UIManager: no coin start point {} (1 to 4); no coin flies",
                        numberPos);
    // Copies: the pool belongs to the scene and may go while the coins fly.
    std::vector<engine::Ref<engine::GameObject>> pool = effcoin;
    for (auto& coin : pool) {
        glm::vec3 offset = randomOffset();
        // Looked up again for each coin, because the routine sleeps between coins and the start
        // point may be gone when it resumes.
        engine::GameObject* from = StartPoint(numberPos);
        if (coin && from) {
            if (UIGamePlay::CoinFlight* flight = flightOf(*coin)) {
                glm::vec3 p = from->transform().position();
                coin->transform().setPosition(p);
                // The label's position is read at launch, so later coins follow a label that has
                // moved. Without a label the coin ends where it started.
                glm::vec3 end = TotalCoins ? TotalCoins->transform().position() : p;
                flight->SetUp(p + offset, end);
            } else {
                engine::logWarn("ui", "UIManager: pooled coin {} cannot fly", coin->name());
            }
        }
        // Waits after skipped coins too, which keeps the rhythm: coin number 5 leaves 4 × 0.05 =
        // 0.2 s after the first, whether or not the ones between could fly.
        co_await engine::wait(kCoinGap);
    }
}

// Same launch as `FlyCoinsFromPoint`, but from a given position with z = 0. `pos` is taken by
// value because the routine outlives the call; a reference could dangle after the first wait.
engine::Routine UIManager::FlyCoinsFromPos(glm::vec2 pos) {
    if (effcoin.empty()) co_return;
    std::vector<engine::Ref<engine::GameObject>> pool = effcoin;
    const glm::vec3 p{pos, 0.0f};
    for (auto& coin : pool) {
        glm::vec3 offset = randomOffset();
        if (coin) {
            if (UIGamePlay::CoinFlight* flight = flightOf(*coin)) {
                coin->transform().setPosition(p);
                glm::vec3 end = TotalCoins ? TotalCoins->transform().position() : p;
                flight->SetUp(p + offset, end);
            } else {
                engine::logWarn("ui", "UIManager: pooled coin {} cannot fly", coin->name());
            }
        }
        co_await engine::wait(kCoinGap);
    }
}

void UIManager::ScaleIconCoin() {
    engine::GameObject* icon = posEndEffCoin.get();
    if (!icon) return;
    // Each arriving coin starts the pulse over, so a burst never leaves the icon half grown.
    engine::tween::killAll(icon);
    // The completion callback runs after this method has returned, so it checks the overlay, the
    // icon and the label again. Growing and shrinking take 0.05 s each, 0.1 s for a whole pulse.
    engine::Ref<UIManager> self(this);
    engine::tween::scale(icon, glm::vec3(kIconPulseScale), kIconPulseSeconds)
        .setRealtime(true)
        .onComplete([self] {
            if (!self) return;
            // The icon shrinks back as well as the label: with the icon and the label as two
            // objects, resetting only the label would leave the icon enlarged for good.
            if (self->posEndEffCoin)
                engine::tween::scale(self->posEndEffCoin.get(), glm::vec3(1.0f), kIconPulseSeconds)
                    .setRealtime(true);
            // When the label and the icon are the same object, the tween above already shrinks it,
            // and a second one would only compete with it.
            if (self->TotalCoins && &self->TotalCoins->gameObject() != self->posEndEffCoin.get())
                engine::tween::scale(&self->TotalCoins->gameObject(), glm::vec3(1.0f),
                                     kIconPulseSeconds)
                    .setRealtime(true);
        });
}

// --- big bonus -----------------------------------------------------------------------------------

std::string UIManager::CountDownText(int remaining) {
    const int s = remaining < 0 ? 0 : remaining;
    // Only the seconds are padded, and minutes do not roll over into hours: 75 gives "1:15" and
    // 3600 gives "60:00".
    return fmt::format("{}{}{}", s / 60, s % 60 < 10 ? ":0" : ":", s % 60);
}

void UIManager::CheckFillBigBonus() {
    GameManager* gm = gameManager.get();
    if (!gm) {
        // This runs every frame while the bonus is waiting, so the warning is given once instead
        // of flooding the log.
        if (!warnedNoGameManager_)
            engine::logWarn("ui", "UIManager: no game manager; the big bonus stays waiting");
        warnedNoGameManager_ = true;
        return;
    }
    // With a maximum of 120 and 45 elapsed, 75 seconds remain. At zero or below, `BigBonusFull`
    // replaces the "0:00" just written within the same call.
    const int remaining = gm->maxTimeBigBonus - gm->currentTimeBigBonus;
    if (txtCountDownBigBonus) txtCountDownBigBonus->text = CountDownText(remaining);
    if (remaining <= 0) BigBonusFull();
}

void UIManager::BigBonusFull() {
    // Also ends the polling in `update`, which would otherwise write the countdown over the "Watch
    // Now" text.
    fillBigBonusFull = true;
    if (btnBigBonus) btnBigBonus->interactable = true;
    if (txtCountDownBigBonus) txtCountDownBigBonus->text = std::string(kWatchNow);
    if (animBigBonus) animBigBonus->play(std::string(kBigBonusAnimation));
}

void UIManager::WatchAdsBigBonus() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        engine::logWarn("ui", "WatchAdsBigBonus: no ad placements object; no video");
        return;
    }
    // The reward is paid in the callback, not here, so a video that does not report success
    // changes nothing. The callback may arrive after the menu has been left, hence the tested
    // `Ref`.
    engine::Ref<UIManager> self(this);
    ads->ShowRewardedAd([self] {
        if (self) self->GetBigBonusSuccess();
    });
}

void UIManager::GetBigBonusSuccess() {
    GameManager* gm = gameManager ? gameManager.get() : GameManager::instance();
    // The clock reset and the cleared flag belong together: with the flag alone cleared, the next
    // `update` would find the countdown still over and unlock the button again.
    if (gm) gm->ResetTimeBigBonus();
    fillBigBonusFull = false;
    if (btnBigBonus) btnBigBonus->interactable = false;
    if (animBigBonus) animBigBonus->play(std::string(kIdleBigBonus));
    if (gm)
        gm->IncreaseCountWatchAds();
    else
        engine::logWarn("ui", "GetBigBonusSuccess: no game manager to count the video");
    // Must come before `CountLabelUp`, which reads the stored balance: from 500 coins the store
    // goes to 2500, and the label counts from 500 to 2500.
    store().add(GameManager::TotalPoint, kBigBonusCoins);
    CountLabelUp(kBigBonusCoins);
    startRoutine("FlyCoins", FlyCoinsFromPoint(2));
}

// --- daily-mission badge -------------------------------------------------------------------------

void UIManager::StartCheckMission() {
    // Recounts from zero, because `CheckMission` only adds; without this, each refresh would pile
    // onto the last count. Missions whose stored mark is 1 have been collected and are passed
    // over.
    countNotice = 0;
    for (int i = 0; i < static_cast<int>(mission.size()); ++i)
        if (store().getInt(Progress::collectMissionKey(i)) != 1) CheckMission(i);
    SetUpButtonDailyMission();
}

void UIManager::CheckMission(int number) {
    GameManager* gm = gameManager ? gameManager.get() : GameManager::instance();
    const int videos = gm ? gm->countWatchAds : 0;
    const int wins = gm ? gm->countWinGame : 0;
    // Mission 0 is measured in videos, missions 1 to 3 in wins, with `maxCountWin` shifted by one.
    // With 1 video and 3 wins, missions 0, 1 and 2 count (1 ≥ 1, 3 ≥ 1, 3 ≥ 3) and mission 3 does
    // not (3 < 5). Other numbers add nothing.
    if (number == 0) {
        if (videos >= maxCountAds) ++countNotice;
    } else if (number >= 1 && number <= static_cast<int>(maxCountWin.size())) {
        if (wins >= maxCountWin[static_cast<size_t>(number - 1)]) ++countNotice;
    }
}

void UIManager::SetUpButtonDailyMission() {
    SetUpButtonDailyMission(countNotice);
}

void UIManager::SetUpButtonDailyMission(int notice) {
    // The count the badge shows is the count scripts read.
    countNotice = notice;
    // Zero or less hides the badge and leaves its old text in place, which is rewritten before it
    // matters, since a positive count sets the text again.
    if (notice <= 0) {
        setActive(noticeDailyMission, false);
        return;
    }
    setActive(noticeDailyMission, true);
    if (txtNoticeDailyMission) txtNoticeDailyMission->text = std::to_string(notice);
}

// --- sky -----------------------------------------------------------------------------------------

std::vector<int> UIManager::OwnedSkyboxes(int skyCount) {
    std::vector<int> owned;
    // Skies 0 and 1 need no stored mark. The test against `skyCount` keeps a menu with a single
    // sky from offering number 1. With five skies and only number 3 bought, the result is 0, 1, 3.
    for (int i = 0; i < skyCount && i < 2; ++i) owned.push_back(i);
    for (int i = 2; i < skyCount; ++i)
        if (store().getInt(Progress::skyboxKey(i)) != 0) owned.push_back(i);
    return owned;
}

void UIManager::PickSkybox() {
    std::vector<int> owned = OwnedSkyboxes(static_cast<int>(Skyboxes.size()));
    if (owned.empty()) {
        engine::logWarn("ui", "UIManager: the menu has no skies; the sky stays as it is");
        return;
    }
    // Draws a position in `owned`, not a sky number: with 0, 1, 3 owned, position 2 means sky 3.
    // This relies on the integer range leaving out its upper bound.
    currentSkyboxIndex =
        owned[static_cast<size_t>(engine::Random::range(0, static_cast<int>(owned.size())))];
    // An empty slot leaves `currentSkybox` null, which also makes `RotateSkybox` do nothing, while
    // the index still names the sky that was drawn.
    currentSkybox = Skyboxes[static_cast<size_t>(currentSkyboxIndex)];
    if (!currentSkybox) {
        engine::logWarn("ui", "UIManager: sky {} has no material; the sky stays as it is",
                        currentSkyboxIndex);
        return;
    }
    engine::RenderSettings::skybox = currentSkybox;
}

void UIManager::RotateSkybox() {
    if (!Rotateskybox || !currentSkybox) return;
    // The angle comes from the total game time rather than from a sum of frame steps, so it does
    // not depend on the frame rate: at 30 s and speed 1 it is 30 degrees.
    currentSkybox->setFloat("_Rotation",
                            static_cast<float>(engine::Time::time()) * skyboxRotationSpeed);
}

// --- popups --------------------------------------------------------------------------------------

void UIManager::ShowPopup(const engine::Ref<engine::GameObject>& popup) {
    if (!popup) return;
    popup->setActive(true);
    if (auto* anim = popup->getComponent<AnimationPopup>()) anim->Reset();
}

void UIManager::ClosePopup(const engine::Ref<engine::GameObject>& popup) {
    if (!popup) return;
    // With an AnimationPopup, hiding is left to `HintAnimated`, so callers must not count on the
    // popup being inactive when this returns. Without one it disappears at once.
    if (auto* anim = popup->getComponent<AnimationPopup>())
        anim->HintAnimated();
    else
        popup->setActive(false);
}

void UIManager::ShowPopRateUs(bool epRate) {
    setActive(textEpRate, epRate);
    setActive(textRate, !epRate);
    ShowPopup(popRate);
    // Stars and pages are put back on every opening, because an earlier rating leaves its stars
    // lit and the thank-you page showing.
    for (auto& star : _Star)
        if (star) star->sprite = starOff;
    setActive(Rate, true);
    setActive(Rate_success, false);
}

void UIManager::HintPopRate() {
    ClosePopup(popRate);
}

void UIManager::Rate_Star(int index) {
    store().setInt(GameManager::KeyStar, index);
    // `index` is the number of stars, not a position: 3 lights stars 0, 1 and 2 and turns the
    // others off.
    for (size_t i = 0; i < _Star.size(); ++i)
        if (_Star[i]) _Star[i]->sprite = static_cast<int>(i) < index ? starOn : starOff;
    // Only a rating of 5 or more opens the store page and sets the second key; lower ones are just
    // saved. Both cases go on to the thank-you page.
    if (index > 4) {
        engine::Device::current().openUrl(UIGamePlay::StoreUrl());
        store().setInt(GameManager::KeyEpRateStar, 1);
    }
    invoke("ShowRateSuccess", kThanksSeconds, [this] {
        setActive(Rate, false);
        setActive(Rate_success, true);
    });
}

void UIManager::ShowPopGirl() {
    ShowPopup(popGirl);
    // A menu without this popup is accepted silently; a popup that lacks its PopUpgradeGirl is
    // logged, since it would open with its content not set up.
    if (!popGirl) return;
    if (auto* pop = popGirl->getComponentInChildren<PopUpgradeGirl>(true))
        pop->SetUp();
    else
        engine::logWarn("ui", "ShowPopGirl: popGirl has no PopUpgradeGirl");
}

void UIManager::ShowDailyMission() {
    ShowPopup(popDailyMission);
    if (!popDailyMission) return;
    // The popup is activated first and its content started afterwards, on every opening, through
    // `CallStart`.
    if (auto* dm = popDailyMission->getComponentInChildren<DailyMission>(true))
        dm->CallStart();
    else
        engine::logWarn("ui", "ShowDailyMission: popDailyMission has no DailyMission");
}

void UIManager::ShowPopSetting() {
    ShowPopup(popSetting);
}

void UIManager::ShowPopSkybox() {
    ShowPopup(popSkybox);
    PopSkybox* shop = popSkybox ? popSkybox->getComponentInChildren<PopSkybox>(true) : nullptr;
    // Falls back to the shared instance, so the shop is still started when it sits outside
    // `popSkybox` or that reference is empty.
    if (!shop) shop = PopSkybox::instance();
    if (shop)
        shop->CallStart();
    else
        engine::logWarn("ui", "ShowPopSkybox: no PopSkybox in the menu");
}

void UIManager::HidePopSkybox() {
    ClosePopup(popSkybox);
}

void UIManager::ShowPopNotiUnlockCar(int levelCar) {
    ShowPopup(popNotiUnlockCar);
    // Kept until the notice is closed, when `HintPopNotiUnlockCar` passes it on to the car list.
    levelCarNoticeUnlock = levelCar;
}

void UIManager::CallMenu(std::string_view type, std::string_view op, engine::Value arg) {
    engine::Component* target = engine::SceneManager::findComponentByTypeName(type);
    // Looked up by type name on each call, so this class needs no header of the target and holds
    // no pointer that could go stale.
    if (!target) {
        engine::logInfo("ui", "UIManager: no {} in the menu for {}", type, op);
        return;
    }
    std::string why;
    if (!target->callOperation(op, arg, &why))
        engine::logWarn("ui", "UIManager: {}.{} failed: {}", type, op, why);
}

void UIManager::HintPopNotiUnlockCar() {
    // The steps run in this order without waiting for the popup to finish closing. Each `CallMenu`
    // stands alone: a missing target or a failed operation is logged and the next step still runs.
    ClosePopup(popNotiUnlockCar);
    CallMenu("PopMoreGame", "NextSceneMainMenu");
    CallMenu("MainMenuManager", "EnableCameraScript");
    ShowHandUnlockCar(kNoticeHandSeconds);
    CallMenu("MainMenuManager", "NextCarUnlockLV89", levelCarNoticeUnlock);
}

void UIManager::ShowHandUnlockCar(float time) {
    // A newer hint replaces a running one, so the older one cannot hide the hand early.
    stopRoutine("HandUnlockCar");
    startRoutine("HandUnlockCar", HandUnlockCar(time));
}

// Hides the hand only if it gets to run to its end. With a 4 s hint at second 0 and another at
// second 3, the first would hide the hand at second 4 instead of 7 if it were not stopped.
engine::Routine UIManager::HandUnlockCar(float time) {
    setActive(handUnlockCar, true);
    co_await engine::wait(time);
    setActive(handUnlockCar, false);
}

// --- kind of play --------------------------------------------------------------------------------

void UIManager::ChangeMode(int mode) {
    GameManager* gm = gameManager ? gameManager.get() : GameManager::instance();
    Mode chosen;
    switch (mode) {
        case 1:
            chosen = Mode::Derby;
            break;
        case 2:
            chosen = Mode::Stunts;
            break;
        case 3:
            chosen = Mode::Racing;
            break;
        case 4:
            chosen = Mode::Free;
            break;
        case 5:
            chosen = Mode::DerbyOnline;
            break;
        default:
            // An unknown number returns before anything is stored, so the current mode stays.
            return;
    }
    if (!gm) engine::logWarn("ui", "ChangeMode {}: no game manager to hold the mode", mode);
    // Remembered for the rollback below. The Derby value without a game manager is only a filler,
    // because the rollback also requires `gm`.
    const Mode before = gm ? gm->currentMode : Mode::Derby;
    if (gm) gm->currentMode = chosen;
    // Modes 1 to 4 only record the choice; mode 5 goes on to load the arena. If a player in Racing
    // picks it and the load fails, `currentMode` returns to Racing.
    if (mode != 5) return;
    // The arena loads at once, without a loading cover. When it cannot load (the scene
    // manager logs why), the player is still in the menu and keeps the mode they had.
    if (!engine::SceneManager::loadScene(kOnlineArenaScene) && gm) gm->currentMode = before;
}

void UIManager::PlayDerByModeOnline() {
    // Loads the arena without touching `currentMode`, unlike `ChangeMode` with 5, so the mode must
    // already be set when that matters.
    engine::SceneManager::loadScene(kOnlineArenaScene);
}
