#pragma once
// A small menu helper: opens the companion upgrade popup from the menu's buttons.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class MenuController : public engine::Component {
    RAVELOCK_COMPONENT(MenuController)
  public:
    engine::Ref<engine::GameObject> popUpgradeGirl;

    MenuController();
    static MenuController* instance();
    void awake() override;
    // Shows the popup at full size and sets it up for the current look.
    void ShowPopUpgradeGirl();
};
