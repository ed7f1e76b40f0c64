/*
 * Passes banner calls straight to the client the factory makes at construction; a client's
 * exception goes through to the caller.
 */
#include "services/sdk/api/BannerAdControl.h"

#include "services/sdk/SDKClientFactory.h"

namespace SDK::Api {

BannerAdControl::BannerAdControl() : client(SDKClientFactory::GetIAdBannerClient()) {}
BannerAdControl::~BannerAdControl() = default;

void BannerAdControl::showBanner(std::int32_t position) {
    client->showBanner(position);
}
void BannerAdControl::hideBanner() {
    client->hideBanner();
}

}  // namespace SDK::Api
