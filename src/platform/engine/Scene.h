#pragma once
// A loaded scene: the root objects it owns, in order. Scene order (used by find) is depth-first
// over the roots.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {

class Scene {
  public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool loaded() const { return loaded_; }
    // Unique for every scene made in this run (an address may be reused by a later scene).
    uint64_t serial() const { return serial_; }

    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // First object of that name in scene order; active objects are preferred to inactive ones.
    GameObject* find(std::string_view name, bool includeInactive = true) const;
    // First active object with that tag.
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;

    template <class F>
    void visit(F&& f) const {
        for (size_t i = 0; i < roots_.size(); ++i)
            if (!roots_[i]->visit(f)) return;
    }

    // Engine side.
    std::unique_ptr<GameObject> releaseRoot(GameObject* g);
    void adoptRoot(std::unique_ptr<GameObject> g, int index = -1);
    void unload();  // tears every object down
    void collectDestroyed();

  private:
    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    uint64_t serial_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
