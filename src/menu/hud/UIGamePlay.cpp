/*
 * Runs the overlay's lives, coin effects and popups, and passes lives events on to the level
 * controller. Buttons and scripts reach the methods through the operations registered in the
 * constructor. Losing the last life leads through LifeLost to either ExtraLifeBTN, whose rewarded
 * video ends in ExtraLifeSuccess, or LevelFail. Popups and counters work in any mode, but the
 * lives label and the level controller are touched only when LivesMode() holds. Scene references
 * may be unset, so they are tested before use, and callbacks that run later hold a Ref to the
 * overlay and test it again.
 */
#include "menu/hud/UIGamePlay.h"

#include <sstream>

#include "core/GameManager.h"
#include "core/LevelController.h"
#include "menu/motions/EffectUpScore.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "services/ads/AdsManager.h"
#include "services/sdk/BuildSettings.h"
#include "ui/AnimationPopup.h"

namespace {

void setActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->setActive(on);
}

// Returns null both for an unset label and for one without an EffectUpScore, so callers need a
// single test before starting a count.
EffectUpScore* counterOf(const engine::Ref<engine::Text>& text) {
    return text ? text->gameObject().getComponent<EffectUpScore>() : nullptr;
}

}  // namespace

UIGamePlay::UIGamePlay() {
    operation("CheckLife", [this] { engine::logInfo("ui", "CheckLife: {}", CheckLife()); });
    operation("MinusLife", [this] { MinusLife(); });
    operation("LifeLost", [this] { LifeLost(); });
    operation("ExtraLifeBTN", [this] { ExtraLifeBTN(); });
    operation("ExtraLifeSuccess", [this] { ExtraLifeSuccess(); });
    operation("LevelFail", [this] { LevelFail(); });
    operation("ShowPopupLiveButton", [this] { ShowPopupLiveButton(); });
    operation("HintPopupGetLive", [this] { HintPopupGetLive(); });
    operation("SetTextLives", [this](int n) { SetTextLives(n); });
    operation("EarnCoinGameplay", [this] { EarnCoinGameplay(); });
    // Scripts pass "number point" ("1 2550"); a single number is a plain (kind 0) reward.
    operation("EffectCoinReward", [this](const std::string& args) {
        std::istringstream in(args);
        int a = 0, b = 0;
        // Text that does not begin with a number is refused here, before any coin or counter is
        // touched.
        if (!(in >> a)) {
            engine::logWarn("ui", "EffectCoinReward: expected \"number point\", got \"{}\"", args);
            return;
        }
        if (in >> b)
            EffectCoinReward(a, b);
        else
            EffectCoinReward(0, a);
    });
    operation("CallEffCrack", [this] { CallEffCrack(); });
    operation("ShowPopRateUs", [this](int epRate) { ShowPopRateUs(epRate != 0); });
    operation("HintPopRate", [this] { HintPopRate(); });
    operation("Rate_Star", [this](int index) { Rate_Star(index); });
    operation("ShowPopNotiUnlockCar", [this](int car) { ShowPopNotiUnlockCar(car); });
    operation("HintPopNotiUnlockCar", [this] { HintPopNotiUnlockCar(); });
    operation("ShowAdsGamePlay", [this] { ShowAdsGamePlay(); });
    operation("CallGirl", [this](int t) { CallGirl(static_cast<TypeTextGirl>(t)); });
    operation("CallGirlIdle", [this](int t) { CallGirlIdle(static_cast<TypeTextGirl>(t)); });
    operation("HideGirl", [this] { HideGirl(); });
    field("currentLives", &currentLives);
    field("pointsGamePlay", &pointsGamePlay);
    field("pointPlus", &pointPlus);
    field("levelCarNoticeUnlock", &levelCarNoticeUnlock);
}

UIGamePlay* UIGamePlay::instance() {
    return engine::Instance<UIGamePlay>::get();
}

void UIGamePlay::awake() {
    engine::Instance<UIGamePlay>::offer(this);
}

// Without a game manager the mode counts as Derby, which LivesMode() treats as a run without
// lives.
Mode UIGamePlay::RunningMode() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->currentMode : Mode::Derby;
}

bool UIGamePlay::LivesMode() {
    Mode m = RunningMode();
    return m == Mode::Stunts || m == Mode::Racing;
}

void UIGamePlay::start() {
    if (GameManager* gm = GameManager::instance())
        gm->stateScene = StateScene::GamePlay;
    else
        engine::logWarn("ui", "UIGamePlay: no game manager; playing as a run without lives");
    if (textPointsGamePlay) textPointsGamePlay->text = "00";
    setActive(effCrack, false);
    // The count is reset in each mode, while the label is written only in modes that use lives.
    currentLives = GameManager::MaxLives;
    if (LivesMode()) SetTextLives(currentLives);
}

// --- lives
// ----------------------------------------------------------------------------------------

bool UIGamePlay::CheckLife() const {
    return currentLives > 0;
}

void UIGamePlay::MinusLife() {
    // The respawn only spends a life it has; a counter below zero would be a lie.
    if (currentLives > 0)
        currentLives -= 1;
    else
        engine::logWarn("ui", "MinusLife with no lives left; the counter stays at 0");
    if (LivesMode()) SetTextLives(currentLives);
}

// Opens the popup first and then starts its countdown, which is found by the type name
// "TimeFinished" and started by the operation name "CallStart"; renaming either breaks the link at
// run time, not at compile time. This part runs in any mode, and only the level controller call
// below depends on LivesMode().
void UIGamePlay::LifeLost() {
    setActive(popLives, true);
    if (popLives) {
        if (engine::Component* countdown = popLives->componentByTypeName("TimeFinished"))
            countdown->callOperation("CallStart", {});
        else
            engine::logWarn("ui", "UIGamePlay: popLives has no TimeFinished countdown");
    }
    if (!LivesMode()) return;
    if (LevelController* controller = LevelController::active())
        controller->LifeLost();
    else
        engine::logWarn("ui", "UIGamePlay.LifeLost: no level controller registered");
}

void UIGamePlay::ExtraLifeBTN() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        engine::logWarn("ui", "ExtraLifeBTN: no ad placements object; no video");
        return;
    }
    // The video can outlast the scene, so the callback holds a Ref and does nothing if the overlay
    // is gone when the reward arrives.
    engine::Ref<UIGamePlay> self(this);
    ads->ShowRewardedAd([self] {
        if (self) self->ExtraLifeSuccess();
    });
}

// Lives are added to what is left, not set, so 2 remaining lives become 2 + kExtraLives. The video
// may have been started from either lives popup, so both are hidden, and the time scale returns to
// 1 because ShowPopupLiveButton() had set it to 0. The level controller is told last, when the
// count is already up to date.
void UIGamePlay::ExtraLifeSuccess() {
    engine::Time::setTimeScale(1);
    currentLives += kExtraLives;
    if (LivesMode()) SetTextLives(currentLives);
    setActive(popLives, false);
    setActive(popLiveButton, false);
    if (!LivesMode()) return;
    if (LevelController* controller = LevelController::active())
        controller->ExtraLifeSuccess();
    else
        engine::logWarn("ui", "UIGamePlay.ExtraLifeSuccess: no level controller registered");
}

void UIGamePlay::LevelFail() {
    setActive(popLives, false);
    if (!LivesMode()) return;
    if (LevelController* controller = LevelController::active())
        controller->LevelFailLives();
    else
        engine::logWarn("ui", "UIGamePlay.LevelFail: no level controller registered");
}

// Freezes game time while the popup is open. HintPopupGetLive() and ExtraLifeSuccess() are the two
// methods here that close it, and both set the scale back to 1; another way of closing it must do
// the same.
void UIGamePlay::ShowPopupLiveButton() {
    engine::Time::setTimeScale(0);
    setActive(popLiveButton, true);
}

void UIGamePlay::HintPopupGetLive() {
    engine::Time::setTimeScale(1);
    setActive(popLiveButton, false);
}

void UIGamePlay::SetTextLives(int number) {
    if (text_Lives) text_Lives->text = std::to_string(number);
}

// --- coins
// ----------------------------------------------------------------------------------------

void UIGamePlay::EarnCoinGameplay() {
    // The points count at once and only the label waits for the coin to land. With 30 points and a
    // pointPlus of 10 the total is 40 straight away, and the counter is later given 40 as the new
    // value and 30 as the old one.
    pointsGamePlay += pointPlus;
    engine::GameObject* coin = coinAnimUI.get();
    if (!coin || !posStartAnimCoin || !posMidAnimCoin || !posEndAnimCoin) {
        // No flight to show: count at once.
        if (auto* counter = counterOf(textPointsGamePlay))
            counter->StartEffect(static_cast<float>(pointsGamePlay),
                                 static_cast<float>(pointsGamePlay - pointPlus));
        return;
    }
    engine::tween::killAll(coin);  // a pickup during a flight starts the same coin over
    coin->transform().setPosition(posStartAnimCoin->transform().position());
    coin->setActive(true);
    engine::Ref<UIGamePlay> self(this);
    // The end position is copied now, so the second leg does not need the marker to exist any
    // more.
    glm::vec3 end = posEndAnimCoin->transform().position();
    // The flight is two moves, the second started by the completion of the first. Both run in real
    // time, so a changed time scale does not slow or stop the coin.
    engine::tween::move(coin, posMidAnimCoin->transform().position(), kPickupLegSeconds)
        .setRealtime(true)
        .onComplete([self, end] {
            // The overlay or the coin may have been destroyed during the first leg, so both are
            // tested before the second starts.
            if (!self || !self->coinAnimUI) return;
            engine::tween::move(self->coinAnimUI.get(), end, kPickupLegSeconds)
                .setRealtime(true)
                .onComplete([self] {
                    if (!self) return;
                    setActive(self->coinAnimUI, false);
                    // Reads the total at landing, not at launch, so points picked up in between
                    // are included: if 30 has become 50 in two steps of 10, the counter gets 50
                    // and 40.
                    if (auto* counter = counterOf(self->textPointsGamePlay))
                        counter->StartEffect(
                            static_cast<float>(self->pointsGamePlay),
                            static_cast<float>(self->pointsGamePlay - self->pointPlus));
                });
        });
}

// Takes the stored balance as already including the reward, so the reward must be saved before
// this call: a balance of 1000 with point 250 counts from 750 to 1000. The counter starts before
// number is checked, so a missing start point costs only the flying coins.
void UIGamePlay::EffectCoinReward(int number, int point) {
    int balance = engine::SettingsStore::global().getInt(GameManager::TotalPoint);
    if (auto* counter = counterOf(TotalCoins))
        counter->StartEffect(static_cast<float>(balance), static_cast<float>(balance - point));
    if (number < 0 || number >= static_cast<int>(posStartEffCoin.size()) ||
        !posStartEffCoin[static_cast<size_t>(number)]) {
        engine::logError("ui", "EffectCoinReward: no coin start point {} (the scene has {})",
                         number, posStartEffCoin.size());
        return;
    }
    startRoutine("RewardCoins", RewardCoins(number));
}

// Sends the pooled coins off one after another. The start point is indexed without a check,
// because EffectCoinReward() has already tested number.
engine::Routine UIGamePlay::RewardCoins(int number) {
    if (effcoin.empty()) co_return;
    // Copies: the pool and the points belong to the scene and may go while coins fly.
    std::vector<engine::Ref<engine::GameObject>> pool = effcoin;
    engine::Ref<engine::GameObject> from = posStartEffCoin[static_cast<size_t>(number)];
    for (auto& coin : pool) {
        // Tested for each coin, since the wait at the end of the loop gives the scene time to
        // destroy the coins or the start point.
        if (!coin || !from) continue;
        auto* flight = dynamic_cast<CoinFlight*>(coin->componentByTypeName("EffectCoin"));
        // If no component is found under the name "EffectCoin", the first one that implements
        // CoinFlight is used, so a coin may fly with a differently named component.
        if (!flight)
            for (auto& c : coin->components())
                if ((flight = dynamic_cast<CoinFlight*>(c.get()))) break;
        if (!flight) {
            engine::logWarn("ui", "EffectCoinReward: pooled coin {} cannot fly", coin->name());
            continue;
        }
        glm::vec3 start = from->transform().position();
        coin->transform().setPosition(start);
        int dx = engine::Random::range(-150, 150);
        int dy = engine::Random::range(-100, 100);
        // Without a balance label the coin is sent back to its own start point.
        glm::vec3 end = TotalCoins ? TotalCoins->transform().position() : start;
        // The first point scatters the coins around the start, by up to 150 across and 100 up or
        // down; from (0, 0) with dx 40 and dy -60 it is (40, -60). The second is where the flight
        // ends.
        flight->SetUp(start + glm::vec3(static_cast<float>(dx), static_cast<float>(dy), 0.0f), end);
        // Spaces out the launches. A coin skipped above never gets here, so it leaves no gap.
        co_await engine::wait(kRewardCoinGap);
    }
}

// --- effects and popups
// -----------------------------------------------------------------------------

void UIGamePlay::CallEffCrack() {
    if (!effCrack) return;
    effCrack->setActive(true);
    // The flash hides itself after kCrackSeconds, so callers need no second call.
    invoke("HideCrack", kCrackSeconds, [this] { setActive(effCrack, false); });
}

// Shows one of the two headings and puts the popup back to its unrated state: stars off, Rate
// visible, Rate_success hidden. Without this, a second showing would still have the thanks from
// the previous rating.
void UIGamePlay::ShowPopRateUs(bool epRate) {
    setActive(textEpRate, epRate);
    setActive(textRate, !epRate);
    setActive(popRate, true);
    if (popRate)
        if (auto* anim = popRate->getComponent<AnimationPopup>()) anim->Reset();
    for (auto& star : _Star)
        if (star) star->sprite = starOff;
    setActive(Rate, true);
    setActive(Rate_success, false);
}

// A popup with an AnimationPopup is closed through that component; one without it is simply
// switched off.
void UIGamePlay::HintPopRate() {
    if (!popRate) return;
    if (auto* anim = popRate->getComponent<AnimationPopup>())
        anim->HintAnimated();
    else
        popRate->setActive(false);
}

// The market scheme opens the app's own page in the Android store application, so packageName must
// be the published package id.
std::string UIGamePlay::StoreUrl() {
    return "market://details?id=" + BuildSettings::get().packageName;
}

// index is a star count starting at 1, while _Star starts at 0: index 3 lights _Star[0] to
// _Star[2] and turns the rest off. The count is saved for any rating, but only 5 opens the store
// page and sets KeyEpRateStar.
void UIGamePlay::Rate_Star(int index) {
    auto& store = engine::SettingsStore::global();
    store.setInt(GameManager::KeyStar, index);
    for (size_t i = 0; i < _Star.size(); ++i)
        if (_Star[i]) _Star[i]->sprite = static_cast<int>(i) < index ? starOn : starOff;
    if (index > 4) {
        engine::Device::current().openUrl(StoreUrl());
        store.setInt(GameManager::KeyEpRateStar, 1);
    }
    // The lit stars stay visible for kThanksSeconds before the thanks replace them;
    // ShowPopRateUs() undoes the swap.
    invoke("ShowRateSuccess", kThanksSeconds, [this] {
        setActive(Rate, false);
        setActive(Rate_success, true);
    });
}

// Only remembers the car level here; HintPopNotiUnlockCar() hands it on when the player presses
// the button.
void UIGamePlay::ShowPopNotiUnlockCar(int levelCar) {
    setActive(popNotiUnlockCar, true);
    levelCarNoticeUnlock = levelCar;
}

void UIGamePlay::HintPopNotiUnlockCar() {
    // The notice must reach the game manager before the scene loads, because this overlay belongs
    // to the scene being left. Without a manager the garage still opens, but the notice is lost.
    if (GameManager* gm = GameManager::instance()) {
        gm->checkUnlockCar = true;
        gm->levelCarNoticeUnlock = levelCarNoticeUnlock;
    } else {
        engine::logWarn("ui", "HintPopNotiUnlockCar: no game manager to carry car {}",
                        levelCarNoticeUnlock);
    }
    engine::SceneManager::loadScene(1);
}

void UIGamePlay::ShowAdsGamePlay() {
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowAdsGamePlay();
    else
        engine::logWarn("ui", "ShowAdsGamePlay: no ad placements object");
}
