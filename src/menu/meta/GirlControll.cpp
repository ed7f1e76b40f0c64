/*
 * Shows one of three looks of the companion, chosen by a stored number, and writes the line for a
 * situation of play into every speech text. SetUpGirlGamePlay is the full path: hide all looks,
 * show the stored one, set the line. Outside play, start shows the look alone.
 */
#include "menu/meta/GirlControll.h"

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/store/SettingsStore.h"

namespace {
void show(const engine::Ref<engine::GameObject>& look, bool on) {
    if (look) look->setActive(on);
}
}  // namespace

GirlControll::GirlControll() {
    operation("SetUpGirl", [this] { SetUpGirl(); });
    operation("SetUpGirlGamePlay",
              [this](int type) { SetUpGirlGamePlay(static_cast<TypeTextGirl>(type)); });
    operation("HideGirlGamePlay", [this] { HideGirlGamePlay(); });
    operation("SetUpText", [this](int type) { SetUpText(static_cast<TypeTextGirl>(type)); });
    operation("HideTextGirl2", [this] { HideTextGirl2(); });
    field("CheckGirlGamePlay", &CheckGirlGamePlay);
    field("corou", &corou);
}

void GirlControll::awake() {
    engine::Instance<GirlControll>::offer(this);
}

void GirlControll::start() {
    if (!CheckGirlGamePlay) SetUpGirl();
}

GirlControll* GirlControll::instance() {
    return engine::Instance<GirlControll>::get();
}

std::string_view GirlControll::Line(TypeTextGirl type) {
    switch (type) {
        case TypeTextGirl::Pause:
            return kLinePause;
        case TypeTextGirl::Lose:
            return kLineLose;
        case TypeTextGirl::Win:
            return kLineWin;
        case TypeTextGirl::TimeOut:
            return kLineTimeOut;
    }
    // Operations cast a plain int to the enum, so a value outside the four can arrive here.
    return {};
}

void GirlControll::SetUpGirl() {
    const int look = engine::SettingsStore::global().getInt(GameManager::KeyGirl, 0);
    // A stored number outside 0 to 2 changes nothing, so the looks stay as they were.
    if (look < 0 || look > 2) return;
    show(girl_1, look == 0);
    show(girl_2, look == 1);
    show(girl_3, look == 2);
}

void GirlControll::SetUpGirlGamePlay(TypeTextGirl type) {
    // Hiding first means that an out-of-range stored look leaves no look on screen instead of the
    // previous one.
    HideGirlGamePlay();
    SetUpGirl();
    SetUpText(type);
}

void GirlControll::HideGirlGamePlay() {
    show(girl_1, false);
    show(girl_2, false);
    show(girl_3, false);
}

void GirlControll::SetUpText(TypeTextGirl type) {
    const std::string_view line = Line(type);
    if (line.empty()) return;
    for (auto& t : textGirl)
        if (t) t->text = std::string(line);
}

void GirlControll::HideTextGirl2() {
    // The name is cleared after stopping, so a second call does not stop the same routine again.
    if (!corou.empty()) {
        stopRoutine(corou);
        corou.clear();
    }
    for (auto& p : popText2)
        if (p) p->setActive(false);
}
