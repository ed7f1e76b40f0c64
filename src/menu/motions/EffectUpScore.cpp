/*
 * Drives a number label as a small fixed-step state machine. A start works out the change of
 * number, colour and size per step once, and each fixed step then adds it, with `runUp` telling
 * the growing half from the shrinking one and `runTime` counting the steps within a half. Init has
 * to run before the step values are computed, because they are measured from the rest colour it
 * saves.
 */
#include "menu/motions/EffectUpScore.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

EffectUpScore::EffectUpScore() {
    operation("StartEffect", [this](float score) { StartEffect(score); });
    field("timeEffect", &timeEffect);
    field("timeHalfEffect", &timeHalfEffect);
    field("addSizeFont", &addSizeFont);
    field("mesEffect", &mesEffect);
    field("runUp", &runUp);
    field("runTime", &runTime);
    field("scoreNew", &scoreNew);
    field("scoreRun", &scoreRun);
    field("oldSize", &oldSize);
}

void EffectUpScore::awake() {
    Init();
}

// The body runs once, so the rest look comes from the untouched label; saving it again in
// mid-pulse would make the tinted, enlarged look permanent.
void EffectUpScore::Init() {
    if (initialised_) return;
    initialised_ = true;
    timeHalfEffect = timeEffect / 2;
    if (!myText) myText = gameObject().getComponent<engine::Text>();
    if (myText) {
        oldColor = myText->color;
        oldSize = static_cast<float>(myText->fontSize);
    } else {
        engine::logWarn("ui", "{}: EffectUpScore has no Text on its object", name());
    }
}

void EffectUpScore::StartEffect(float score) {
    StartEffect(score, 0.0f);
}

void EffectUpScore::StartEffect(float score, float currentScore) {
    Init();                           // a label first counted while still hidden has not woken yet
    timeHalfEffect = timeEffect / 2;  // follows a step count the scene set after creation
    scoreNew = score;
    // A scene with fewer than one step (or two, for the pulse) would divide by zero: count in one
    // step and skip the pulse instead.
    stepScore = (score - currentScore) / static_cast<float>(timeEffect > 0 ? timeEffect : 1);
    if (timeHalfEffect > 0) {
        stepColor = (colorEffect - oldColor) / static_cast<float>(timeHalfEffect);
        stepSize = static_cast<float>(addSizeFont) / static_cast<float>(timeHalfEffect);
    } else {
        stepColor = glm::vec4(0.0f);
        stepSize = 0;
    }
    scoreRun = currentScore;
    runTime = 0;
    runUp = true;
    mesEffect = true;
}

void EffectUpScore::ShowNumber(float v) {
    if (myText) myText->text = std::to_string(static_cast<long long>(std::lround(v)));
}

void EffectUpScore::fixedUpdate() {
    if (!mesEffect) return;
    // From 0 to 100 in 10 steps this adds 10 a step. The turning step counts too, so the label
    // reads 60 there.
    scoreRun += stepScore;
    ShowNumber(scoreRun);
    if (runTime < timeHalfEffect) {
        // Counted before the label check, so the effect also runs to its end without a Text.
        runTime += 1;
        if (!myText) return;
        float size = static_cast<float>(myText->fontSize);
        if (runUp) {
            myText->color += stepColor;
            myText->fontSize = static_cast<int>(std::lround(size + stepSize));
        } else {
            myText->color -= stepColor;
            myText->fontSize = static_cast<int>(std::lround(size - stepSize));
        }
        return;
    }
    if (runUp) {
        runUp = false;
        runTime = 0;
        return;
    }
    mesEffect = false;
    ShowNumber(scoreNew);
    // Rounding at each step can drift: with a step of 2.5, size 20 grows to 23 and 26 but shrinks
    // to 24 and 22.
    if (myText) {
        myText->color = oldColor;
        myText->fontSize = static_cast<int>(std::lround(oldSize));
    }
}
