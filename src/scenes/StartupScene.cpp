#include "scenes/StartupScene.h"

#include "core/AudioControl.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace scenes {

namespace {

constexpr int kMenuIndex = 1;

// Leaves for the main menu on the first frame, once every start-up object has started.
class StartupLoader : public engine::Component {
    RAVELOCK_COMPONENT(StartupLoader)
  public:
    void start() override {
        if (engine::SceneManager::isRegistered(kMenuIndex))
            engine::SceneManager::loadScene(kMenuIndex);
        else
            engine::logInfo("scene", "start-up done; no scene at build index {} to go on to",
                            kMenuIndex);
    }
};

}  // namespace

void buildStartup(engine::Scene& scene) {
    scene.createObject("GameManager")->addComponent<GameManager>();

    engine::GameObject* audio = scene.createObject("AudioControl");
    audio->addComponent<AudioControl>();

    SoundManager::createIn(scene);

    scene.createObject("StartupLoader")->addComponent<StartupLoader>();
}

}  // namespace scenes
