#pragma once
// "EngineDemo": a small developer scene that shows the engine end to end without any game code:
// a button whose operation changes a text after a routine waits 1 s, a tween and a scheduled call.
#include "platform/engine/Component.h"
#include "platform/engine/Scene.h"

namespace engine {
class Text;
}

namespace scenes {

class DemoController : public engine::Component {
    RAVELOCK_COMPONENT(DemoController)
  public:
    DemoController();
    engine::Text* label = nullptr;
    engine::GameObject* box = nullptr;
    int presses = 0;
    bool scheduledFired = false;

    void start() override;
    void Press();

  private:
    engine::Routine AnswerLater();
};

void buildEngineDemo(engine::Scene& scene);

}  // namespace scenes
