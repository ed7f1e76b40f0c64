/*
 * Picks one promoted game at random when the scene starts and remembers its address for the
 * button. The icon is only decoration that may arrive later or not at all; the link is set at
 * once, so a tap does not wait for the download.
 */
#include "services/promotion/MoreGame.h"

#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Widgets.h"
#include "services/ServiceRandom.h"
#include "services/promotion/MoreGameIcon.h"
#include "services/sdk/BuildSettings.h"
#include "services/sdk/ConstantSdk.h"

MoreGame::MoreGame() {
    operation("OnClickMoregame", [this](const std::string& url) { OnClickMoregame(url); });
    operation("OpenPromotion", [this] { OpenPromotion(); });
    field("ran", &ran);
    field("link", &link_);
}

std::string MoreGame::FallbackLink() {
    return "market://details?id=" + BuildSettings::get().fallbackPackageIds[0];
}

void MoreGame::start() {
    ran = -1;
    const auto& list = ConstantSdk::listMoreApp;
    // The result is used as an index, so the upper bound has to be exclusive: three games give 0,
    // 1 or 2. With no list or an empty one ran stays -1, and the fallback link is taken below.
    if (list && !list->empty()) ran = ServiceRandom::range(0, static_cast<int>(list->size()));
    if (ran >= 0) {
        DisplayMoregame((*list)[ran].icon, btn_mg.get());
        link_ = (*list)[ran].url;
    } else {
        link_ = FallbackLink();
    }
}

void MoreGame::DisplayMoregame(const std::string& url, engine::GameObject* img) {
    if (img) MoreGameIcon::Display(url, img->getComponent<engine::Image>());
}

void MoreGame::OpenPromotion() {
    OnClickMoregame(link_);
}

void MoreGame::OnClickMoregame(const std::string& url) {
    // The device opener refuses (and logs) anything but web and store addresses.
    engine::Device::current().openUrl(url);
}
