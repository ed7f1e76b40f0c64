#pragma once
// Opens and closes a popup. Whoever shows the popup calls Reset right after showing it (opening
// has no animation of its own); HintAnimated shrinks `content` to nothing over `timeHint`
// seconds and then hides the popup's own object; Hint hides it at once.
//
// A popup closed with HintAnimated stays at scale 0: showing it again needs Reset.
// Clock: the shrink runs on the tween clock set to real time, so a popup closed while the game
// is frozen still goes away.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class AnimationPopup : public engine::Component {
    RAVELOCK_COMPONENT(AnimationPopup)
  public:
    engine::Ref<engine::GameObject> content;  // the panel that is scaled
    float timeHint = 0.2f;                    // closing time in seconds (set per popup)

    AnimationPopup();
    void Reset();
    void HintAnimated();
    void Hint();
    bool closing() const { return closing_; }

  private:
    bool closing_ = false;
    int generation_ = 0;  // a Reset during a close cancels the pending hide
};
