#pragma once
// Stored keys that the game manager does not hold as fields, spelled exactly as stored. The game
// manager's key fields (GameManager::TotalPoint, ...) and the key families of Progress complete
// the stored format.
#include <string_view>

struct StoreKeys {
    // Progress and settings.
    static constexpr std::string_view SelectedVehicle = "SelectedVehicle";
    static constexpr std::string_view Controls = "Controls";          // 0 buttons, 1 wheel, 2 tilt
    static constexpr std::string_view SoundControl = "SoundControl";  // 1 on, 0 off
    // The settings screen, one key a setting (out of range: the default, with a log line).
    static constexpr std::string_view SettingFullscreen =
        "SettingFullscreen";  // 0 window, 1 fullscreen
    static constexpr std::string_view SettingWindowWidth = "SettingWindowWidth";    // pixels
    static constexpr std::string_view SettingWindowHeight = "SettingWindowHeight";  // pixels
    static constexpr std::string_view SettingQuality = "SettingQuality";  // 0 auto, 1 low … 4 ultra
    static constexpr std::string_view SettingFrameCap = "SettingFrameCap";  // 0 50, 1 60, 2 display
    static constexpr std::string_view SettingFrameTimes = "SettingFrameTimes";    // F3 overlay 0/1
    static constexpr std::string_view SettingMusicVolume = "SettingMusicVolume";  // 0 … 100 %
    static constexpr std::string_view SettingEffectsVolume = "SettingEffectsVolume";  // 0 … 100 %
    static constexpr std::string_view SettingSteering =
        "SettingSteering";                                          // sensitivity, 50 … 150 %
    static constexpr std::string_view SettingKeys = "SettingKeys";  // text: the key bindings
    // Seven-day login calendar.
    static constexpr std::string_view count_login = "count_login";
    static constexpr std::string_view last_day_play = "last_day_play";  // text
    static constexpr std::string_view login_7_claimed = "login_7_claimed";
    // Rating, first runs and tutorials.
    static constexpr std::string_view FirstTime = "FirstTime";
    static constexpr std::string_view firsttimepolicy = "firsttimepolicy";
    static constexpr std::string_view policyshow = "policyshow";
    static constexpr std::string_view rated = "rated";
    // Markers written and never read back.
    static constexpr std::string_view modeselection = "modeselection";
    static constexpr std::string_view LvlCompleteAdCallDB = "LvlCompleteAdCallDB";
    static constexpr std::string_view LvlFailedAdCallDB = "LvlFailedAdCallDB";
    static constexpr std::string_view PauseAdCallDB = "PauseAdCallDB";
    static constexpr std::string_view pausead = "pausead";
    static constexpr std::string_view RewardWacthed = "RewardWacthed";
    // Notification record: JSON text {"notificationID": [ids...]}.
    static constexpr std::string_view notification_data = "notification_data";
};
