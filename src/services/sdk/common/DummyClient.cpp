/*
 * Answers the whole service interface with log lines and fixed results, holding no state, so the
 * calls may come in any order. Text arguments are mostly joined into the line, while account keys
 * go through maskSecret() or are left out.
 */
#include "services/sdk/common/DummyClient.h"

#include "platform/engine/Log.h"

namespace SDK::Common {
namespace {
void line(const std::string& text) {
    engine::logInfo("sdk", "{}", text);
}
}  // namespace

DummyClient::DummyClient() {
    line("Created DummyClient");
}

void DummyClient::startSDK() {
    line("Dummy start SDK");
}

// The first argument is masked before it is joined into the line. The third is left unnamed, so it
// cannot reach the log.
void DummyClient::initSDK(const std::string& flurryId, const std::string& firebaseAppId,
                          const std::string&) {
    line("Dummy init SDK with flurryId= " + maskSecret(flurryId) +
         " firebaseAppId=" + firebaseAppId);
}

void DummyClient::initializeAppX(const std::string&, const std::string&, const std::string&,
                                 const std::string&, const std::string&) {
    line("Dummy call tracking Firebase");
}

void DummyClient::initializeF() {
    line("Dummy call initialize Facbook Audience");
}
void DummyClient::onPause() {
    line("Dummy call onPause");
}
void DummyClient::onResume() {
    line("Dummy call onResume");
}

void DummyClient::logEvent(const std::string& s1, const std::string& s2) {
    line("Dummy call Log Event Firebase : " + s1 + "  " + s2);
}

void DummyClient::exitApp() {
    line("Dummy exit App");
}
void DummyClient::showTest(const std::string& str) {
    line("Dummy show Test :  " + str);
}
void DummyClient::showExitAds() {
    line("Dummy Show exit ads");
}
void DummyClient::loadExitAds() {
    line("Dummy Load exit ads");
}

// The answer is fixed: an earlier loadExitAds() does not change it.
bool DummyClient::isExitAdLoaded() {
    line("Dummy Load exit ads false !");
    return false;
}

// Returns an optional that holds an empty string, not nullopt, so has_value() is true and a caller
// must also cope with empty text.
std::optional<std::string> DummyClient::getMoreApp() {
    line("Dummy Load data more app !");
    return std::string();
}

std::string DummyClient::getRatingDialog() {
    line("Get Data to popup Rate !");
    return {};
}

// The six numbers are unnamed and dropped; only the three strings show up in the log.
void DummyClient::setDefaultAds(const std::string& param, const std::string& type,
                                const std::string& idads, std::int32_t, std::int32_t, std::int32_t,
                                std::int32_t, std::int32_t, std::int32_t) {
    line("Dummy Set Ads Default With Param: " + param + " type: " + type + " ids: " + idads);
}

void DummyClient::setDefaultAdsAllParam(const std::string& type, const std::string& idads,
                                        std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                        std::int32_t, std::int32_t) {
    line("Dummy Set Ads Default With All Param- Type= " + type + " ids: " + idads);
}

// Works on length alone: "ABCDEFGH" (8 characters) gives "ABCD…", "ABCDEFG" (7) gives just "…".
std::string DummyClient::maskSecret(std::string_view secret) {
    if (secret.empty()) return {};
    // Keys shorter than eight characters would give away too much of themselves.
    if (secret.size() < 8) return "\u2026";
    // The view is copied into a string first because a string_view cannot be joined to a literal
    // with +.
    return std::string(secret.substr(0, 4)) + "\u2026";
}

}  // namespace SDK::Common
