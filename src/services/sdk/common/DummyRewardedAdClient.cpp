/*
 * Logs rewarded-video calls and drops them, so a caller waiting for a reward or a load result gets
 * neither. Nothing is stored between loading and showing.
 */
#include "services/sdk/common/DummyRewardedAdClient.h"

#include "platform/engine/Log.h"

namespace SDK::Common {
namespace {
void line(const std::string& text) {
    engine::logInfo("sdk", "{}", text);
}
}  // namespace

DummyRewardedAdClient::DummyRewardedAdClient() {
    line("Created DummyRewardedClient");
}

void DummyRewardedAdClient::setRewardedVideoListener() {
    line("Dummy set rewarded ads listener");
}

std::string DummyRewardedAdClient::getRewardedAdsInfo() {
    return {};
}

// Writes a single line of its own instead of going through loadRewarded() and showRewarded(), so a
// combined call stays distinguishable in the log.
void DummyRewardedAdClient::loadAndShowRewarded(const std::string& video_ads_id) {
    line("Dummy load & show rewared ad with activity, admob_video_ads_id = " + video_ads_id);
}

void DummyRewardedAdClient::showRewarded() {
    line("Dummy show rewared ad with activity");
}

void DummyRewardedAdClient::loadRewarded(const std::string& video_ads_id) {
    line("Dummy load ad with activity, admob_video_ads_id = " + video_ads_id);
}

}  // namespace SDK::Common
