#pragma once
// A behaviour attached to a GameObject. Override only the hooks you need: a component without an
// update hook costs nothing per frame (the owner records which hooks a type overrides).
//
// Hook order for an object that starts active: awake → onEnable (at creation, or at the end of the
// scene/template build that created it) → start (before its first fixedUpdate/update) → per frame
// fixedUpdate (0..n times) → update → lateUpdate. Components of an inactive object get no hooks.
// Hooks must not destroy the world under the engine: destruction is deferred to the end of frame.
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Value.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// What a contact hook receives: the other side of the pair.
struct Collision {
    Collider* collider = nullptr;  // the other collider
    GameObject* gameObject = nullptr;
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;
};

// Operations callable by name (buttons, scripts). Argument kinds: none, int, float, string, object.
struct Operation {
    enum class Arg { None, Int, Float, String, Object };
    Arg arg = Arg::None;
    std::function<void(const Value&)> call;
};

enum HookFlag : unsigned {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
};

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    virtual std::string_view typeName() const { return "Component"; }

    // --- hooks -------------------------------------------------------------------------------
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

    // --- routines (run after update; stop when the object is deactivated or destroyed) ----------
    void startRoutine(std::string name, Routine routine);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();
    bool isRoutineRunning(std::string_view name) const;

    // --- scheduled calls, in game time ------------------------------------------------------
    void invoke(std::string name, float delaySeconds, std::function<void()> fn);
    void invokeRepeating(std::string name, float delay, float every, std::function<void()> fn);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();  // all of this component's
    bool isInvoking(std::string_view name) const;

    // --- operations and fields by name -----------------------------------------------------------
    void registerOperation(std::string name, Operation op);
    // operation("PauseButton", [this](GameObject* panel) { PauseButton(panel); }): the lambda's
    // parameter (none, int, float, const std::string&, GameObject*) is the argument kind.
    template <class F>
    void operation(std::string name, F f) {
        addOp(std::move(name), std::function{std::move(f)});
    }
    void addOp(std::string name, std::function<void()> f);
    void addOp(std::string name, std::function<void(int)> f);
    void addOp(std::string name, std::function<void(float)> f);
    void addOp(std::string name, std::function<void(const std::string&)> f);
    void addOp(std::string name, std::function<void(GameObject*)> f);
    const Operation* findOperation(std::string_view name) const;
    // Calls an operation with an argument converted to its kind; false with a reason otherwise.
    bool callOperation(std::string_view name, const Value& arg, std::string* error = nullptr);

    void field(std::string name, std::function<Value()> getter);
    void field(std::string name, const int* p);
    void field(std::string name, const float* p);
    void field(std::string name, const bool* p);
    void field(std::string name, const std::string* p);
    std::optional<Value> readField(std::string_view name) const;
    const std::vector<std::pair<std::string, std::function<Value()>>>& fields() const {
        return fields_;
    }

    // --- engine side ----------------------------------------------------------------------------
    unsigned hookFlags() const { return hooks_; }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool destroyPending() const { return destroyPending_; }
    // A hook, routine or scheduled call of this component threw (see HookGuard.h).
    bool failed() const { return failed_; }
    void markStarted() { started_ = true; }

  private:
    friend class GameObject;
    friend class EngineLoop;
    friend class HookRegistry;
    friend void hookFailed(Component&, std::string_view, std::string_view) noexcept;
    GameObject* owner_ = nullptr;
    unsigned hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not
    bool destroyPending_ = false;
    bool pendingStart_ = false;  // in the registry's list of components waiting to start
    bool failed_ = false;        // a hook threw; switched off for good
    std::map<std::string, Operation, std::less<>> ops_;
    std::vector<std::pair<std::string, std::function<Value()>>> fields_;
};

}  // namespace engine

// Gives a component its type name for scripts (`call IngameManager.LevelFinished`) and `dump`.
#define RAVELOCK_COMPONENT(Type)                         \
  public:                                                \
    static constexpr std::string_view kTypeName = #Type; \
    std::string_view typeName() const override {         \
        return kTypeName;                                \
    }
