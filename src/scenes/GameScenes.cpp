#include "scenes/GameScenes.h"

#include "platform/engine/SceneManager.h"
#include "scenes/DemoScene.h"

namespace scenes {

void registerAll() {
    using engine::SceneManager;
    SceneManager::registerScene(kEngineDemo, "EngineDemo", buildEngineDemo);
}

}  // namespace scenes
