/*
 * Stands in for an interstitial client by turning each call into one log line and returning at
 * once. No placement is remembered between calls, so showing needs no earlier load.
 */
#include "services/sdk/common/DummyAdClient.h"

#include "platform/engine/Log.h"

namespace SDK::Common {
namespace {
// The text is passed as an argument of "{}", not as the format itself, so braces inside a
// placement name are not read as placeholders.
void line(const std::string& text) {
    engine::logInfo("sdk", "{}", text);
}
}  // namespace

DummyAdClient::DummyAdClient() {
    line("Created DummyAdClient");
}

void DummyAdClient::setAdListener() {
    line("Dummy set ads listener");
}

void DummyAdClient::loadAds(const std::string& param) {
    line("Dummy load ad with activity, param = " + param);
}

void DummyAdClient::loadAds() {
    line("Dummy load ad with activity, param = Time_ads ");
}

void DummyAdClient::loadAndShowAds(const std::string& param) {
    line("Dummy load & show ad with activity, param = " + param);
}

void DummyAdClient::showAds(const std::string& param) {
    line("Dummy show ad with activity, param = " + param);
}

void DummyAdClient::showAds() {
    line("Dummy show ad with activity, param = Time_ads");
}

void DummyAdClient::showTest(const std::string& str) {
    line("Dummy " + str);
}

}  // namespace SDK::Common
