#pragma once
// The overlay on top of every play scene: the lives of a stunt or race run (5 at each start,
// 6 more per rewarded video, never stored), the lives-lost and get-lives popups, the flying coin
// of a pickup and the burst of reward coins into the balance label, the screen-crack overlay, the
// in-play rating popup and the car-unlock notice that sends the player to the garage.
//
// One per play scene, reachable through instance() (the first to wake). The level controllers
// call in; when the lives run out, are bought back or are given up, the overlay calls back into
// the registered LevelController, in stunts and races only: derby runs never show or spend lives
// here, and there the lives operations change the overlay only.
//
// Clocks: the popups freeze play (time scale 0) and their countdown runs on real time; the crack,
// rating and reward-coin delays run on game time; the coin flights run on the real-time tween
// clock. Positions of the coins, their path points and `TotalCoins` are transform positions, so
// keep them under one frame with the same anchors (menu::buildInGameHud does).
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/Mode.h"
#include "core/TypeTextGirl.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Widgets.h"

class UIGamePlay : public engine::Component {
    RAVELOCK_COMPONENT(UIGamePlay)
  public:
    // What a pooled reward coin does when launched (the result panels' EffectCoin is one).
    class CoinFlight {
      public:
        virtual ~CoinFlight() = default;
        // Fly from where the coin stands to posMid, then to posEnd.
        virtual void SetUp(glm::vec3 posMid, glm::vec3 posEnd) = 0;
    };

    static constexpr int kExtraLives = 6;
    static constexpr float kCrackSeconds = 2.0f;
    static constexpr float kThanksSeconds = 2.0f;
    static constexpr float kPickupLegSeconds = 0.5f;
    static constexpr double kRewardCoinGap = 0.05;

    // --- state and scene parts (scene-set unless noted)
    // -------------------------------------------
    int currentLives = 0;  // set at scene start
    engine::Ref<engine::Text> text_Lives;
    engine::Ref<engine::GameObject> popLives;       // carries a TimeFinished countdown
    engine::Ref<engine::GameObject> popLiveButton;  // lives for a video, from the reset button
    engine::Ref<engine::GameObject> effCrack;       // optional
    engine::Ref<engine::Text> TotalCoins;           // carries an EffectUpScore
    std::vector<engine::Ref<engine::GameObject>> posStartEffCoin;  // by kind: 0 plain, 1 video
    std::vector<engine::Ref<engine::GameObject>> effcoin;          // each with a CoinFlight
    engine::Ref<engine::GameObject> coinAnimUI;
    engine::Ref<engine::GameObject> posStartAnimCoin, posMidAnimCoin, posEndAnimCoin;
    engine::Ref<engine::Text> textPointsGamePlay;  // carries an EffectUpScore
    int pointsGamePlay = 0;
    int pointPlus = 50;
    engine::Ref<engine::GameObject> popRate, Rate, Rate_success;
    engine::Ref<engine::GameObject> textRate, textEpRate;
    std::vector<engine::Ref<engine::Image>> _Star;
    std::string starOn = "sprites/star_on";
    std::string starOff = "sprites/star_off";
    engine::Ref<engine::GameObject> popNotiUnlockCar;
    int levelCarNoticeUnlock = 0;

    UIGamePlay();
    static UIGamePlay* instance();

    void awake() override;
    void start() override;

    // --- lives
    // ------------------------------------------------------------------------------------
    bool CheckLife() const;
    void MinusLife();
    void LifeLost();
    void ExtraLifeBTN();
    void ExtraLifeSuccess();
    void LevelFail();
    void ShowPopupLiveButton();
    void HintPopupGetLive();
    void SetTextLives(int number);

    // --- coins
    // ------------------------------------------------------------------------------------
    void EarnCoinGameplay();
    // After the controller added `point` to the stored balance: count the balance label up and
    // fly the pooled coins from start point `number` (0 plain reward, 1 video reward).
    void EffectCoinReward(int number, int point);

    // --- effects and popups
    // ------------------------------------------------------------------------
    void CallEffCrack();
    void ShowPopRateUs(bool epRate);
    void HintPopRate();
    void Rate_Star(int index);
    void ShowPopNotiUnlockCar(int levelCar);
    void HintPopNotiUnlockCar();
    void ShowAdsGamePlay();
    // The companion does not speak during play.
    void CallGirl(TypeTextGirl) {}
    void CallGirlIdle(TypeTextGirl) {}
    void HideGirl() {}

    // The store link of this game.
    static std::string StoreUrl();

  private:
    engine::Routine RewardCoins(int number);
    // The mode the game manager says is running; Derby (no lives) when there is none.
    static Mode RunningMode();
    static bool LivesMode();
};
