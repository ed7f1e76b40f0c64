#pragma once
// The seven-day login calendar of the main menu: one reward per calendar day on which the player
// opens the menu after claiming the previous one. Coins on days 1, 2, 4, 5 and 6 (tripled through
// a rewarded video), car 3 on day 3 and car 6 on day 7. Days without a visit are not lost and an
// unclaimed day stays the current day; after day 7 has been claimed and a later date comes the
// calendar is finished ("count_login" = 8) and stays hidden.
//
// Stored: "count_login" (day reached, 0 before the first start, 8 when finished),
// "login_7_claimed" (1 when the current day was claimed) and "last_day_play" (local date and time
// of the last day change). "last_day_play" is written as ISO 8601 ("2024-03-05T18:20:00") so it
// reads back whatever the device's language; older saves that hold the device's own date text
// ("3/5/2024 6:20:00 PM", "05.03.2024 18:20:00") are still read, and a text that cannot be read
// at all restarts the calendar from its first day instead of breaking it.
//
// Scene layout each day cell follows: child 0 is the highlight of the current unclaimed day,
// child 2 of child 2 the claimed sign (menu::buildLogin7DayPanel builds it so).
//
// Calls out through two hooks the main menu's garage sets (MainMenuManager.IncreaseTotalPoint and
// MainMenuManager.UnlockCar). With a hook unset the reward is still stored here, so a claim never
// loses its coins or its car.
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/device/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UILogin7Day : public engine::Component {
    RAVELOCK_COMPONENT(UILogin7Day)
  public:
    static constexpr std::string_view LOGIN7DAY_COUNT = "count_login";
    static constexpr std::string_view LOGIN7DAY_LAST_DAY_PLAY = "last_day_play";
    static constexpr std::string_view LOGIN7DAY_CLAIMED = "login_7_claimed";
    static constexpr std::string_view NOTI_SUCCESSFULLY = "Successfully!";

    static constexpr int kDays = 7;
    // "count_login" once day 7 was claimed and a later date came.
    static constexpr int kFinished = 8;
    // Coins per day (index = day - 1); 0 on the car days.
    static constexpr std::array<int, kDays> kDayCoins = {2000, 3000, 0, 5000, 7000, 10000, 0};
    // Car granted on a day, -1 on coin days.
    static constexpr std::array<int, kDays> kDayCar = {-1, -1, 3, -1, -1, -1, 6};

    // --- hooks set by the main menu (empty: this class stores the reward itself) ---------------
    // MainMenuManager.IncreaseTotalPoint(point, posStart): add `point` coins to "TotalPoints"
    // and fly coins from `posStart` (a transform position) into the balance.
    static std::function<void(int point, glm::vec2 posStart)> increaseTotalPoint;
    // MainMenuManager.UnlockCar(levelCar): own car `levelCar` ("car" + levelCar = 1) and show it.
    static std::function<void(int levelCar)> unlockCar;

    // --- scene fields --------------------------------------------------------------------------
    std::vector<engine::Ref<engine::GameObject>> listUIReward;  // day 1 first
    engine::Ref<engine::GameObject> btnActiveClaim;
    engine::Ref<engine::GameObject> btnActiveClaimX2;
    engine::Ref<engine::GameObject> posCoin1;
    engine::Ref<engine::GameObject> posCoin2;
    engine::Ref<engine::GameObject> posCoin4;
    engine::Ref<engine::GameObject> posCoin5;
    engine::Ref<engine::GameObject> posCoin6;
    int countLogin = 0;    // the day shown
    bool isReady = false;  // a claim is possible

    UILogin7Day();
    void awake() override;
    void start() override;

    // The live popup (also while it is hidden); null when the scene has none.
    static UILogin7Day* instance();

    // --- calendar (static: the menu asks before the popup ever starts) -------------------------
    // Stored "count_login", 0 when absent.
    static int GetCountDayLogin();
    // True when today's reward was already claimed. Starts the calendar on its first call and
    // moves it on by one day on a later date after a claim.
    static bool CheckClaimedLogin();
    // The menu start's decision (MainMenuManager.CheckLogin7Day): a finished calendar hides the
    // popup and its menu button for good; otherwise the popup opens when today's reward waits.
    // Returns true when it opened the popup.
    static bool CheckLogin7Day(engine::GameObject* uiLogin7Day, engine::GameObject* button7Day);
    // The menu button (MainMenuManager.ShowPopLogin7D): show the popup at full size.
    static void ShowPopLogin7D(engine::GameObject* uiLogin7Day);

    // Reads "last_day_play": ISO 8601 as written now, or the older device date texts
    // "M/D/YYYY h:mm:ss AM", "D/M/YYYY HH:mm:ss" (when the first number cannot be a month),
    // "YYYY/M/D H:mm:ss", "D.M.YYYY HH:MM:SS" and "D-M-YYYY HH:MM:SS"; the time may be left out.
    static std::optional<engine::DateTime> ParseLastDayPlay(std::string_view text);

    // --- popup ---------------------------------------------------------------------------------
    void SetUIStart();
    // Claim today's reward with the coins multiplied by `mul` (the plain button passes 1).
    void ButtonClaim(int mul);
    // Claim through a rewarded video: three times the coins when it was watched to the end.
    void ButtonClaimX2Ads();
    void CloseLogin();

  private:
    static void StartCalendar(const engine::DateTime& now);
    engine::GameObject* cell(int day) const;
    static void setClaimedSign(engine::GameObject* cell, bool on);
    static void setHighlight(engine::GameObject* cell, bool on);
    engine::GameObject* coinStart(int day) const;
    void hideClaimButtons();
};
