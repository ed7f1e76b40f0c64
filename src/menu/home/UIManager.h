#pragma once
// The overlay of the main menu above the garage and the level lists: the coin balance and the
// coins that fly into it, the big-bonus button (a rewarded video worth 2000 coins, ready 120 s of
// game time after the app start and after each collection), the badge of claimable daily
// missions, the menu sky (a random owned one, slowly turning), the sky shop, the settings,
// companion, daily-mission and rating popups, the car-unlock notice with its hand hint, and the
// kind of play the player picked (ChangeMode), which loads the online arena at once.
//
// One per menu scene, reachable through instance() (the first to wake). The big-bonus countdown
// itself belongs to the game manager, so it runs on during levels and starts from 0 at every app
// start; the overlay only shows it.
//
// Hooks: while the overlay is live it serves GameManager::startCheckMission (a counted video
// refreshes the badge) and DailyMission's coin-flight and badge hooks; it clears them when it
// goes, so nothing calls into a dead overlay.
//
// Clocks: the flying coins leave 0.05 s of game time apart and fly on the real-time tween clock;
// the icon pulse and the popup closes run on real time; the hand hint and the rating thank-you
// wait in game time. Positions of the coins, their start points, `posEndEffCoin` and
// `TotalCoins` are transform positions: keep them under centre-anchored frames
// (menu::buildHomeOverlay does).
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Widgets.h"

class GameManager;

namespace engine {
class Material;
}

class UIManager : public engine::Component {
    RAVELOCK_COMPONENT(UIManager)
  public:
    static constexpr int kBigBonusCoins = 2000;
    static constexpr int kCoinVideoCoins = 200;  // what StartEffect200Coin counts over
    static constexpr std::string_view kWatchNow = "Watch Now";
    static constexpr std::string_view kBigBonusAnimation = "BigBonusAnimation";
    static constexpr std::string_view kIdleBigBonus = "IdleBigBonus";
    static constexpr double kCoinGap = 0.05;  // game seconds between flying coins
    static constexpr float kIconPulseSeconds = 0.05f;
    static constexpr float kIconPulseScale = 1.2f;
    static constexpr float kThanksSeconds = 2.0f;      // rating thank-you page
    static constexpr float kNoticeHandSeconds = 4.0f;  // hand hint after the car-unlock notice
    static constexpr std::string_view kOnlineArenaScene = "DerbyModeOnline";

    // --- scene parts (scene-set unless noted) --------------------------------------------------
    engine::Ref<GameManager> gameManager;                  // set when the overlay starts
    engine::Ref<engine::Text> TotalCoins;                  // carries an EffectUpScore
    std::vector<engine::Ref<engine::GameObject>> effcoin;  // each with an EffectCoin
    engine::Ref<engine::GameObject> posStartEffCoin1, posStartEffCoin2, posStartEffCoin3,
        posStartEffCoin4;
    engine::Ref<engine::GameObject> posEndEffCoin;  // coin icon that pulses on arrival
    engine::Ref<engine::Text> txtCountDownBigBonus;
    engine::Ref<engine::Button> btnBigBonus;
    engine::Ref<engine::Animator> animBigBonus;
    bool fillBigBonusFull = false;
    std::vector<engine::Ref<engine::GameObject>> mission;  // one per daily mission
    int countNotice = 0;
    int maxCountAds = 1;
    std::array<int, 3> maxCountWin = {1, 3, 5};  // wins for missions 1 to 3
    engine::Ref<engine::GameObject> noticeDailyMission;
    engine::Ref<engine::Text> txtNoticeDailyMission;
    // Menu skies, index = sky number (0 to 6 expected); engine::Sky materials live for the run.
    std::vector<engine::Material*> Skyboxes;
    engine::Material* currentSkybox = nullptr;
    bool Rotateskybox = false;
    float skyboxRotationSpeed = 1.0f;  // degrees per second
    engine::Ref<engine::GameObject> popRate, Rate, Rate_success, textRate, textEpRate;
    std::vector<engine::Ref<engine::Image>> _Star;
    std::string starOn = "sprites/star_on";
    std::string starOff = "sprites/star_off";
    engine::Ref<engine::GameObject> popGirl, popDailyMission, popSetting, popSkybox;
    engine::Ref<engine::GameObject> popNotiUnlockCar;
    engine::Ref<engine::GameObject> handUnlockCar;
    int levelCarNoticeUnlock = 0;
    int currentSkyboxIndex = -1;  // the sky number picked at start; -1 before (read-only)

    UIManager();
    ~UIManager() override;
    static UIManager* instance();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // --- coins ---------------------------------------------------------------------------------
    void UpdatePoints();
    // The balance already holds the new coins in all three.
    void StartEffect200Coin(int numberPos);
    void StartEffectCoin(int point);
    void StartEffectDailyMission(glm::vec2 pos, int point);
    void ScaleIconCoin();

    // --- big bonus -----------------------------------------------------------------------------
    void CheckFillBigBonus();
    void BigBonusFull();
    void WatchAdsBigBonus();
    void GetBigBonusSuccess();
    // The countdown text for `remaining` seconds: "2:00", "1:05", "0:09" (negative shows 0:00).
    static std::string CountDownText(int remaining);

    // --- daily-mission badge -------------------------------------------------------------------
    void StartCheckMission();
    void CheckMission(int number);
    void SetUpButtonDailyMission();
    void SetUpButtonDailyMission(int notice);

    // --- sky -----------------------------------------------------------------------------------
    void RotateSkybox();
    // Owned sky numbers among `skyCount` skies: 0 and 1, then every i >= 2 whose "Skybox" + i
    // is non-zero, in order; only numbers below skyCount.
    static std::vector<int> OwnedSkyboxes(int skyCount);

    // --- popups --------------------------------------------------------------------------------
    void ShowPopRateUs(bool epRate);
    void HintPopRate();
    void Rate_Star(int index);
    void ShowPopGirl();
    void ShowDailyMission();
    void ShowPopSetting();
    void ShowPopSkybox();
    void HidePopSkybox();
    void ShowPopNotiUnlockCar(int levelCar);
    void HintPopNotiUnlockCar();
    void ShowHandUnlockCar(float time);

    // --- kind of play --------------------------------------------------------------------------
    void ChangeMode(int mode);
    void PlayDerByModeOnline();

  private:
    engine::Routine FlyCoinsFromPoint(int numberPos);
    engine::Routine FlyCoinsFromPos(glm::vec2 pos);
    engine::Routine HandUnlockCar(float time);
    void CountLabelUp(int point);
    void PickSkybox();
    void InstallHooks();
    void ClearHooks();
    engine::GameObject* StartPoint(int numberPos) const;
    static void ShowPopup(const engine::Ref<engine::GameObject>& popup);
    static void ClosePopup(const engine::Ref<engine::GameObject>& popup);
    // Calls an operation of a live component of another part of the menu by name; one log line
    // when it is missing.
    static void CallMenu(std::string_view type, std::string_view op, engine::Value arg = {});

    bool hooksInstalled_ = false;
    bool warnedNoGameManager_ = false;
};
