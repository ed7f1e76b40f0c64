#pragma once
// The scene registry (build index and name → builder) and the loaded scenes: one active scene and
// the persistent scene that holds objects marked to survive loads. Loads take effect at the end
// of the frame; the builder runs inside a build scope, so awake/onEnable run after the whole scene
// is built, in scene order.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Scene.h"

namespace engine {

struct AsyncLoad {
    bool isDone = false;
    float progress = 0;
    // Set false to hold the load at 0.9 until it is set true again.
    bool allowSceneActivation = true;
};

class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    static void registerScene(int buildIndex, std::string name, Builder builder);
    static bool isRegistered(std::string_view name);
    static bool isRegistered(int buildIndex);
    static void clearRegistry();

    // false (and one log line) for an unregistered scene; the current scene stays.
    static bool loadScene(std::string_view name);
    static bool loadScene(int buildIndex);
    static std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
    static bool loadPending();

    static Scene* activeScene();
    static Scene& persistentScene();
    // Active scene first, then the persistent one.
    static std::vector<Scene*> loadedScenes();
    static void dontDestroyOnLoad(GameObject* obj);

    // The scene objects are created in while a builder runs (else the active scene).
    static Scene* buildTarget();

    // Finds across loaded scenes.
    static GameObject* find(std::string_view name);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findAllWithTag(std::string_view tag);
    // A slash path: first name found as by find(), the rest children by name.
    static GameObject* findPath(std::string_view path);
    static Component* findComponentByTypeName(std::string_view typeName);
    template <class T>
    static T* findObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        for (Scene* s : loadedScenes()) {
            s->visit([&](GameObject& g) {
                if (!includeInactive && !g.activeInHierarchy()) return true;
                found = g.getComponent<T>();
                return !found;
            });
            if (found) return found;
        }
        return nullptr;
    }
    template <class T>
    static std::vector<T*> findObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (Scene* s : loadedScenes())
            s->visit([&](GameObject& g) {
                if (includeInactive || g.activeInHierarchy())
                    for (auto* t : g.getComponents<T>()) out.push_back(t);
                return true;
            });
        return out;
    }

    // Frame-loop side: runs a requested load (end of frame).
    static void processPendingLoad();
    // Unloads everything, the persistent scene too (shutdown and tests).
    static void reset();
};

// Objects created while a build scope is open get awake/onEnable when the outermost scope closes.
class BuildScope {
  public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    static bool open();
    static void track(GameObject* g);
};

}  // namespace engine
