/*
 * Gives the demo screens one shared SDKControl and fills their promotion buttons. The facade and
 * the list of games live in ConstantSdk; BindPromotion() checks the list through MoreAppCount(),
 * so a missing list counts as empty and the fallback link is used.
 */
#include "services/demo/DemoSdk.h"

#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Widgets.h"
#include "services/promotion/MoreGameIcon.h"
#include "services/sdk/ConstantSdk.h"

SDK::Api::SDKControl& DemoSdk::facade() {
    if (!ConstantSdk::sdkControl) {
        engine::logInfo("demo",
                        "no service facade yet (the start-up splash did not run); made one");
        ConstantSdk::sdkControl = std::make_unique<SDK::Api::SDKControl>();
    }
    return *ConstantSdk::sdkControl;
}

std::string DemoSdk::StorePage(const std::string& packageId) {
    return "https://play.google.com/store/apps/details?id=" + packageId;
}

int DemoSdk::MoreAppCount() {
    return ConstantSdk::listMoreApp ? static_cast<int>(ConstantSdk::listMoreApp->size()) : 0;
}

void DemoSdk::BindPromotion(engine::GameObject* button, int index, const std::string& fallback) {
    if (!button) return;
    std::string link = fallback;
    // With two games listed, index 1 takes the second game and index 2 falls back. The index must
    // not be negative, as only the upper bound is tested.
    if (index < MoreAppCount()) {
        const MoreAppObject& game = (*ConstantSdk::listMoreApp)[index];
        MoreGameIcon::Display(game.icon, button->getComponent<engine::Image>());
        link = game.url;
    }
    // The link is captured by value because the click comes after this function has returned.
    if (auto* b = button->getComponent<engine::Button>())
        b->addListener([link] { engine::Device::current().openUrl(link); });
}
