/*
 * Runs timed changes of transforms and plain numbers from one process-wide list. The creating
 * functions append an entry and hand back its id; handle calls look that id up each time, so a
 * handle to a finished tween does nothing. Once a frame advance() turns each entry's elapsed time
 * into an eased fraction and writes the value it gives. Ending or killing a tween marks it dead,
 * and the entry is erased after the walk over the list. Nothing here locks, so all calls belong on
 * one thread.
 */
#include "platform/tween/Tween.h"

#include <tweeny/tweeny.h>
#include <cstdint>  // tweeny needs it first on g++ 12

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

// Selects the property that current() reads and apply() writes. Value reports to onValue instead,
// and Call writes nothing: it exists for its completion.
enum class Kind { Move, MoveLocal, MoveLocalX, MoveLocalY, Scale, Value, Call };

struct TweenData {
    int id;
    Kind kind;
    Ref<GameObject> target;
    // Tells a tween whose object is gone, which must end, from one that never had an object.
    bool hasTarget;
    glm::vec3 from{0.0f}, to{0.0f};
    bool fromTaken = false;
    float duration;
    float delay = 0;
    float elapsed = 0;
    Ease ease = Ease::Linear;
    bool realtime = false;
    long bornFrame;
    bool dead = false;
    std::function<void()> complete;
    std::function<void(float)> update;
    std::function<void(float)> onValue;
};

struct State {
    // Held by pointer so that a TweenData keeps its address when a callback adds tweens and the
    // vector grows.
    std::vector<std::unique_ptr<TweenData>> tweens;
    // Starts at 1, so the id 0 of a default TweenHandle matches no tween.
    int next = 1;
    bool installed = false;
};
State& st() {
    static State s;
    return s;
}

TweenData* findTween(int id) {
    for (auto& t : st().tweens)
        if (t->id == id && !t->dead) return t.get();
    return nullptr;
}

void install() {
    if (st().installed) return;
    // Stays set through reset(); otherwise the next tween would register a second system and every
    // tween would advance twice a frame.
    st().installed = true;
    EngineLoop::addSystem(EngineLoop::Phase::Late, [] { tween::advance(); });
}

TweenHandle add(Kind k, GameObject* obj, glm::vec3 to, float duration) {
    install();
    auto t = std::make_unique<TweenData>();
    t->id = st().next++;
    t->kind = k;
    t->target = obj;
    t->hasTarget = obj != nullptr;
    t->to = to;
    // A negative duration becomes 0, and such a tween finishes on its first step.
    t->duration = std::max(0.0f, duration);
    t->bornFrame = Time::frameCount();
    int id = t->id;
    st().tweens.push_back(std::move(t));
    return TweenHandle(id);
}

glm::vec3 current(const TweenData& t, GameObject& g) {
    auto& tr = g.transform();
    switch (t.kind) {
        case Kind::Move:
            return tr.position();
        case Kind::MoveLocal:
        case Kind::MoveLocalX:
        case Kind::MoveLocalY:
            return tr.localPosition();
        case Kind::Scale:
            return tr.localScale();
        default:
            return {};
    }
}

void apply(TweenData& t, float e) {
    if (t.kind == Kind::Value) {
        if (t.onValue) t.onValue(t.from.x + (t.to.x - t.from.x) * e);
        return;
    }
    if (t.kind == Kind::Call) return;
    GameObject* g = t.target.get();
    if (!g) return;
    // Back and elastic easings take e outside 0..1, so v may pass beyond either end on the way.
    glm::vec3 v = t.from + (t.to - t.from) * e;
    auto& tr = g->transform();
    switch (t.kind) {
        case Kind::Move:
            tr.setPosition(v);
            break;
        case Kind::MoveLocal:
            tr.setLocalPosition(v);
            break;
        case Kind::MoveLocalX: {
            // The other axes are read again on each step, so other code may move the object along
            // y and z meanwhile.
            auto p = tr.localPosition();
            tr.setLocalPosition({v.x, p.y, p.z});
            break;
        }
        case Kind::MoveLocalY: {
            auto p = tr.localPosition();
            tr.setLocalPosition({p.x, v.y, p.z});
            break;
        }
        case Kind::Scale:
            tr.setLocalScale(v);
            break;
        default:
            break;
    }
}

}  // namespace

bool TweenHandle::active() const {
    return findTween(id_) != nullptr;
}
void TweenHandle::kill() {
    if (auto* t = findTween(id_)) t->dead = true;
}
TweenHandle& TweenHandle::setEase(Ease e) {
    if (auto* t = findTween(id_)) t->ease = e;
    return *this;
}
TweenHandle& TweenHandle::setRealtime(bool r) {
    if (auto* t = findTween(id_)) t->realtime = r;
    return *this;
}
TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    if (auto* t = findTween(id_)) t->complete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::onUpdate(std::function<void(float)> fn) {
    if (auto* t = findTween(id_)) t->update = std::move(fn);
    return *this;
}

namespace tween {

TweenHandle move(GameObject* o, glm::vec3 to, float d) {
    return add(Kind::Move, o, to, d);
}
TweenHandle moveLocalX(GameObject* o, float x, float d) {
    return add(Kind::MoveLocalX, o, {x, 0, 0}, d);
}
TweenHandle scale(GameObject* o, glm::vec3 to, float d) {
    return add(Kind::Scale, o, to, d);
}

TweenHandle value(float from, float to, float d, std::function<void(float)> onValue) {
    auto h = add(Kind::Value, nullptr, {to, 0, 0}, d);
    auto* t = findTween(h.id());
    t->from = {from, 0, 0};
    // The start is given here, so advance() must not look for one on an object.
    t->fromTaken = true;
    t->onValue = std::move(onValue);
    return h;
}

TweenHandle delayedCall(float delay, std::function<void()> fn) {
    auto h = add(Kind::Call, nullptr, {}, delay);
    // The wait is the tween's duration and fn its completion, so calling onComplete() on the
    // returned handle replaces fn.
    findTween(h.id())->complete = std::move(fn);
    return h;
}

void killAll(GameObject* o) {
    for (auto& t : st().tweens)
        if (t->hasTarget && t->target.get() == o) t->dead = true;
}

int activeCount() {
    int n = 0;
    for (auto& t : st().tweens) n += !t->dead;
    return n;
}

// Maps progress to the eased fraction, with 0 and 1 as the ends: InQuad turns 0.5 into 0.25. Input
// outside 0..1 is clamped, though the result may overshoot.
float ease(Ease e, float t) {
    using E = tweeny::easing;
    t = std::clamp(t, 0.0f, 1.0f);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return E::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return E::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return E::backOut.run(t, 0.0f, 1.0f);
        case Ease::InBack:
            return E::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutElastic:
            return E::elasticOut.run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return E::bounceOut.run(t, 0.0f, 1.0f);
    }
    return t;
}

void advance() {
    auto& s = st();
    // Tweens added by callbacks land at n or later and wait for the next frame. The second bound
    // in the loop covers a completion that empties the list.
    size_t n = s.tweens.size();
    for (size_t i = 0; i < n && i < s.tweens.size(); ++i) {
        TweenData* t = s.tweens[i].get();
        if (t->dead) continue;
        if (t->hasTarget && !t->target) {
            t->dead = true;
            continue;
        }
        // This frame's delta covers time before the tween existed, so counting starts with the
        // next frame.
        if (t->bornFrame == Time::frameCount()) continue;
        float dt = t->realtime ? Time::unscaledDeltaTime() : Time::deltaTime();
        if (t->delay > 0) {
            t->delay -= dt;
            if (t->delay > 1e-6f) continue;
            dt = -t->delay;
            t->delay = 0;
        }
        // The start is read at the first step, not at creation, so a move made in between does not
        // cause a jump back.
        if (!t->fromTaken && t->hasTarget) {
            t->from = current(*t, *t->target.get());
            t->fromTaken = true;
        }
        t->elapsed += dt;
        // The tolerance absorbs rounding in the summed deltas, and a duration of 0 is done at
        // once, which keeps the division below from dividing by zero. From 2 to 10 over 0.5 s with
        // InQuad, 0.125 s gives p = 0.25, e = 0.0625 and the value 2.5.
        bool done = t->elapsed + 1e-5f >= t->duration;
        float p = done ? 1.0f : t->elapsed / t->duration;
        float e = done ? 1.0f : ease(t->ease, p);
        apply(*t, e);
        if (t->update) t->update(e);
        if (done) {
            // Marked before the completion runs, so active() is already false inside it.
            t->dead = true;
            if (t->complete) {
                // The copy stays alive even if the callback calls reset(), which destroys the
                // stored function.
                auto fn = t->complete;  // may start new tweens
                fn();
            }
        }
    }
    std::erase_if(s.tweens, [](const auto& t) { return t->dead; });
}

// Drops tweens without calling completions. Ids keep counting up, so an old handle cannot reach a
// later tween.
void reset() {
    st().tweens.clear();
}

}  // namespace tween
}  // namespace engine
