/*
 * Searches the loaded scenes in order for a light that is enabled and sits on an active object;
 * the result is null when no scene has one.
 */
#include "platform/render/Light.h"

#include "platform/engine/SceneManager.h"

namespace engine {

Light* Light::main() {
    for (Scene* s : SceneManager::loadedScenes()) {
        Light* found = nullptr;
        s->visit([&](GameObject& g) {
            if (!g.activeInHierarchy()) return true;
            for (auto* l : g.getComponents<Light>())
                if (l->enabled()) {
                    found = l;
                    return false;
                }
            return true;
        });
        if (found) return found;
    }
    return nullptr;
}

}  // namespace engine
