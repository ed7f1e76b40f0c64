#pragma once
// The daily missions popup of the main menu: watch one video (mission 0) and win 1, 3 and 5
// levels (missions 1 to 3), each paying its coins once a day when the player collects them. The
// counters are the game manager's (videos counted today, levels won today) and so is their reset
// on a new day; "CollectMission" + number = 1 marks a collected mission.
//
// Calls out through two hooks the home overlay (UIManager) sets: the coin flight into the
// balance and the refresh of the missions badge. With a hook unset nothing is shown, but a
// collected reward is always stored first.
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Widgets.h"

class DailyMission : public engine::Component {
    RAVELOCK_COMPONENT(DailyMission)
  public:
    static constexpr int kMissions = 4;

    // --- hooks set by the home overlay ---------------------------------------------------------
    // UIManager.StartEffectDailyMission(pos, point): the balance already holds the coins; count
    // its label up over the last `point` coins and fly coins from `pos` (a transform position).
    static std::function<void(glm::vec2 pos, int point)> startEffectDailyMission;
    // UIManager.SetUpButtonDailyMission(notice): show the missions badge with `notice`, or hide
    // it when `notice` <= 0.
    static std::function<void(int notice)> setUpButtonDailyMission;

    // --- scene fields --------------------------------------------------------------------------
    std::vector<engine::Ref<engine::GameObject>> mission;  // rows, mission 0 first
    engine::Ref<engine::Button> btnCollectAds;
    std::vector<engine::Ref<engine::Button>> btnCollectWin;  // missions 1 to 3
    engine::Ref<engine::Text> txtCountAds;
    std::vector<engine::Ref<engine::Text>> txtCountWin;
    std::vector<engine::Ref<engine::Text>> txtReaward;  // missions 0 to 3
    engine::Ref<engine::Image> imgCollectAds;
    std::vector<engine::Ref<engine::Image>> imgCollectWin;
    engine::Ref<engine::Image> popMissAds;
    std::vector<engine::Ref<engine::Image>> popMissWin;
    std::string btnCollect = "sprites/button_yellow";  // a collectable button
    std::string popSuccess = "sprites/button_green";   // the row of a reached mission
    int maxCountAds = 1;
    std::array<int, 3> maxCountWin = {1, 3, 5};
    std::array<int, kMissions> reward = {200, 200, 300, 400};
    int countNotice = 0;  // collectable missions

    DailyMission();
    void awake() override;

    // The live popup (also while it is hidden); null when the scene has none.
    static DailyMission* instance();

    void CallStart();
    void SetUpMission(int number);
    // Pays a reached, not yet collected mission; any other number or state changes nothing.
    void CollectMission(int number);
    void Close();

    // The game manager's counters (0 without a game manager).
    static int CountWatchAds();
    static int CountWinGame();
    // The counter and target of a mission; false for numbers outside 0 to 3.
    bool MissionProgress(int number, int* counter, int* target) const;
    static bool Collected(int number);

  private:
    template <class T>
    static T* at(const std::vector<engine::Ref<T>>& list, int i) {
        return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
    }
};
