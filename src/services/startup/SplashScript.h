#pragma once
// The minimal splash: shows the platform's large busy spinner and opens the main menu (build
// index 1, loaded in the background) one second after its first frame.
#include "platform/engine/Component.h"

class SplashScript : public engine::Component {
    RAVELOCK_COMPONENT(SplashScript)
  public:
    SplashScript();

    void awake() override;
    void start() override;
    void MenuLoadCall();
};
