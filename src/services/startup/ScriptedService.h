#pragma once
// A stand-in for the native service that automation scripts and tests switch on, so the real
// start-up can be played through every answer the device service may give:
//
//   service silent                never answers (no network, the service missing)
//   service answer [SECONDS]      reports its start SECONDS (default 0.5) after "init", lists
//                                 the promoted games of moreApps, loads every interstitial and
//                                 native rewarded video (and rewards it when shown) and has an
//                                 exit ad
//   service noad [SECONDS]        as answer, but every ad fails to load
//   service crash                 "init" throws, as a failing native call does
//
// `moreApps` is the more-apps text getMoreApp returns (null when unset). Calls are logged
// (category "sdk") the way the dummy clients log theirs.
#include <optional>
#include <string>

class ScriptedService {
  public:
    enum class Mode { Silent, Answer, NoAd, Crash };

    // Installs the stand-in clients in SDKClientFactory (they count as a native service).
    static void install(Mode mode, double answerAfterSeconds = 0.5,
                        std::optional<std::string> moreApps = std::nullopt);
};
