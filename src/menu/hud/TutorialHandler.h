#pragma once
// The first-play tutorial. 1.5 s of game time after the tutorial object starts, play pauses and
// the first text shows with its pointer; the continue button (`next`) steps through the texts and
// after the last one resumes play and hides the tutorial. "tutoshow" = 1 is stored as soon as the
// first step shows, so a tutorial cut short by leaving the level is not shown again; with
// "tutoshow" already 1 the tutorial hides itself at once and play runs at normal speed.
//
// The scene gives at least as many pointers as texts; a step without a pointer shows text only.
// A step that teaches the on-screen controls may have words for a keyboard and for a controller
// player (keyTexts, padTexts; empty for none): the one whose hands drove last reads them, and
// sees no pointer, as the controls it points at are hidden for them.
// `skip` ends the tutorial at once. While a step shows, the tutorial is a modal card (when the
// scene gave it one): Return presses its continue button, the Back key its skip button.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Widgets.h"

class TutorialHandler : public engine::Component {
    RAVELOCK_COMPONENT(TutorialHandler)
  public:
    static constexpr double kDelaySeconds = 1.5;

    std::vector<std::string> textToShow;
    std::vector<std::string> keyTexts, padTexts;
    std::vector<engine::Ref<engine::GameObject>> objectsToShow;
    int index = 0;
    engine::Ref<engine::Text> textField;

    TutorialHandler();
    void start() override;

    void next();
    void skip();

  private:
    engine::Routine Delay();
    void HideAll();
    void ShowStep(int i);
    void Finish();
    void keysOnCard(bool on);
};
