#pragma once
// A timed scene loader: 5 s of real time after it is switched on, it loads the scene named
// NextScenes in place of the current ones. It counts unscaled time, so it also runs while a
// cover screen holds the game at time scale 0. After firing it waits 150 s before it would load
// again. Next() loads at once.
//
//   loader->NextScenes = "MainMenu";
//   loader->gameObject().setActive(true);   // the owner sets NextScenes first
#include <string>

#include "platform/engine/Component.h"

class LoadingScenesControll : public engine::Component {
    RAVELOCK_COMPONENT(LoadingScenesControll)
  public:
    static constexpr float kDelaySeconds = 5.0f;
    static constexpr float kRearmSeconds = 150.0f;

    std::string NextScenes;
    float countTime = kDelaySeconds;

    LoadingScenesControll();

    void onEnable() override;
    void update() override;
    void Next();
};
