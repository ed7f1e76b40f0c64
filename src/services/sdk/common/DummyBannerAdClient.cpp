/*
 * Turns banner calls into log lines and keeps no record of whether a banner is up, so hideBanner()
 * may come first or repeatedly. The position is printed unchecked.
 */
#include "services/sdk/common/DummyBannerAdClient.h"

#include <string>

#include "platform/engine/Log.h"

namespace SDK::Common {
namespace {
void line(const std::string& text) {
    engine::logInfo("sdk", "{}", text);
}
}  // namespace

DummyBannerAdClient::DummyBannerAdClient() {
    line("Created DummyBannerAdClient");
}

void DummyBannerAdClient::showBanner(std::int32_t position) {
    line("Show Banner Ads with activity, position = " + std::to_string(position));
}

void DummyBannerAdClient::hideBanner() {
    line("Dummy Hide Banner");
}

}  // namespace SDK::Common
