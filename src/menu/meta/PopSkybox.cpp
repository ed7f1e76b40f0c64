/*
 * Shows which skies are owned and sells the rest for a rewarded video each. A press goes through
 * WatchAdsGetSkybox to the ads object, whose callback runs WatchAdsGetSkyboxSuccess; that stores
 * the sky's key and has CheckBtn redraw the marks. The component keeps no copy of what is owned:
 * CheckBtn reads the settings store anew, so it has to run after a purchase or the popup goes on
 * showing the old state.
 */
#include "menu/meta/PopSkybox.h"

#include "core/Progress.h"
#include "menu/home/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/engine/Log.h"
#include "platform/render/Sky.h"
#include "platform/store/SettingsStore.h"
#include "services/ads/AdsManager.h"

namespace {

// Skips numbers outside the list and empty entries, so the three lists may be shorter than the sky
// count.
void setAt(const std::vector<engine::Ref<engine::GameObject>>& list, int i, bool on) {
    if (i >= 0 && i < static_cast<int>(list.size()) && list[static_cast<size_t>(i)])
        list[static_cast<size_t>(i)]->setActive(on);
}

}  // namespace

PopSkybox::PopSkybox() {
    operation("CallStart", [this] { CallStart(); });
    operation("CheckBtn", [this] { CheckBtn(); });
    operation("WatchAdsGetSkybox", [this](int n) { WatchAdsGetSkybox(n); });
    operation("WatchAdsGetSkyboxSuccess", [this](int n) { WatchAdsGetSkyboxSuccess(n); });
    field("skyCount", [] { return engine::Value{SkyCount()}; });
}

void PopSkybox::awake() {
    engine::Instance<PopSkybox>::offer(this);
}

PopSkybox* PopSkybox::instance() {
    return engine::Instance<PopSkybox>::get();
}

int PopSkybox::SkyCount() {
    if (UIManager* home = UIManager::instance()) return static_cast<int>(home->Skyboxes.size());
    return engine::Sky::kCount;
}

void PopSkybox::CallStart() {
    CheckBtn();
}

void PopSkybox::CheckBtn() {
    const int count = SkyCount();
    for (int i = 2; i < count; ++i) {
        const bool owned = engine::SettingsStore::global().getInt(Progress::skyboxKey(i)) != 0;
        setAt(btnAds, i, !owned);
        setAt(imgClaim, i, owned);
        setAt(imgSkyboxClaim, i, owned);
    }
}

void PopSkybox::WatchAdsGetSkybox(int number) {
    if (number <= 1 || number >= SkyCount()) return;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        engine::logWarn("ui", "WatchAdsGetSkybox: no ad placements object; no video");
        return;
    }
    // The video ends later, when the popup may be gone; the Ref lets the callback check that
    // before it uses the component.
    engine::Ref<PopSkybox> self(this);
    ads->ShowRewardedAd([self, number] {
        if (self) self->WatchAdsGetSkyboxSuccess(number);
    });
}

void PopSkybox::WatchAdsGetSkyboxSuccess(int number) {
    // Only a sky the shop sells can be bought; anything else would write a key no sky reads.
    if (number <= 1 || number >= SkyCount()) return;
    engine::SettingsStore::global().setInt(Progress::skyboxKey(number), 1);
    CheckBtn();
}
