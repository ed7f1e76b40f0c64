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
    // Fullscreen 0 window, 1 fullscreen; the window's size out of fullscreen in pixels;
    // quality 0 auto (the game's own levels), 1 low … 4 ultra; frame cap 0 50 fps, 1 60 fps,
    // 2 the display's refresh; the F3 frame-time overlay 0 off, 1 on; volumes 0 … 100 %;
    // steering sensitivity 50 … 150 %; the key bindings as text (KeyBindings::toText).
    static constexpr std::string_view SettingFullscreen = "SettingFullscreen";
    static constexpr std::string_view SettingWindowWidth = "SettingWindowWidth";
    static constexpr std::string_view SettingWindowHeight = "SettingWindowHeight";
    static constexpr std::string_view SettingQuality = "SettingQuality";
    static constexpr std::string_view SettingFrameCap = "SettingFrameCap";
    static constexpr std::string_view SettingFrameTimes = "SettingFrameTimes";
    static constexpr std::string_view SettingMusicVolume = "SettingMusicVolume";
    static constexpr std::string_view SettingEffectsVolume = "SettingEffectsVolume";
    static constexpr std::string_view SettingSteering = "SettingSteering";
    static constexpr std::string_view SettingKeys = "SettingKeys";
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
