#pragma once
// The lock overlays of the mode chooser and its try-out buttons. "modelocks" (0 none, 1 derby,
// 2 derby and race) decides: overlay i shows exactly while i > "modelocks" (index 1 derby,
// index 2 race; index 0, stunts, never shows).
//
// Try-outs: button i (indexed like the overlays) offers a taste of mode i while that mode is
// still locked and the player has opened a second stunt level ("UnlockedLevels" at least 2);
// otherwise it is hidden.
//
// One live instance per menu (instance()); it checks once when it starts, and the menu calls
// checkModesLocks after every level or mode video unlock.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class ModesLocksHandler : public engine::Component {
    RAVELOCK_COMPONENT(ModesLocksHandler)
  public:
    std::vector<engine::Ref<engine::GameObject>> modeLocks;
    std::vector<engine::Ref<engine::GameObject>> btnTrial;

    ModesLocksHandler();
    static ModesLocksHandler* instance();
    void awake() override;
    void start() override;
    void checkModesLocks();
};
