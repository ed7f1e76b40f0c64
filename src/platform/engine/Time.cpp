/*
 * Keeps all clocks in one Clock. Each frame calls beginFrame(), then takeFixedSteps(), and wraps
 * each step owed in beginFixedStep() and endFixedStep(); between those two, time() and deltaTime()
 * read the fixed clock.
 */
#include "platform/engine/Time.h"

#include <algorithm>

namespace engine {
namespace {
struct Clock {
    double time = 0, unscaled = 0, fixedTime = 0, accumulator = 0;
    float delta = 0, unscaledDelta = 0, scale = 1;
    long frames = 0;
    bool inFixed = false;
};
Clock& c() {
    static Clock k;
    return k;
}
}  // namespace

double Time::time() {
    return c().inFixed ? c().fixedTime : c().time;
}
double Time::unscaledTime() {
    return c().unscaled;
}
float Time::deltaTime() {
    // The scale changes how often steps come, not their length: at 0.5 a step is still 0.02. Only
    // scale 0 gives 0.
    return c().inFixed ? static_cast<float>(kFixedStep * (c().scale > 0 ? 1 : 0)) : c().delta;
}
float Time::unscaledDeltaTime() {
    return c().unscaledDelta;
}
double Time::fixedTime() {
    return c().fixedTime;
}
float Time::timeScale() {
    return c().scale;
}
void Time::setTimeScale(float scale) {
    c().scale = std::max(0.0f, scale);
}
long Time::frameCount() {
    return c().frames;
}

void Time::beginFrame(double realDelta) {
    auto& k = c();
    realDelta = std::clamp(realDelta, 0.0, kMaxFrame);
    k.frames++;
    k.unscaledDelta = static_cast<float>(realDelta);
    k.unscaled += realDelta;
    // A 0.25 s stall counts as 0.1 s; at scale 0.5 that adds 0.05 s, which owes two steps and
    // leaves 0.01.
    double scaled = realDelta * k.scale;
    k.delta = static_cast<float>(scaled);
    k.time += scaled;
    k.accumulator += scaled;
}

int Time::takeFixedSteps() {
    auto& k = c();
    // A tiny tolerance so that 50 frames of 0.02 s give exactly 50 steps despite rounding.
    int n = static_cast<int>((k.accumulator + 1e-9) / kFixedStep);
    k.accumulator -= n * kFixedStep;
    // The tolerance can take slightly more than was there.
    if (k.accumulator < 0) k.accumulator = 0;
    return n;
}

void Time::beginFixedStep() {
    c().fixedTime += kFixedStep;
    c().inFixed = true;
}
void Time::endFixedStep() {
    c().inFixed = false;
}

void Time::reset() {
    c() = Clock{};
}

}  // namespace engine
