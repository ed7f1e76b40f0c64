#pragma once
// Arguments of the interstitial events and of the rewarded video's load failure.
#include <string>

namespace SDK::Api {

struct AdListenerEventAgr {
    std::string adsType;  // always "" (the service does not report it)
    std::string param;    // what the service passed back; for interstitials the placement name
    std::string error;    // the error text of AdError; "" otherwise
};

}  // namespace SDK::Api
