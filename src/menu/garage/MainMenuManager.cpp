// The menu controller's lifecycle and its mode and level selection role; the garage role is in
// MainMenuGarage.cpp.
#include "menu/garage/MainMenuManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "core/GameManager.h"
#include "core/Progress.h"
#include "core/StoreKeys.h"
#include "menu/garage/RotateCamera.h"
#include "menu/home/UIManager.h"
#include "menu/levels/LevelButton.h"
#include "menu/levels/ModesLocksHandler.h"
#include "menu/meta/UILogin7Day.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/KeyboardNavigation.h"
#include "platform/ui/Widgets.h"
#include "services/ads/AdsManager.h"
#include "ui/AnimationPopup.h"

namespace {

engine::SettingsStore& store() {
    return engine::SettingsStore::global();
}

// Scene references may be left empty, so these small helpers skip an empty one. The rest of the
// code switches panels, tints and volumes through them without a test at each call.
void setActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->setActive(on);
}

// Reads the object's own switch, not whether its parents are active too. An empty reference counts
// as inactive, so a card the scene lacks never blocks another.
bool isActive(const engine::Ref<engine::GameObject>& g) {
    return g && g->activeSelf();
}

void tint(const engine::Ref<engine::Image>& img, const glm::vec4& c) {
    if (img) img->color = c;
}

void setVolume(const engine::Ref<engine::AudioSource>& s, float v) {
    if (s) s->volume = v;
}

// Scenes the menu starts, and the routines that start them.
constexpr const char* kStuntScene = "Game";
constexpr const char* kRaceScene = "SecondMode";
constexpr const char* kDerbyScene = "DerbyMode";
constexpr const char* kRaceTrialScene = "SecondModeTrial";
constexpr const char* kDerbyTrialScene = "DerbyModeTrial";
// Try-outs play a fixed level: startLoad writes this number to CurrentLevel once the level has
// passed its check, replacing the level picked before.
constexpr int kRaceTrialLevel = 1;
constexpr int kDerbyTrialLevel = 4;
constexpr int kFirstStartCoins = 500;
constexpr float kNoticeHandSeconds = 6.0f;

// The home overlay's mode numbers (UIManager.ChangeMode).
constexpr int kUiDerby = 1;
constexpr int kUiStunts = 2;
constexpr int kUiRacing = 3;

}  // namespace

// Binds method and field names to this object so that they can be reached by string, as start()
// does with callOperation on another component. The strings are matched as text, so renaming a
// method here must leave its string alone unless every user of that string changes too.
MainMenuManager::MainMenuManager() {
    // Garage.
    operation("NextCar", [this] { NextCar(); });
    operation("PreviousCar", [this] { PreviousCar(); });
    operation("ChangeCar", [this](int n) { ChangeCar(n); });
    operation("NextCarUnlockLV89", [this](int n) { NextCarUnlockLV89(n); });
    operation("UnlockCar", [this](int n) { UnlockCar(n); });
    operation("CheckVehicle", [this] { CheckVehicle(); });
    operation("BuyVehicle", [this] { BuyVehicle(); });
    operation("SelectCar", [this] { SelectCar(); });
    operation("SetUpUnlockCar", [this] { SetUpUnlockCar(); });
    operation("SetupListCar", [this] { SetupListCar(); });
    operation("CheckBtnWatchAdsUnlockCar", [this] { CheckBtnWatchAdsUnlockCar(); });
    operation("SetupTextWatchAdsUnlockCar", [this] { SetupTextWatchAdsUnlockCar(); });
    operation("WatchAdsUnlockCar", [this] { WatchAdsUnlockCar(); });
    operation("WatchAdsUnlockCarSuccess", [this] { WatchAdsUnlockCarSuccess(); });
    operation("UnlockCarByAds", [this] { UnlockCarByAds(); });
    operation("HideBtnWatchAdsUnlockCar", [this] { HideBtnWatchAdsUnlockCar(); });
    operation("ChangeColor", [this](int i) { ChangeColor(i); });
    operation("WatchAdsGet200Coin", [this](int n) { WatchAdsGet200Coin(n); });
    operation("WatchAdsGet200CoinSuccess", [this](int n) { WatchAdsGet200CoinSuccess(n); });
    // Scripts pass only the amount; the coins then fly from the canvas centre.
    operation("IncreaseTotalPoint", [this](int point) { IncreaseTotalPoint(point, {0, 0}); });
    operation("EnableCameraScript", [this] { EnableCameraScript(); });
    operation("DisableCameraScript", [this] { DisableCameraScript(); });
    // Mode and level selection.
    operation("CreateLevel", [this] { CreateLevel(); });
    // Differs from "SetValues" below only in the case of one letter: this one stores the picked
    // level, the other reads the saved settings into the menu.
    operation("Setvalues", [this](int level) { Setvalues(level); });
    operation("LoadScene", [this] { LoadScene(); });
    operation("LoadRacingScene", [this] { LoadRacingScene(); });
    operation("LoadDerbygScene", [this] { LoadDerbygScene(); });
    operation("StartLoadingScene", [this] { StartLoadingScene(); });
    operation("ClickPlayTrial", [this](int mode) { ClickPlayTrial(mode); });
    operation("WatchAdsUnlockDerbyMode", [this] { WatchAdsUnlockDerbyMode(); });
    operation("WatchAdsUnlockRacingMode", [this] { WatchAdsUnlockRacingMode(); });
    operation("WatchAdsUnlockDerbyModeSuccess", [this] { WatchAdsUnlockDerbyModeSuccess(); });
    operation("WatchAdsUnlockRacingModeSuccess", [this] { WatchAdsUnlockRacingModeSuccess(); });
    operation("MoveStuntMode", [this] { MoveStuntMode(); });
    operation("MoveDerbyMode", [this] { MoveDerbyMode(); });
    operation("MoveRacingMode", [this] { MoveRacingMode(); });
    operation("ShowPopUnlockMode", [this](int mode) { ShowPopUnlockMode(mode); });
    operation("SetValues", [this] { SetValues(); });
    operation("SetSteeringControls", [this] { SetSteeringControls(); });
    operation("SettiltControls", [this] { SettiltControls(); });
    operation("SetButtonControls", [this] { SetButtonControls(); });
    operation("ControlSound", [this] { ControlSound(); });
    operation("ShowPopExit", [this] { ShowPopExit(); });
    operation("ExitYesClick", [this] { ExitYesClick(); });
    operation("ExitNoClick", [this] { ExitNoClick(); });
    operation("ActivatePanel", [this](engine::GameObject* p) { ActivatePanel(p); });
    operation("DeactivatePanel", [this](engine::GameObject* p) { DeactivatePanel(p); });
    operation("playButtonSound", [this] { playButtonSound(); });
    operation("playButtonBackSound", [this] { playButtonBackSound(); });
    operation("BackSceneStart", [this] { BackSceneStart(); });
    operation("BackSceneMenu", [this] { BackSceneMenu(); });
    operation("CheckLogin7Day", [this] { CheckLogin7Day(); });
    operation("ShowPopLogin7D", [this] { ShowPopLogin7D(); });

    field("currentVehicle", &currentVehicle);
    // Player is replaced each time another car is shown, so the object is fetched at each read
    // instead of being bound once like the plain fields.
    field("Player", [this] { return engine::Value(Player.get()); });
    field("countLevelStunts", &countLevelStunts);
    field("countLevelRace", &countLevelRace);
    field("countLevelDerby", &countLevelDerby);
    field("TimetoWait", &TimetoWait);
    field("CheckSound", &CheckSound);
    field("clearStoreOnStart", &clearStoreOnStart);
    field("loading", &loading_);
    // Whether the three stat bars stand at the shown car's values (a fill ends up to one
    // frame's step past its value).
    field("statBarsShowTheCar", [this] {
        // The value arrays hold kCarCount entries, while the scene may list more vehicles; a car
        // beyond the arrays has no values to compare with, so the answer is false.
        if (currentVehicle < 0 || currentVehicle >= kCarCount) return engine::Value(false);
        const auto i = static_cast<size_t>(currentVehicle);
        auto at = [](const engine::Ref<engine::Image>& bar, float v) {
            // The upper bound tells a finished fill from a bar left on another car. For a value of
            // 0.70, a bar that stopped at 0.71 passes, while one still at 0.90 from a faster car
            // does not.
            return bar && bar->fillAmount >= v && bar->fillAmount < v + 0.05f;
        };
        return engine::Value(at(imageFillSpeed, valueSpeed[i]) &&
                             at(imageFillAcelerate, valueAcelerate[i]) &&
                             at(imageFillControl, valueControl[i]));
    });
}

MainMenuManager* MainMenuManager::instance() {
    return engine::Instance<MainMenuManager>::get();
}

void MainMenuManager::awake() {
    // A controller that is not accepted as the instance leaves here, before it can replace the
    // login hooks. The hooks capture nothing and look the instance up when they run, so they hold
    // no pointer to a destroyed menu.
    if (!engine::Instance<MainMenuManager>::offer(this)) return;
    // The seven-day login hands out coins and cars through the garage. Should the menu be gone
    // when a claim arrives, the reward is stored all the same.
    UILogin7Day::increaseTotalPoint = [](int point, glm::vec2 pos) {
        if (MainMenuManager* m = instance()) {
            m->IncreaseTotalPoint(point, pos);
        } else {
            // Only the coins are stored on this path; the flying coin effect belongs to
            // IncreaseTotalPoint and needs the menu.
            store().add(GameManager::TotalPoint, point);
        }
    };
    UILogin7Day::unlockCar = [](int car) {
        if (MainMenuManager* m = instance())
            m->UnlockCar(car);
        else if (car > 0 && car < kCarCount)
            store().setInt(Progress::carKey(car), 1);
    };
}

void MainMenuManager::onDestroy() {
    // Another controller still registered as the instance owns the hooks, so a surplus one being
    // destroyed must not clear them. When the instance is this one or already empty, they are
    // cleared.
    if (instance() != this && instance() != nullptr) return;
    UILogin7Day::increaseTotalPoint = nullptr;
    UILogin7Day::unlockCar = nullptr;
}

void MainMenuManager::onDisable() {
    // Stopping the routines also stops LoadingRoutine before it can clear loading_ itself. Left
    // true, the flag would make startLoad ignore every later request once the menu is enabled
    // again.
    stopAllRoutines();
    loading_ = false;
}

// --- menu start ------------------------------------------------------------------------------

void MainMenuManager::start() {
    // The order matters: stored values are settled first, then the car to show, then the model and
    // lists built from it, and last the queue of cards, which depends on what the earlier steps
    // opened.
    auto& s = store();
    if (s.getInt(StoreKeys::policyshow) != 1) setActive(privacyPolicy, true);
    setActive(heli, false);
    if (clearStoreOnStart) {
        engine::logInfo("menu", "clearStoreOnStart is set: erasing every stored value");
        // Erasing comes before SetValues, which then finds FirstTime at 0 and writes the
        // first-start coins and sound setting again.
        s.deleteAll();
    }
    engine::Time::setTimeScale(1);
    engine::AudioListener::setVolume(1);
    SetValues();

    // A level told the player about a car to get: open the garage on it.
    GameManager* gm = GameManager::instance();
    if (gm && gm->checkUnlockCar) {
        // The request is used up here, so the next return to the menu opens on the home page as
        // usual.
        gm->checkUnlockCar = false;
        setActive(modeSelection, false);
        setActive(MainMenuPanel, false);
        setActive(MainMenuCar, true);
        // Found and called by name, so this code needs no header of that component, and a scene
        // without it simply skips the call.
        if (engine::Component* banners =
                engine::SceneManager::findComponentByTypeName("PopMoreGame"))
            banners->callOperation("NextSceneMainMenu", {});
        if (validCar(gm->levelCarNoticeUnlock)) {
            // Replaces the saved selection that SetValues loaded. It happens before placeCar
            // below, so only the noticed car is created. A number outside the car list leaves the
            // saved selection in place.
            currentVehicle = gm->levelCarNoticeUnlock;
        } else {
            engine::logWarn("menu", "the car to unlock, {}, is not one of the {} cars",
                            gm->levelCarNoticeUnlock, carCount());
        }
        if (CameraScript) CameraScript->EnableTouch = true;
        // placeCar only creates the model; the buy and play buttons, the price and the paint panel
        // for the noticed car are set here.
        CheckVehicle();
        if (UIManager* ui = UIManager::instance()) ui->ShowHandUnlockCar(kNoticeHandSeconds);
    }

    if (UIManager* ui = UIManager::instance()) ui->UpdatePoints();
    CreateLevel();
    StartLoadingScene();
    placeCar();
    // The flag is written as the card is opened, so the card comes up once per store, even if the
    // game closes before the player dismisses it.
    if (s.getInt(StoreKeys::firsttimepolicy) == 0) {
        s.setInt(StoreKeys::firsttimepolicy, 1);
        setActive(thanksGiving, true);
        // Comes after the car notice above, which turns camera touch on, so the card wins when
        // both apply. EnableCameraScript or BackSceneMenu turns it on again.
        if (CameraScript) CameraScript->EnableTouch = false;
    }
    engine::Device::current().setBusyIndicator(false);
    SetupListCar();
    SetUpUnlockCar();
    CheckLogin7Day();
    // SetupListCar refreshes these counts only for a car not yet owned; this call fills them in
    // for an owned car too.
    SetupTextWatchAdsUnlockCar();
    // Must stay last: it looks at which cards are active, and both the thanks card and the login
    // card are decided just above.
    queueStartCards();
}

// Leaves the first due card open and hides the others, in the order privacy, thanks, login. If
// thanks and login are both active and privacy is not, thanks stays up and login alone is queued.
// advanceStartCards then opens the queued ones one at a time.
void MainMenuManager::queueStartCards() {
    startCards_.clear();
    engine::Ref<engine::GameObject> privacyUp = privacyPolicy;
    // The privacy card counts as up only while its dialogue child is active, since the outer
    // object can stay active with the dialogue closed. Without such a child the card itself
    // decides.
    if (privacyPolicy)
        if (engine::GameObject* d = privacyPolicy->findChild("privacyPolicyDialogue"))
            privacyUp.reset(d);
    const StartCard due[] = {
        {privacyPolicy, privacyUp}, {thanksGiving, thanksGiving}, {uiLogin7Day, uiLogin7Day}};
    bool first = true;
    for (const StartCard& c : due) {
        if (!isActive(c.card) || !isActive(c.up)) continue;
        if (first) {
            first = false;
            continue;
        }
        // Hidden cards are remembered in the queue, so switching one off here only postpones it.
        c.card->setActive(false);
        startCards_.push_back(c);
    }
}

// Runs every frame from update() and opens at most one card per call. The card just opened then
// holds back the rest until it is closed.
void MainMenuManager::advanceStartCards() {
    if (startCards_.empty()) return;
    // Another card still open keeps the next one waiting.
    engine::Ref<engine::GameObject> privacyUp;
    if (privacyPolicy) privacyUp.reset(privacyPolicy->findChild("privacyPolicyDialogue"));
    for (const auto& open : {privacyUp, thanksGiving, uiLogin7Day})
        if (isActive(open)) return;
    StartCard next = startCards_.front();
    // The entry leaves the queue before its object is tested, so a card destroyed in the meantime
    // is dropped and the next frame goes on to the one after it.
    startCards_.erase(startCards_.begin());
    if (!next.card) return;
    next.card->setActive(true);
    if (auto* anim = next.card->getComponent<AnimationPopup>()) anim->Reset();
}

void MainMenuManager::update() {
    advanceStartCards();
    if (!engine::Input::backPressed()) return;
    // The Back key goes one step back: it closes the top-most card or leaves a screen for the
    // one before. Only the home page asks before quitting; a second press takes the question
    // back.
    if (isActive(ExitPanel)) {
        // The quit question is tested before the card stack, so that Back always goes through
        // ExitNoClick, which also restores the panels ShowPopExit hid.
        ExitNoClick();
        return;
    }
    if (engine::UiCard::pressBack()) return;
    if (engine::UiCard::topModal()) return;  // a card with no way back stays open
    if (isActive(MainMenuPanel)) ShowPopExit();
}

void MainMenuManager::SetValues() {
    auto& s = store();
    // The first-start values are set, not added, and FirstTime keeps this from running again;
    // without that mark each menu start would reset the player's coins to 500.
    if (s.getInt(StoreKeys::FirstTime) == 0) {
        s.setInt(StoreKeys::FirstTime, 1);
        s.setInt(StoreKeys::SoundControl, 1);
        s.setInt(GameManager::TotalPoint, kFirstStartCoins);
    }
    tintControls(s.getInt(StoreKeys::Controls));
    currentVehicle = Progress::selectedVehicle(carCount());
    const int sound = s.getInt(StoreKeys::SoundControl);
    // Any value other than 0 or 1 takes neither branch, which leaves the icons and volumes as the
    // scene set them.
    if (sound == 1)
        applySound(true);
    else if (sound == 0)
        applySound(false);
}

// --- level lists ---------------------------------------------------------------------------

int MainMenuManager::highestOpenLevel(int modeLevel) {
    // Checked before the cast, so an unknown mode number reports level 1 instead of reading some
    // mode's key.
    if (modeLevel < 0 || modeLevel > 2) return 1;
    const int stored = store().getInt(highestLevelKey(static_cast<ModeLevel>(modeLevel)), 1);
    // Level 1 is always open, whatever an edited store says.
    return std::max(1, stored);
}

// Stunts share the return after the switch. With no default label, compilers that warn about
// unhandled enumerators will point here when a mode is added.
std::string_view MainMenuManager::highestLevelKey(ModeLevel mode) {
    switch (mode) {
        case ModeLevel::RaceMode:
            return GameManager::HighLevelRace;
        case ModeLevel::DerbyMode:
            return GameManager::HighLevelDerby;
        case ModeLevel::StuntMode:
            break;
    }
    return GameManager::HighLevelStunt;
}

void MainMenuManager::buildList(const engine::Template& tpl,
                                engine::Ref<engine::GameObject>& parent, int count,
                                std::vector<engine::Ref<engine::GameObject>>& out) {
    // Building twice replaces the old buttons instead of stacking a second set.
    for (auto& old : out)
        if (old) engine::GameObject::destroy(old.get());
    // Cleared before the count is tested, so a count of zero gives an empty list silently. A
    // missing template or container is worth a warning only when there are levels to show.
    out.clear();
    if (count <= 0) return;
    if (!tpl.valid() || !parent) {
        engine::logWarn("menu", "level list {} has no template or container; {} levels not shown",
                        tpl.name().empty() ? "(unnamed)" : tpl.name(), count);
        return;
    }
    for (int i = 1; i <= count; ++i) {
        engine::GameObject* b =
            tpl.instantiate(parent->transform().position(), glm::quat(1, 0, 0, 0), parent.get());
        if (!b) return;
        // Buttons are numbered from 1 but stored from 0: level 1 is at index 0, level 5 at index
        // 4. UnlockNextLevel relies on this offset.
        if (auto* button = b->getComponentInChildren<LevelButton>(true)) button->CallStart(i);
        out.emplace_back(b);
    }
}

void MainMenuManager::CreateLevel() {
    buildList(levelStuntsTemplate, levelStuntsParent, countLevelStunts, ListLevelStunts);
    buildList(levelRaceTemplate, levelRaceParent, countLevelRace, ListLevelRace);
    buildList(levelDerbyTemplate, levelDerbyParent, countLevelDerby, ListLevelDerby);
}

// List numbers are 0 stunts, 1 race, 2 derby. They are not the overlay's numbers (kUiDerby is 1,
// kUiStunts is 2), nor those of ShowPopUnlockMode, where 1 is derby and 2 is racing, so a number
// must not be passed from one to another.
std::vector<engine::Ref<engine::GameObject>>* MainMenuManager::listOf(int mode) {
    switch (mode) {
        case 0:
            return &ListLevelStunts;
        case 1:
            return &ListLevelRace;
        case 2:
            return &ListLevelDerby;
        default:
            return nullptr;
    }
}

void MainMenuManager::UnlockNextLevel(int mode, int level) {
    auto* list = listOf(mode);
    // The level number serves directly as an index and so reaches the following button: 3
    // refreshes the button of level 4. For the last level, 10 of 10, the index equals the size and
    // there is nothing to refresh.
    if (!list || level < 0 || level >= static_cast<int>(list->size())) return;
    if (engine::GameObject* next = (*list)[static_cast<size_t>(level)].get())
        if (auto* button = next->getComponentInChildren<LevelButton>(true)) button->SetUp();
}

void MainMenuManager::Setvalues(int LevelNo) {
    // Only stores the choice. startLoad reads it back, so a level button has to call this before
    // one of the load operations.
    store().setInt(GameManager::CurrentLevel, LevelNo);
}

// --- loading -------------------------------------------------------------------------------

void MainMenuManager::LoadScene() {
    // -1 means no fixed level: startLoad takes the one stored in CurrentLevel.
    startLoad("StartScene", kStuntScene, -1);
}
void MainMenuManager::LoadRacingScene() {
    startLoad("StartRacingScene", kRaceScene, -1);
}
void MainMenuManager::LoadDerbygScene() {
    startLoad("StartDerbyScene", kDerbyScene, -1);
}

void MainMenuManager::ClickPlayTrial(int mode) {
    // Here 1 is racing and 2 is derby, the reverse of ShowPopUnlockMode.
    if (mode != 1 && mode != 2) return;
    // startLoad returns nothing, so the flag before and after shows whether this call began a
    // load. A refused level gives false and false, a load already running true and true; in both
    // cases the current mode must stay as it was.
    const bool wasLoading = loading_;
    if (mode == 1)
        startLoad("StartRacingSceneTrial", kRaceTrialScene, kRaceTrialLevel);
    else
        startLoad("StartDerbySceneTrial", kDerbyTrialScene, kDerbyTrialLevel);
    // The overlay takes its lives and give-up from the running mode: a try-out plays as its
    // mode, whatever the menu's mode card showed last.
    if (!wasLoading && loading_)
        if (GameManager* gm = GameManager::instance())
            gm->currentMode = mode == 1 ? Mode::Racing : Mode::Derby;
}

namespace {
// A function-local static is built on first use, so the check can be set before any menu exists.
// It is shared by all controllers and outlives each of them.
MainMenuManager::LevelCheck& levelCheck() {
    static MainMenuManager::LevelCheck check;
    return check;
}
}  // namespace

void MainMenuManager::setLevelCheck(LevelCheck check) {
    levelCheck() = std::move(check);
}

// Each refusal returns before anything is changed: the stored level, loading_ and the loading
// panel stay as they were, and the player can choose again.
void MainMenuManager::startLoad(std::string routineName, std::string scene, int currentLevel) {
    if (loading_) {
        engine::logInfo("menu", "{} ignored: a scene is already loading", routineName);
        return;
    }
    // The load runs as a routine of this component, and onDisable stops those. Refusing here keeps
    // loading_ from being raised by a controller that is switched off.
    if (!gameObject().activeInHierarchy() || !enabled()) {
        engine::logWarn("menu", "{} ignored: the menu controller is not active", routineName);
        return;
    }
    // A level that cannot be built would open as an empty world with no way to play it: refuse
    // it here, while the player is still on the list and can pick another.
    const int level =
        currentLevel >= 0 ? currentLevel : store().getInt(GameManager::CurrentLevel, 0);
    // With no check set, every level is let through. The check answers with the reason for
    // refusing a level, or with nothing to accept it.
    if (const LevelCheck& check = levelCheck()) {
        if (std::optional<std::string> fault = check(scene, level)) {
            engine::logError("menu", "level {} of scene \"{}\" refused: {}", level, scene, *fault);
            engine::Device::current().showToast(kLevelRefusedToast);
            return;
        }
    }
    if (currentLevel >= 0) store().setInt(GameManager::CurrentLevel, currentLevel);
    // Raised before the routine starts, so a second tap during the loading wait is turned away at
    // the top of this method.
    loading_ = true;
    startRoutine(std::move(routineName), LoadingRoutine(std::move(scene)));
}

// The scene name is taken by value because the coroutine outlives startLoad: a reference would
// dangle after the first co_await.
engine::Routine MainMenuManager::LoadingRoutine(std::string scene) {
    setActive(LoadingPanel, true);
    co_await engine::wait(kLoadingSeconds);
    if (!engine::SceneManager::isRegistered(scene)) {
        // A mode this build does not have: stay in the menu, usable.
        engine::logWarn("menu", "scene \"{}\" is not in this build; staying in the menu", scene);
        setActive(LoadingPanel, false);
        loading_ = false;
        co_return;
    }
    // loading_ stays true on this path, so no second load can start while the scene is being
    // loaded; onDisable clears it when the menu goes.
    engine::SceneManager::loadSceneAsync(scene);
}

void MainMenuManager::StartLoadingScene() {
    if (!gameObject().activeInHierarchy()) return;
    startRoutine("StartLoadingScene", StartLoadingRoutine());
}

// Covers the menu for TimetoWait seconds, then shows heli, which start() hid.
engine::Routine MainMenuManager::StartLoadingRoutine() {
    setActive(LoadingPanel, true);
    co_await engine::wait(TimetoWait);
    // A level picked during the cover keeps it up for its own load.
    if (!loading_) setActive(LoadingPanel, false);
    setActive(heli, true);
}

// --- modes ---------------------------------------------------------------------------------

void MainMenuManager::WatchAdsUnlockDerbyMode() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // The video may end after the menu is gone. The callback therefore holds a reference it can
    // test instead of a bare this.
    engine::Ref<MainMenuManager> self(this);
    ads->ShowRewardedAd([self] {
        if (self) self->WatchAdsUnlockDerbyModeSuccess();
    });
}

void MainMenuManager::WatchAdsUnlockRacingMode() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    engine::Ref<MainMenuManager> self(this);
    ads->ShowRewardedAd([self] {
        if (self) self->WatchAdsUnlockRacingModeSuccess();
    });
}

// The shared last step for entering a mode, whether by its card or after a video. uiMode takes the
// kUi numbers, not the list numbers of listOf.
void MainMenuManager::openModeList(engine::Ref<engine::GameObject>& list, int uiMode) {
    setActive(list, true);
    setActive(PopUnlockMode, false);
    setActive(modeSelection, false);
    if (UIManager* ui = UIManager::instance()) ui->ChangeMode(uiMode);
    playButtonSound();
}

void MainMenuManager::WatchAdsUnlockDerbyModeSuccess() {
    auto& s = store();
    // Derby is the first mode to open: a derby video never closes racing again.
    s.setInt(GameManager::ModeLocks, std::max(1, s.getInt(GameManager::ModeLocks)));
    openModeList(DerbyLevelSelectionPanel, kUiDerby);
    if (ModesLocksHandler* locks = ModesLocksHandler::instance()) locks->checkModesLocks();
}

void MainMenuManager::WatchAdsUnlockRacingModeSuccess() {
    // 2 is the highest value the mode checks ask for, so unlocking racing opens derby as well,
    // even if derby was still locked.
    store().setInt(GameManager::ModeLocks, 2);
    openModeList(RaceLevelSelectionPanel, kUiRacing);
    if (ModesLocksHandler* locks = ModesLocksHandler::instance()) locks->checkModesLocks();
}

void MainMenuManager::MoveStuntMode() {
    openModeList(LevelSelectionPanel, kUiStunts);
}

void MainMenuManager::MoveDerbyMode() {
    // ModeLocks works as a threshold: below 1 only stunts are open, 1 opens derby, 2 opens racing
    // too. A locked mode offers its popup instead of its list.
    if (store().getInt(GameManager::ModeLocks) < 1) {
        ShowPopUnlockMode(1);
        return;
    }
    openModeList(DerbyLevelSelectionPanel, kUiDerby);
}

void MainMenuManager::MoveRacingMode() {
    if (store().getInt(GameManager::ModeLocks) < 2) {
        ShowPopUnlockMode(2);
        return;
    }
    openModeList(RaceLevelSelectionPanel, kUiRacing);
}

void MainMenuManager::ShowPopUnlockMode(int mode) {
    if (!PopUnlockMode || (mode != 1 && mode != 2)) return;
    PopUnlockMode->setActive(true);
    // The popup's two pages, wherever the scene put them inside it.
    PopUnlockMode->visit([mode](engine::GameObject& g) {
        // Both pages are set on every opening, so the page left from the previous one is switched
        // off.
        if (g.name() == "PageDerby") g.setActive(mode == 1);
        if (g.name() == "PageRace") g.setActive(mode == 2);
        return true;
    });
    if (auto* anim = PopUnlockMode->getComponent<AnimationPopup>()) anim->Reset();
    playButtonSound();
}

// --- settings ------------------------------------------------------------------------------

void MainMenuManager::tintControls(int scheme) {
    tint(SteeringControlsIMG, scheme == 1 ? colorSelect : colorUnSelect);
    tint(TiltControlsIMG, scheme == 2 ? colorSelect : colorUnSelect);
    // Any scheme other than 1 or 2 falls to the buttons, so exactly one control is highlighted
    // even for an odd stored value.
    tint(ButtonsControlIMG, scheme != 1 && scheme != 2 ? colorSelect : colorUnSelect);
}

void MainMenuManager::SetSteeringControls() {
    store().setInt(StoreKeys::Controls, 1);
    tintControls(1);
}
void MainMenuManager::SettiltControls() {
    store().setInt(StoreKeys::Controls, 2);
    tintControls(2);
}
void MainMenuManager::SetButtonControls() {
    store().setInt(StoreKeys::Controls, 0);
    tintControls(0);
}

// Changes only what is shown and heard; saving the setting is left to the caller. Sources are
// muted by volume and not stopped, so playButtonSound can play without asking whether sound is on.
void MainMenuManager::applySound(bool on) {
    CheckSound = on;
    setActive(ImgSoundOn, on);
    setActive(ImgSoundOff, !on);
    setVolume(BackGroundMusic, on ? kMusicVolume : 0.0f);
    setVolume(ButtonClickSound, on ? 1.0f : 0.0f);
    setVolume(ButtonBackSound, on ? 1.0f : 0.0f);
}

void MainMenuManager::ControlSound() {
    // The stored value decides, not what the menu shows: a value other than 0 or 1 (an edited
    // store) counts as on and is turned off, as every sound toggle of the game does.
    const bool on = store().getInt(StoreKeys::SoundControl) == 0;
    // A stored 0 becomes 1, while 1 or a stray 5 becomes 0, so one tap brings any value back to
    // the two that SetValues understands.
    store().setInt(StoreKeys::SoundControl, on ? 1 : 0);
    applySound(on);
}

// --- quit, panels, sounds, back buttons ----------------------------------------------------

void MainMenuManager::ShowPopExit() {
    if (!ExitPanel) return;
    ExitPanel->setActive(true);
    if (auto* anim = ExitPanel->getComponent<AnimationPopup>()) anim->Reset();
    // Recorded before the panels are hidden below; read afterwards, both would be false and
    // ExitNoClick would bring nothing back.
    exitHidMainPanel_ = isActive(MainMenuPanel);
    exitHidUpperPanel_ = isActive(upperPanel);
    setActive(MainMenuPanel, false);
    setActive(upperPanel, false);
}

void MainMenuManager::ExitYesClick() {
    engine::Device::current().quit();
}

void MainMenuManager::ExitNoClick() {
    if (ExitPanel) {
        // A popup with content is closed through its animation component; otherwise the panel is
        // switched off directly.
        if (auto* anim = ExitPanel->getComponent<AnimationPopup>(); anim && anim->content)
            anim->HintAnimated();
        else
            ExitPanel->setActive(false);
    }
    // Bring back what the question hid, and only that: Back can be pressed in the garage or on
    // a level list too, where the main panel was not up.
    if (exitHidMainPanel_) setActive(MainMenuPanel, true);
    if (exitHidUpperPanel_) setActive(upperPanel, true);
    // Cleared once used, so a repeated "no" cannot open the home panel over another screen.
    exitHidMainPanel_ = exitHidUpperPanel_ = false;
}

void MainMenuManager::ActivatePanel(engine::GameObject* panel) {
    if (panel) panel->setActive(true);
}

void MainMenuManager::DeactivatePanel(engine::GameObject* panel) {
    if (panel) panel->setActive(false);
}

void MainMenuManager::playButtonSound() {
    if (ButtonClickSound) ButtonClickSound->play();
}

void MainMenuManager::playButtonBackSound() {
    if (ButtonBackSound) ButtonBackSound->play();
}

void MainMenuManager::BackSceneStart() {
    playButtonBackSound();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAdsGameOver();
}

void MainMenuManager::BackSceneMenu() {
    BackSceneStart();
    if (CameraScript) CameraScript->EnableTouch = true;
}

void MainMenuManager::CheckLogin7Day() {
    // This may open the login card, so start() has to call it before queueStartCards.
    UILogin7Day::CheckLogin7Day(uiLogin7Day.get(), button7Day.get());
}

void MainMenuManager::ShowPopLogin7D() {
    UILogin7Day::ShowPopLogin7D(uiLogin7Day.get());
}
