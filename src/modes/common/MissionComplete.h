#pragma once
// The countdown of a level-complete panel (and of the race's time-up panel): the panel's way out
// (`btnCancel`) stays hidden while the number pulses down from `maxTime` to 0, one step a second.
// Each step shrinks the number to half size over 0.5 s and grows it back over 0.5 s.
//
// Clock: the steps run on the tween clock set to real time, so the countdown also runs on a panel
// shown while the game is frozen (time scale 0) and the player always gets the cancel button.
//
// The live `instance()` is the first MissionComplete of the loaded scenes to wake, that is to be
// shown (panels are built hidden): the tripled-reward success ends the countdown there.
//
// Also holds the coin reward table of a finished level, shared by every mode.
#include <string_view>

#include "core/Mode.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Widgets.h"

class MissionComplete : public engine::Component {
    RAVELOCK_COMPONENT(MissionComplete)
  public:
    // Scene-set parts of the panel.
    engine::Ref<engine::Text> txtCountDown;     // the countdown number
    engine::Ref<engine::GameObject> imageTime;  // the number's frame
    engine::Ref<engine::GameObject> imageHand;  // pointing hand shown during the countdown
    engine::Ref<engine::GameObject> btnCancel;  // hidden during the countdown
    int maxTime = 5;
    int currentTime = 0;

    MissionComplete();
    static MissionComplete* instance();

    void awake() override;
    void onDestroy() override;

    // Starts (or starts over) the countdown from maxTime.
    void CallStart();
    // Hides the countdown's frame at once; the hidden steps go on and still show btnCancel.
    void EndCountDown();
    bool counting() const { return counting_; }

    // --- rewards ---------------------------------------------------------------------------------
    static constexpr int kPickupValue = 50;
    // The level's own part of the reward: stunts 250 for levels 1 to 3 and 500 from level 4,
    // race 50 and 100, derby and the online arena always 500. Free play pays nothing.
    static int LevelReward(Mode mode, int level);
    // What the player is paid: level reward + the coins picked up, three times that after the
    // reward video.
    static int Reward(Mode mode, int level, int pickups, bool tripled);

  private:
    void Step();
    void Show();
    // Runs `next` after a scale of the number (or a plain wait when there is no number).
    void Phase(float targetScale, float seconds, void (MissionComplete::*next)());
    void Shrunk();
    void Grown();

    int generation_ = 0;  // a new CallStart silences the steps of the old one
    bool counting_ = false;
};
