/*
 * Shrinks a popup's content with a tween and hides the popup when it ends, using a generation
 * number to tell a current close from an outdated one.
 */
#include "ui/AnimationPopup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tween.h"

AnimationPopup::AnimationPopup() {
    operation("Reset", [this] { Reset(); });
    operation("HintAnimated", [this] { HintAnimated(); });
    operation("Hint", [this] { Hint(); });
    field("timeHint", &timeHint);
    field("closing", &closing_);
}

void AnimationPopup::Reset() {
    ++generation_;
    closing_ = false;
    if (!content) return;
    engine::tween::killAll(content.get());
    content->transform().setLocalScale({1, 1, 1});
}

// Each close or reset raises generation_. A close started as generation 4 hides the popup only if
// the number is still 4 at the end; a Reset() meanwhile makes it 5, and the old callback does
// nothing.
void AnimationPopup::HintAnimated() {
    ++generation_;
    if (!content) {
        engine::logWarn("ui", "{}: AnimationPopup has no content; hiding at once", name());
        Hint();
        return;
    }
    closing_ = true;
    engine::tween::killAll(content.get());
    engine::Ref<AnimationPopup> self(this);
    int gen = generation_;
    engine::tween::scale(content.get(), {0, 0, 0}, timeHint)
        .setRealtime(true)
        .onComplete([self, gen] {
            if (self && self->generation_ == gen) self->Hint();
        });
}

void AnimationPopup::Hint() {
    closing_ = false;
    gameObject().setActive(false);
}
