/*
 * Wires a button, a text and a box to one controller that shows a press, a timed answer, a tween
 * and a delayed call. The constructor registers the operation by name, and the button is bound to
 * that name once the component exists.
 */
#include "scenes/DemoScene.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace scenes {

DemoController::DemoController() {
    operation("Press", [this] { Press(); });
    field("presses", &presses);
    field("scheduledFired", &scheduledFired);
}

void DemoController::start() {
    // The flag is a registered field, so half a second after the start it can be read from
    // outside.
    invoke("Announce", 0.5f, [this] { scheduledFired = true; });
    if (box) engine::tween::moveLocalX(box, 5.0f, 1.0f).setEase(engine::Ease::InOutQuad);
}

void DemoController::Press() {
    ++presses;
    if (label) label->text = "Wait...";
    // Returns at once; the rest of the answer runs as a routine over later frames.
    startRoutine("AnswerLater", AnswerLater());
}

engine::Routine DemoController::AnswerLater() {
    co_await engine::wait(1.0);
    // The count is read after the wait, so it includes presses made meanwhile.
    if (label) label->text = "Pressed " + std::to_string(presses);
}

void buildEngineDemo(engine::Scene& scene) {
    using namespace engine;
    GameObject* box = scene.createObject("DemoBox");

    GameObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>()->stretch();

    GameObject* label = scene.createObject("DemoText", canvas);
    label->addComponent<RectTransform>()->size({600, 80}).at({0, 120});
    auto* text = label->addComponent<Text>();
    text->text = "Press the button";
    text->fontSize = 48;

    GameObject* button = scene.createObject("DemoButton", canvas);
    button->addComponent<RectTransform>()->size({320, 96}).at({0, -60});
    auto* img = button->addComponent<Image>();
    img->color = {0.18f, 0.62f, 0.25f, 1};
    img->cornerRadius = 24;
    GameObject* caption = scene.createObject("Label", button);
    caption->addComponent<RectTransform>()->stretch();
    caption->addComponent<Text>()->text = "PRESS";

    GameObject* ctl = scene.createObject("DemoController");
    auto* demo = ctl->addComponent<DemoController>();
    // Set after the constructor has run, hence the null checks in the methods.
    demo->label = text;
    demo->box = box;
    button->addComponent<Button>()->bind(demo, "Press");
}

}  // namespace scenes
