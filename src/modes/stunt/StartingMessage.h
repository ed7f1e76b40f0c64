#pragma once
// A start-of-level message panel with a "got it" and a video button.
#include "platform/engine/Component.h"

class StartingMessage : public engine::Component {
    RAVELOCK_COMPONENT(StartingMessage)
  public:
    StartingMessage();
    static StartingMessage* instance();
    engine::GameObject* btnGotit = nullptr;
    engine::GameObject* btnAds = nullptr;

    void awake() override;
    void HintBtnAds();
};
