#pragma once
// A sound toggle button: shows sprOn or sprOff for AudioControl::enbaleSound and flips the flag
// when tapped. It binds itself to the Button on its object when there is one.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Widgets.h"

class buttongSoundControl : public engine::Component {
    RAVELOCK_COMPONENT(buttongSoundControl)
  public:
    std::string sprOn = "sound_on";
    std::string sprOff = "sound_off";
    // The button's own image; found on the object when the scene leaves it empty.
    engine::Ref<engine::Image> _img;

    buttongSoundControl();
    void awake() override;
    void onEnable() override;

    // The tap: flips the flag, shows the matching sprite and stops all sound when it went off.
    void OnClickSound();

  private:
    void ShowState();
};
