/*
 * Moves the companion to another look and shows which step is open. SetUp derives the buttons and
 * arrows from the stored look alone, and Success writes that look before it calls SetUp, so the
 * popup redraws from the new value.
 */
#include "menu/meta/PopUpgradeGirl.h"

#include "core/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/store/SettingsStore.h"

namespace {
void clickable(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->interactable = on;
}
void play(const engine::Ref<engine::Animator>& a, bool pointsHere) {
    if (a) a->play(pointsHere ? PopUpgradeGirl::kArrowState : PopUpgradeGirl::kIdleState);
}
}  // namespace

PopUpgradeGirl::PopUpgradeGirl() {
    operation("SetUp", [this] { SetUp(); });
    operation("WatchAdsUpgrade", [this](int n) { WatchAdsUpgrade(n); });
    operation("Success", [this](int n) { Success(n); });
    operation("Close", [this] { Close(); });
    field("checkChangeGirl", &checkChangeGirl);
}

void PopUpgradeGirl::SetUp() {
    const int look = engine::SettingsStore::global().getInt(GameManager::KeyGirl, 0);
    // With a look out of range, the buttons and arrows stay as they were.
    if (look < 0 || look > 2) {
        engine::logWarn("girl", "settings key \"{}\" holds {}, not a look (0 to 2)",
                        GameManager::KeyGirl, look);
        return;
    }
    // A button's number is the look it leads to: at look 0 the first is open, and pressing it
    // stores 1, after which SetUp opens the second and plays arrow2.
    clickable(btnUpgrade1, look == 0);
    clickable(btnUpgrade2, look == 1);
    play(arrow1, look == 0);
    play(arrow2, look == 1);
    play(arrow3, look == 2);
}

void PopUpgradeGirl::WatchAdsUpgrade(int number) {
    Success(number);
}

void PopUpgradeGirl::Success(int number) {
    if (number != 1 && number != 2) return;
    checkChangeGirl = true;
    engine::SettingsStore::global().setInt(GameManager::KeyGirl, number);
    SetUp();
}

void PopUpgradeGirl::Close() {
    checkChangeGirl = false;
}
