#pragma once
// A named object in a scene: tag, layer (0–31), active flag, a Transform, owned components and
// owned children (the ownership tree is the transform tree). Create objects through
// GameObject::create or a Scene; destroy them with destroy(), which takes effect at the end of
// the frame (until then the object still answers, but gets no more hooks).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
  public:
    // Creates an object in the scene being built, else the active scene; under parent if given.
    static GameObject* create(std::string name, GameObject* parent = nullptr);
    // Deferred to the end of the frame; children go with it.
    static void destroy(GameObject* obj);
    static void destroy(Component* component);
    // Like destroy, but after a delay in game time.
    static void destroyAfter(GameObject* obj, float seconds);

    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l);

    bool activeSelf() const { return active_; }
    // Kept up to date on setActive and re-parenting: no walk up the parents.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);
    bool destroyPending() const { return destroyPending_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    // --- hierarchy
    // --------------------------------------------------------------------------------
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int i) const;
    GameObject* findChild(std::string_view pathOfNames) const;  // "A/B" by names, depth-first
    void setParent(GameObject* newParent, bool worldPositionStays = true);
    int siblingIndex() const;
    // Moves this object to `index` among its parent's children (clamped to the valid range),
    // the others keeping their order. Child order is what boards and lists draw by. Roots keep
    // their place (logged).
    void setSiblingIndex(int index);
    bool isDescendantOf(const GameObject* other) const;
    GameObject* root();

    // --- components
    // -------------------------------------------------------------------------------
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c), hookFlagsOf<T>());
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    // Depth-first, this object first. includeInactive=false skips inactive objects.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        visit([&](GameObject& g) {
            if (found || (!includeInactive && !g.activeInHierarchy())) return !found;
            found = g.getComponent<T>();
            return !found;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        visit([&](GameObject& g) {
            if (!includeInactive && !g.activeInHierarchy()) return true;
            for (auto* t : g.getComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* getComponentInParent() {
        for (GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* componentByTypeName(std::string_view typeName) const;

    // Depth-first walk of this object and its descendants, in child order; the visitor returns
    // false to stop the walk.
    template <class F>
    bool visit(F&& f) {
        if (!f(*this)) return false;
        for (size_t i = 0; i < children_.size(); ++i)
            if (!children_[i]->visit(f)) return false;
        return true;
    }

    // --- engine side
    // ------------------------------------------------------------------------------
    void markDestroyPending();
    // Runs awake/onEnable for components that have not had them (at the end of a build scope).
    void activateComponents();
    // Runs onDisable/onDestroy for the subtree, then kills every life token in it.
    void teardown();
    std::unique_ptr<GameObject> releaseChild(GameObject* c);
    void adoptChild(std::unique_ptr<GameObject> c, int index = -1);
    void setSceneRecursive(Scene* s);
    void removeDestroyedComponents();
    // Recomputes the cached active-in-hierarchy flag from the parent's; wholeSubtree also goes
    // below an object whose flag did not change (a subtree that just moved).
    void refreshActiveInHierarchy(bool wholeSubtree);
    // End of frame: tears down and frees destroyed components and children, depth-first.
    void collectDestroyed();

  private:
    template <class T>
    static constexpr unsigned hookFlagsOf() {
        unsigned f = 0;
        if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>)
            f |= kHookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>)
            f |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>)
            f |= kHookLateUpdate;
        return f;
    }
    void attach(std::unique_ptr<Component> c, unsigned hooks);
    void propagateActive(bool wasActive);
    // awake, and a place in the list of components waiting to start.
    void wake(Component* c);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
