/*
 * Counts down on a label that shrinks and regrows for each number, and works out mission rewards.
 * CallStart() resets the count, then Step, Shrunk and Grown follow one another, each phase
 * starting the next from its completion callback until the count reaches 0. generation_ ties those
 * callbacks to the run that made them. The reward functions use none of this state.
 */
#include "modes/common/MissionComplete.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tween.h"

MissionComplete::MissionComplete() {
    operation("CallStart", [this] { CallStart(); });
    operation("EndCountDown", [this] { EndCountDown(); });
    field("maxTime", &maxTime);
    field("currentTime", &currentTime);
    field("counting", &counting_);
}

MissionComplete* MissionComplete::instance() {
    return engine::Instance<MissionComplete>::get();
}

void MissionComplete::awake() {
    engine::Instance<MissionComplete>::offer(this);
}

void MissionComplete::onDestroy() {
    if (txtCountDown) engine::tween::killAll(&txtCountDown->gameObject());
}

void MissionComplete::CallStart() {
    // Callbacks of an earlier run now find a different number and do nothing. killAll alone would
    // not do, as the delayed call used without a label is not tied to the label's object.
    ++generation_;
    if (txtCountDown) {
        engine::tween::killAll(&txtCountDown->gameObject());
        // A killed tween can leave the label part shrunk, so each run starts from full size.
        txtCountDown->transform().setLocalScale({1, 1, 1});
    } else {
        engine::logWarn("ui", "{}: MissionComplete has no txtCountDown; counting unseen", name());
    }
    currentTime = maxTime;
    counting_ = true;
    Show();
    if (btnCancel) btnCancel->setActive(false);
    if (currentTime > 0) {
        Step();
    } else {
        Grown();  // nothing to count: finish at once
    }
}

void MissionComplete::EndCountDown() {
    // Hides the image only; the running phases and counting_ are left as they are.
    if (imageTime) imageTime->setActive(false);
}

void MissionComplete::Show() {
    if (txtCountDown) txtCountDown->text = std::to_string(currentTime);
}

void MissionComplete::Step() {
    Phase(0.5f, 0.5f, &MissionComplete::Shrunk);
}

void MissionComplete::Shrunk() {
    Phase(1.0f, 0.5f, &MissionComplete::Grown);
}

// Ends one number's second. With maxTime 3 the label shows 3, 2 and 1 for 0.5 + 0.5 s each, then 0
// as the count finishes.
void MissionComplete::Grown() {
    if (currentTime > 0) {
        --currentTime;
        Show();
    }
    if (currentTime > 0) {
        Step();
        return;
    }
    counting_ = false;
    if (imageTime) imageTime->setActive(false);
    if (imageHand) imageHand->setActive(false);
    if (btnCancel) btnCancel->setActive(true);
}

void MissionComplete::Phase(float targetScale, float seconds, void (MissionComplete::*next)()) {
    engine::Ref<MissionComplete> self(this);
    int gen = generation_;
    auto done = [self, gen, next] {
        // The Ref covers a component that is gone, the generation a count that was restarted.
        if (self && self->generation_ == gen) (self.get()->*next)();
    };
    // Without a label a plain delay of the same length keeps the count's timing.
    engine::TweenHandle h = txtCountDown
                                ? engine::tween::scale(&txtCountDown->gameObject(),
                                                       {targetScale, targetScale, 1.0f}, seconds)
                                : engine::tween::delayedCall(seconds, {});
    h.setRealtime(true).onComplete(done);
}

int MissionComplete::LevelReward(Mode mode, int level) {
    switch (mode) {
        case Mode::Stunts:
            return level < 4 ? 250 : 500;
        case Mode::Racing:
            return level < 4 ? 50 : 100;
        case Mode::Derby:
        case Mode::DerbyOnline:
            return 500;
        case Mode::Free:
            return 0;
    }
    return 0;
}

int MissionComplete::Reward(Mode mode, int level, int pickups, bool tripled) {
    // Pickups are added before tripling: Racing level 2 with 30 pickups gives 50 + 30 = 80, or 240
    // tripled.
    int points = LevelReward(mode, level) + pickups;
    return tripled ? points * 3 : points;
}
