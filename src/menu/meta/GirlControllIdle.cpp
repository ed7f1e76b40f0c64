/*
 * Sets the stored look and, for a pause or a time-out, the speech line of the idle view. It takes
 * its lines from GirlControll's constants, so a change of wording there shows in both views.
 * Nothing runs by itself beyond registering the instance on waking.
 */
#include "menu/meta/GirlControllIdle.h"

#include "core/GameManager.h"
#include "menu/meta/GirlControll.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/store/SettingsStore.h"

namespace {
void show(const engine::Ref<engine::GameObject>& look, bool on) {
    if (look) look->setActive(on);
}
}  // namespace

GirlControllIdle::GirlControllIdle() {
    operation("SetUpGirl", [this] { SetUpGirl(); });
    operation("SetUpGirlGamePlay",
              [this](int type) { SetUpGirlGamePlay(static_cast<TypeTextGirl>(type)); });
    operation("HideGirlGamePlay", [this] { HideGirlGamePlay(); });
    operation("SetUpText", [this](int type) { SetUpText(static_cast<TypeTextGirl>(type)); });
}

void GirlControllIdle::awake() {
    engine::Instance<GirlControllIdle>::offer(this);
}

GirlControllIdle* GirlControllIdle::instance() {
    return engine::Instance<GirlControllIdle>::get();
}

std::string_view GirlControllIdle::Line(TypeTextGirl type) {
    switch (type) {
        case TypeTextGirl::Pause:
            return GirlControll::kLinePause;
        case TypeTextGirl::TimeOut:
            return GirlControll::kLineTimeOut;
        default:
            return {};
    }
}

void GirlControllIdle::SetUpGirl() {
    const int look = engine::SettingsStore::global().getInt(GameManager::KeyGirl, 0);
    // An out-of-range number leaves the looks alone. As SetUpGirlGamePlay does not hide them
    // first, a look already on screen then stays there.
    if (look < 0 || look > 2) return;
    show(girl_1, look == 0);
    show(girl_2, look == 1);
    show(girl_3, look == 2);
}

void GirlControllIdle::SetUpGirlGamePlay(TypeTextGirl type) {
    SetUpGirl();
    SetUpText(type);
}

void GirlControllIdle::HideGirlGamePlay() {
    show(girl_1, false);
    show(girl_2, false);
    show(girl_3, false);
}

void GirlControllIdle::SetUpText(TypeTextGirl type) {
    const std::string_view line = Line(type);
    // For Win or Lose the line is empty and the texts keep their last words, though
    // SetUpGirlGamePlay has already refreshed the look.
    if (line.empty()) return;
    for (auto& t : textGirl)
        if (t) t->text = std::string(line);
}
