#pragma once
// Tweens: move, local move, local-move-x and scale of an object's transform over a duration,
// plus plain value and delayed-call tweens. Each runs on the game clock (stands still at time
// scale 0) unless set to the real clock. They advance once a frame after lateUpdate, starting
// with the frame after the one that made them, and end exactly on the target value, then call
// their completion. A tween whose object is gone ends silently.
#include <functional>
#include <glm/glm.hpp>

namespace engine {

class GameObject;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InOutSine,
    OutBack,
    InBack,
    OutElastic,
    OutBounce,
};

class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(int id) : id_(id) {}
    int id() const { return id_; }
    bool active() const;
    void kill();
    TweenHandle& setEase(Ease e);
    TweenHandle& setRealtime(bool realClock = true);
    TweenHandle& onComplete(std::function<void()> fn);
    TweenHandle& onUpdate(std::function<void(float)> fn);  // eased progress 0..1

  private:
    int id_ = 0;
};

namespace tween {
TweenHandle move(GameObject* obj, glm::vec3 worldTarget, float duration);
TweenHandle moveLocalX(GameObject* obj, float x, float duration);
TweenHandle scale(GameObject* obj, glm::vec3 target, float duration);
TweenHandle value(float from, float to, float duration, std::function<void(float)> onValue);
TweenHandle delayedCall(float delay, std::function<void()> fn);
void killAll(GameObject* obj);
int activeCount();
// Advances every tween; the frame loop calls it (installed on first use). Tests may call it.
void advance();
void reset();
float ease(Ease e, float t);
}  // namespace tween

}  // namespace engine
