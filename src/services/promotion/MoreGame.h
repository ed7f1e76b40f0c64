#pragma once
// One promotion button: a random game of the more-apps list (its icon on btn_mg, a tap opens
// its address), or, without a list, the build's fixed store link for it. The pick is made once
// when the scene starts. Addresses open through the device's checked opener.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class MoreGame : public engine::Component {
    RAVELOCK_COMPONENT(MoreGame)
  public:
    engine::Ref<engine::GameObject> btn_mg;
    int ran = -1;

    MoreGame();

    void start() override;
    void OnClickMoregame(const std::string& url);
    // The button's own operation: opens link().
    void OpenPromotion();
    void DisplayMoregame(const std::string& url, engine::GameObject* img);

    // What a tap opens.
    const std::string& link() const { return link_; }
    // The fallback: "market://details?id=" + the build's first fallback package id.
    static std::string FallbackLink();

  private:
    std::string link_;
};
