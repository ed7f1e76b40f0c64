#pragma once
// What the service demo screens share: the service facade (made here, with a log line, when a
// demo is opened without the start-up splash before it), the drawn stand-in of a banner, and
// the promotion buttons that show the first games of the more-apps list.
#include <string>

namespace engine {
class GameObject;
}
namespace SDK::Api {
class SDKControl;
}

class DemoSdk {
  public:
    static SDK::Api::SDKControl& facade();
    // The store's web page of another game.
    static std::string StorePage(const std::string& packageId);
    // Binds a demo promotion button to game `index` of the list (icon and address) when the
    // list holds it, else to `fallback`. A null button is skipped.
    static void BindPromotion(engine::GameObject* button, int index, const std::string& fallback);
    static int MoreAppCount();
};
