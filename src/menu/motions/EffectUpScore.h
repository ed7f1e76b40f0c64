#pragma once
// Counts a number label up (or down) to a new value over `timeEffect` fixed steps while it
// pulses: the first half of the steps it grows towards `colorEffect` and `addSizeFont` extra
// points of font size, then it shrinks back, and at the end it shows the target and its rest
// colour and size. With the defaults the effect lasts 12 fixed steps: steps 1 to 5 grow, step 6
// turns, steps 7 to 11 shrink, step 12 ends; the running number passes the target by one step
// (at step 11) before the final value shows.
//
// Put it on the object of the Text that counts, after the Text. It advances on fixed steps, so it
// stands still while the game is frozen. A new start replaces a running one without restoring
// colour and size first: the next pulse continues from the label's current look.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Widgets.h"

class EffectUpScore : public engine::Component {
    RAVELOCK_COMPONENT(EffectUpScore)
  public:
    int timeEffect = 10;
    int timeHalfEffect = 5;
    glm::vec4 colorEffect{1.0f, 0.92f, 0.016f, 1.0f};
    int addSizeFont = 5;
    engine::Ref<engine::Text> myText;
    bool mesEffect = false;
    glm::vec4 oldColor{1.0f};
    float oldSize = 20.0f;
    float stepScore = 0;
    glm::vec4 stepColor{0.0f};
    float stepSize = 0;
    bool runUp = true;
    int runTime = 0;
    float scoreNew = 0;
    float scoreRun = 0;

    EffectUpScore();
    void awake() override;
    void fixedUpdate() override;

    // Counts from 0 to `score`.
    void StartEffect(float score);
    // Counts from `currentScore` to `score`.
    void StartEffect(float score, float currentScore);

  private:
    void Init();
    void ShowNumber(float v);
    bool initialised_ = false;
};
