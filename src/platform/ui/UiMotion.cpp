/*
 * Turns an animator's state and its SlideDown flag into an offset and a scale for one element at a
 * given time. The state's part follows from the time since the state started. The slide needs
 * memory, so a shared map keeps, for each animator, when its flag was last seen to change; a
 * change is noticed only when the motion is asked for.
 */
#include "platform/ui/UiMotion.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/ui/Widgets.h"

namespace engine {
namespace {

struct SlideState {
    std::weak_ptr<char> life;
    bool seenTrue = false;
    bool last = false;
    double changedAt = -1e9;
};
std::map<const Animator*, SlideState>& slides() {
    static std::map<const Animator*, SlideState> m;
    return m;
}

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

UiOffset UiMotion::of(const Animator& a, float height, double now, bool* moving) {
    UiOffset o;
    bool still = true;
    const std::string& s = a.currentState();
    double t = now - a.stateStartedAt();
    constexpr double kTau = 6.283185307179586;
    if (s == "BigBonusAnimation") {
        still = false;
        // 1 - cos starts at 0, so the pulse grows from rest size without a jump.
        o.scale = 1.0f + 0.04f * static_cast<float>(1.0 - std::cos(kTau * 1.4 * t));
    } else if (s == "ArrowUpgradeGirl") {
        still = false;
        o.translate.x = 7.0f * static_cast<float>(1.0 - std::cos(kTau * 2.0 * t));
    } else if (s == "rung" && t < kRungSeconds) {
        still = false;
        // A promotion icon's shake: a quick wobble that dies away.
        float k = 1.0f - static_cast<float>(t / kRungSeconds);
        o.translate.x = 6.0f * k * static_cast<float>(std::sin(kTau * 6.0 * t));
        o.scale = 1.0f + 0.07f * k * static_cast<float>(std::sin(kTau * 2.0 * t));
    }

    // The slide flag keeps its own clock: the moment it last changed.
    auto& m = slides();
    auto it = m.find(&a);
    // A new animator can get the address of a destroyed one; the expired token stops it inheriting
    // that slide.
    if (it != m.end() && it->second.life.expired()) {
        m.erase(it);
        it = m.end();
    }
    bool flag = a.getBool("SlideDown");
    if (it == m.end()) {
        SlideState st;
        st.life = a.lifeToken();
        st.last = flag;
        st.seenTrue = flag;
        st.changedAt = flag ? now : -1e9;  // first seen down: slide in
        it = m.emplace(&a, st).first;
    }
    SlideState& st = it->second;
    if (flag != st.last) {
        st.last = flag;
        st.changedAt = now;
        if (flag) st.seenTrue = true;
    }
    const double slid = (now - st.changedAt) / kSlideSeconds;
    if ((flag || st.seenTrue) && slid < 1.0) still = false;
    if (moving && !still) *moving = true;
    // With height 100, 0.125 s after the flag turns true: slid 0.25, p about 0.16, away 140, so
    // the element is still about 118 up.
    float p = smooth(static_cast<float>(slid));
    float away = height + 40.0f;
    if (flag)
        o.translate.y += (1.0f - p) * away;
    else if (st.seenTrue)
        o.translate.y += p * away;
    return o;
}

void UiMotion::reset() {
    slides().clear();
}

}  // namespace engine
