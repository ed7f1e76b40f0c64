#pragma once
// The account values of this build, kept out of the code in data/settings.json:
//
//   { "appNumber": 7,                         native service app number (start and init)
//     "flurryId": "...",                      analytics key (never logged in clear)
//     "firebaseAppId": "...", "firebaseKey": "...",   analytics application id and API key
//     "interstitialAdUnitId": "...",          idads of setDefaultAdsAllParam
//     "videoAdGameId": "...",                 video-ad service game id
//     "fallbackPackageIds": ["...", "...", "..."],   other games' store ids: the MoreGame
//                                             button, PopMoreGame button 1, buttons 2 to 4
//     "privacyPolicyUrl": "https://...",
//     "packageName": "..." }                  this game's package id where no activity says it
//
// A missing file, bad JSON, a missing key or a value of the wrong type is logged (category
// "settings", naming the file and the key) and leaves that value empty (0 for appNumber);
// fallbackPackageIds always holds three entries.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct BuildSettings {
    std::int32_t appNumber = 0;
    std::string flurryId;
    std::string firebaseAppId;
    std::string firebaseKey;
    std::string interstitialAdUnitId;
    std::string videoAdGameId;
    std::vector<std::string> fallbackPackageIds = {"", "", ""};
    std::string privacyPolicyUrl;
    std::string packageName;
    // "adsEnabled": false keeps the ad placements object off (no interstitials, no videos).
    bool adsEnabled = true;

    // The shipped settings (settings.json in the game data folder), read on first use.
    // Contract: main thread.
    static const BuildSettings& get();
    static BuildSettings load(const std::string& path);
    // The settings in `text`; `path` names the file in log lines.
    static BuildSettings parse(std::string_view text, const std::string& path);
    static std::string defaultPath();
};
