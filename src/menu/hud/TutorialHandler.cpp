/*
 * Steps a first-play tutorial through its texts while play is frozen. start() leads into Delay(),
 * which sets the time scale to 0 and shows step 0; next() advances, and the last step, skip() or
 * an empty text list ends in Finish(), which sets the time scale back to 1. One index selects the
 * text, the device wording and the pointer, so those lists must stay in the same order.
 */
#include "menu/hud/TutorialHandler.h"

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/KeyboardNavigation.h"

TutorialHandler::TutorialHandler() {
    operation("next", [this] { next(); });
    operation("skip", [this] { skip(); });
    field("index", &index);
}

void TutorialHandler::start() {
    if (engine::SettingsStore::global().getInt(GameManager::TutShow) == 1) {
        engine::Time::setTimeScale(1);
        gameObject().setActive(false);
        return;
    }
    keysOnCard(false);  // play goes on until the first step shows
    startRoutine("Delay", Delay());
}

void TutorialHandler::keysOnCard(bool on) {
    if (auto* card = gameObject().getComponent<engine::UiCard>()) card->setEnabled(on);
}

void TutorialHandler::skip() {
    HideAll();
    index = static_cast<int>(textToShow.size());
    Finish();
}

engine::Routine TutorialHandler::Delay() {
    co_await engine::wait(kDelaySeconds);
    engine::SettingsStore::global().setInt(GameManager::TutShow, 1);
    // Freezes only after the wait, which counts game time.
    engine::Time::setTimeScale(0);
    HideAll();
    if (textToShow.empty()) {
        engine::logWarn("ui", "{}: TutorialHandler has no texts; ending the tutorial", name());
        Finish();
        co_return;
    }
    ShowStep(0);
}

void TutorialHandler::next() {
    HideAll();
    index += 1;
    if (index < static_cast<int>(textToShow.size())) {
        ShowStep(index);
        return;
    }
    Finish();
}

void TutorialHandler::HideAll() {
    for (auto& o : objectsToShow)
        if (o) o->setActive(false);
}

// Needs i to be a valid index into textToShow, which both callers check first. With keyTexts {"",
// "Press W"} and a keyboard, step 0 falls back to its general text and hand, while step 1 shows
// "Press W" without a hand.
void TutorialHandler::ShowStep(int i) {
    keysOnCard(true);
    auto at = static_cast<size_t>(i);
    const std::vector<std::string>* forHands = nullptr;
    if (engine::Input::lastDevice() == engine::Input::Device::Keyboard) forHands = &keyTexts;
    if (engine::Input::lastDevice() == engine::Input::Device::Controller) forHands = &padTexts;
    bool ownWords = forHands && at < forHands->size() && !(*forHands)[at].empty();
    if (textField) textField->text = ownWords ? (*forHands)[at] : textToShow[at];
    if (!ownWords && at < objectsToShow.size() && objectsToShow[at])
        objectsToShow[at]->setActive(true);
}

void TutorialHandler::Finish() {
    engine::SettingsStore::global().setInt(GameManager::TutShow, 1);
    engine::Time::setTimeScale(1);
    gameObject().setActive(false);
}
