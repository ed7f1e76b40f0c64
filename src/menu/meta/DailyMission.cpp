/*
 * Fills the missions popup from the game manager's counters and pays out reached missions.
 * CallStart rebuilds every row: collected ones are hidden, the others go through SetUpMission,
 * which also counts the collectable ones in countNotice. CollectMission checks the state again,
 * pays into the stored balance and lowers that count, and Close hands what is left of it to the
 * badge hook.
 */
#include "menu/meta/DailyMission.h"

#include "core/GameManager.h"
#include "core/Progress.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/SettingsStore.h"

std::function<void(glm::vec2, int)> DailyMission::startEffectDailyMission;
std::function<void(int)> DailyMission::setUpButtonDailyMission;

namespace {
engine::SettingsStore& store() {
    return engine::SettingsStore::global();
}
}  // namespace

DailyMission::DailyMission() {
    operation("CallStart", [this] { CallStart(); });
    operation("SetUpMission", [this](int n) { SetUpMission(n); });
    operation("CollectMission", [this](int n) { CollectMission(n); });
    operation("Close", [this] { Close(); });
    field("countNotice", &countNotice);
    field("maxCountAds", &maxCountAds);
}

void DailyMission::awake() {
    engine::Instance<DailyMission>::offer(this);
}

DailyMission* DailyMission::instance() {
    if (auto* live = engine::Instance<DailyMission>::get()) return live;
    // A popup built hidden may not have woken yet, so the search includes inactive objects and
    // registers what it finds for the next call.
    auto* found = engine::SceneManager::findObjectOfType<DailyMission>(true);
    if (found) engine::Instance<DailyMission>::offer(found);
    return found;
}

int DailyMission::CountWatchAds() {
    auto* gm = GameManager::instance();
    return gm ? gm->countWatchAds : 0;
}

int DailyMission::CountWinGame() {
    auto* gm = GameManager::instance();
    return gm ? gm->countWinGame : 0;
}

bool DailyMission::Collected(int number) {
    return store().getInt(Progress::collectMissionKey(number), 0) == 1;
}

// Maps a mission number to its pair of numbers: mission 3 reads the win counter against
// maxCountWin[2], which is 5 by default. On false both outputs are left untouched.
bool DailyMission::MissionProgress(int number, int* counter, int* target) const {
    if (number == 0) {
        *counter = CountWatchAds();
        *target = maxCountAds;
        return true;
    }
    if (number >= 1 && number <= 3) {
        *counter = CountWinGame();
        *target = maxCountWin[number - 1];
        return true;
    }
    return false;
}

void DailyMission::CallStart() {
    // SetUpMission adds to this count, so it must start from zero here or reopening the popup
    // would count the same missions again.
    countNotice = 0;
    for (int i = 0; i < kMissions; ++i)
        if (auto* t = at(txtReaward, i)) t->text = std::to_string(reward[i]);
    for (int i = 0; i < kMissions; ++i) {
        engine::GameObject* row = at(mission, i);
        if (Collected(i)) {
            if (row) row->setActive(false);
            continue;
        }
        if (row) row->setActive(true);
        SetUpMission(i);
    }
}

void DailyMission::SetUpMission(int number) {
    int counter = 0, target = 0;
    if (!MissionProgress(number, &counter, &target)) return;
    // The win lists have no entry for mission 0, so mission 2 uses index 1. Parts the scene did
    // not wire come back null and are skipped.
    engine::Text* progress = number == 0 ? txtCountAds.get() : at(txtCountWin, number - 1);
    engine::Button* button = number == 0 ? btnCollectAds.get() : at(btnCollectWin, number - 1);
    engine::Image* buttonImage = number == 0 ? imgCollectAds.get() : at(imgCollectWin, number - 1);
    engine::Image* row = number == 0 ? popMissAds.get() : at(popMissWin, number - 1);
    if (counter < target) {
        if (progress) progress->text = std::to_string(counter);
        if (button) button->interactable = false;
        return;
    }
    // Shows the target, not the counter: after 4 wins the mission for 3 wins still reads 3.
    if (progress) progress->text = std::to_string(target);
    if (button) button->interactable = true;
    if (buttonImage) buttonImage->sprite = btnCollect;
    if (row) row->sprite = popSuccess;
    countNotice += 1;
}

void DailyMission::CollectMission(int number) {
    int counter = 0, target = 0;
    if (!MissionProgress(number, &counter, &target)) {
        engine::logWarn("missions", "CollectMission: there is no mission {}", number);
        return;
    }
    // The button is only clickable on a reached mission, but a script or a stale button can
    // still ask: a mission pays once, and only once it is reached.
    if (Collected(number) || counter < target) {
        engine::logWarn("missions", "CollectMission({}): {} (counter {} of {})", number,
                        Collected(number) ? "already collected today" : "not reached yet", counter,
                        target);
        return;
    }
    // Keeps the badge number in step without a new CallStart: with missions 1 and 2 collectable,
    // taking one leaves 1.
    countNotice -= 1;
    if (engine::GameObject* row = at(mission, number)) row->setActive(false);
    store().setInt(Progress::collectMissionKey(number), 1);
    // MissionProgress has already refused numbers outside 0 to 3, so the index fits the array.
    const int point = reward[number];
    store().add(GameManager::TotalPoint, point);
    engine::Text* label = at(txtReaward, number);
    const glm::vec2 pos =
        label ? glm::vec2(label->gameObject().transform().position()) : glm::vec2(0.0f);
    // Runs after the balance is stored, because the hook counts the label up to coins that must
    // already be there.
    if (startEffectDailyMission) startEffectDailyMission(pos, point);
}

void DailyMission::Close() {
    // Passes the count on and nothing more; hiding the popup is up to whoever binds the close
    // button.
    if (setUpButtonDailyMission) setUpButtonDailyMission(countNotice);
}
