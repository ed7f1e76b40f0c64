/*
 * Runs what the play modes share around a level: scene start, the clock, the Back key, pausing,
 * time-up, failure, rewards and the sound and control settings. usePlayScene() has to come first,
 * because most methods skip a null pointer, so a piece not yet handed over is silently left out.
 * Pausing and time-up freeze play through the global time scale and hide the driving controls;
 * resuming or extra time undoes both. The settings store carries the level number, progress, coins
 * and settings from one scene load to the next.
 */
#include "modes/common/PlaySession.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "core/TypeTextGirl.h"
#include "menu/hud/UIGamePlay.h"
#include "modes/common/MissionComplete.h"
#include "modes/common/PlayScene.h"
#include "modes/common/ResultPanelsBuilder.h"
#include "modes/common/TimeFinished.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/KeyboardNavigation.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/CarEffects.h"
#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/FollowCamera.h"
#include "services/ads/AdsManager.h"

namespace {
void show(engine::GameObject* g, bool on) {
    if (g) g->setActive(on);
}
void setVolume(engine::AudioSource* s, float v) {
    if (s) s->volume = v;
}
// Exactly 1024 MB does not count as roomy; the device must report more.
bool roomy() {
    return engine::Device::current().systemMemoryMb() > 1024;
}
}  // namespace

engine::SettingsStore& PlaySession::store() {
    return engine::SettingsStore::global();
}

// Looked up at each call and possibly null, so callers test it before use.
UIGamePlay* PlaySession::hud() {
    return UIGamePlay::instance();
}

// The operation names are plain strings, so renaming a method here does not rename its operation.
// The lambdas hold a bare `this` and must not be called once the session is gone.
PlaySession::PlaySession(Rules rules) : rules_(rules) {
    operation("PauseButton", [this](engine::GameObject* p) { PauseButton(p); });
    operation("ResumeButton", [this](engine::GameObject* p) { ResumeButton(p); });
    operation("RestartLevel", [this] { RestartLevel(); });
    operation("NextLevel", [this] { NextLevel(); });
    operation("LoadScene", [this](const std::string& n) { LoadScene(n); });
    operation("modeSelectionClick", [this] { modeSelectionClick(); });
    operation("ExtraTimeBTN", [this] { ExtraTimeBTN(); });
    operation("ExtraTimeSuccess", [this] { ExtraTimeSuccess(); });
    operation("CollectReward", [this] { CollectReward(); });
    operation("WatchAdsX2Reward", [this] { WatchAdsX2Reward(); });
    operation("WatchAdsX2RewardSuccess", [this] { WatchAdsX2RewardSuccess(); });
    operation("SetButtonControls", [this] { SetButtonControls(); });
    operation("SetSteeringControls", [this] { SetSteeringControls(); });
    operation("SettiltControls", [this] { SettiltControls(); });
    operation("ControlSound", [this] { ControlSound(); });
    operation("camAngleChange", [this] { camAngleChange(); });
    operation("ActivatePanel", [this](engine::GameObject* p) { ActivatePanel(p); });
    operation("DeactivatePanel", [this](engine::GameObject* p) { DeactivatePanel(p); });
    operation("playButtonSound", [this] { playButtonSound(); });
    operation("playButtonBackSound", [this] { playButtonBackSound(); });
    operation("TimeFinished", [this] { TimeFinished(); });
    operation("LevelFail", [this] { LevelFail(); });
}

PlaySession::~PlaySession() = default;

// The constructor does not call this or playerFields(), so these fields are registered only where
// a caller asks for them. They are bound by address: later changes to the members are seen through
// them.
void PlaySession::levelFields() {
    field("currentLevel", &currentLevel);
    field("timer", &timer);
    field("minutes", &minutes);
    field("seconds", &seconds);
    field("useTimer", &useTimer);
}

void PlaySession::playerFields() {
    field("points", &points);
    field("useSteeringWheel", &useSteeringWheel);
    field("camAngle", &camAngle);
}

void PlaySession::useResultPanels(const results::ResultPanels& p) {
    MissionCompletePanel = p.MissionCompletePanel;
    MissionFailPanel = p.MissionFailPanel;
    timeFinishedPanel = p.timeFinishedPanel;
    TotalPoints = p.TotalPoints;
    currentPoints = p.currentPoints;
    txtPointsX3 = p.txtPointsX3;
    buttonBot1 = p.buttonBot1;
    buttonBot2 = p.buttonBot2;
    NextBTN = p.NextBTN;
    LevelFailInfo = p.LevelFailInfo;
}

// Copies pointers only and replaces whatever the session held before. The pieces of PlayScene not
// listed here, such as `hud`, `timeBox` and `drivingControls`, are left for the mode to take
// itself.
void PlaySession::usePlayScene(const PlayScene& p) {
    cameraObject = p.cameraObject;
    mainCamera = p.camera;
    cameraScript = p.followCamera;
    Skyboxes = p.skies;
    BackGroundMusic = p.BackGroundMusic;
    ButtonClickSound = p.ButtonClickSound;
    ButtonBackSound = p.ButtonBackSound;
    SoundBG1 = p.SoundBG1;
    SoundBG2 = p.SoundBG2;
    TimeShow = p.TimeShow;
    pausePanel = p.pausePanel;
    ButtonsControlIMG = p.ButtonsControlIMG;
    SteeringControlsIMG = p.SteeringControlsIMG;
    TiltControlsIMG = p.TiltControlsIMG;
    ImgSoundOn = p.ImgSoundOn;
    ImgSoundOff = p.ImgSoundOff;
    useResultPanels(p.results);
    loadingScreen = p.loadingScreen;
}

// ---------------------------------------------------------------------------------------------
// Scene start
// ---------------------------------------------------------------------------------------------

void PlaySession::resetPlay() {
    // Time scale and listener volume are global, and RestartLevel() leaves them as they are. After
    // a restart from the pause panel both would still be 0, and the new level would start frozen
    // and silent.
    engine::Time::setTimeScale(1);
    engine::AudioListener::setVolume(1);
}

// Skies 0 and 1 are owned from the start; the others count once their stored flag is not 0. With
// five skies and only number 3 unlocked, the draw is among 0, 1 and 3.
int PlaySession::pickSky(int skyCount) {
    std::vector<int> owned{0, 1};
    for (int i = 2; i < skyCount; ++i)
        if (store().getInt(std::string(GameManager::Skybox) + std::to_string(i), 0) != 0)
            owned.push_back(i);
    return owned[static_cast<size_t>(engine::Random::range(0, static_cast<int>(owned.size())))];
}

void PlaySession::showRandomSky() {
    showSky(pickSky(static_cast<int>(Skyboxes.size())));
}

void PlaySession::showSky(int index) {
    currentSkybox = index;
    // pickSky() can return 1 even when the scene has fewer than two skies. An index past the end
    // is still remembered in currentSkybox, but the sky in force stays.
    if (currentSkybox < static_cast<int>(Skyboxes.size()))
        engine::RenderSettings::skybox = Skyboxes[static_cast<size_t>(currentSkybox)];
}

// The angle comes from the running time and is not added up frame by frame, so the frame rate does
// not change the speed.
void PlaySession::rotateSky() {
    if (Rotateskybox && engine::RenderSettings::skybox)
        engine::RenderSettings::skybox->setFloat(
            "_Rotation", static_cast<float>(engine::Time::time()) * skyboxRotationSpeed);
}

void PlaySession::applyQuality() {
    const bool big = roomy();
    engine::RenderSettings::setQualityLevel(big ? rules_.qualityWhenRoomy : 2);
    // A far clip of 0 or less in the rules means the camera keeps its own value.
    const float farClip = big ? rules_.farClipWhenRoomy : rules_.farClipWhenTight;
    if (mainCamera && farClip > 0) mainCamera->farClipPlane = farClip;
}

// Draws one of the two tracks at each call; the clip has to be in place before play().
void PlaySession::startMusic() {
    if (!BackGroundMusic) return;
    BackGroundMusic->clip = engine::Random::range(0, 2) == 0 ? SoundBG1 : SoundBG2;
    BackGroundMusic->loop = true;
    BackGroundMusic->play();
}

void PlaySession::uncoverPlay() {
    show(MissionFailPanel, false);
    show(loadingScreen, false);
}

// `records` includes the unused slot 0, so the valid levels are 1 to records - 1: with 11 records,
// 10 passes and 11 falls back to level 1. `present` is asked only about numbers inside that range.
int PlaySession::checkedLevel(int stored, int records,
                              const std::function<bool(int)>& present) const {
    if (stored >= 1 && stored < records && present(stored)) return stored;
    engine::logWarn(rules_.logTag, "stored CurrentLevel {} is not {} (1-{}); {}", stored,
                    rules_.levelNoun, records - 1, rules_.fallback);
    return 1;
}

// Cars count from 0, unlike levels, so car 0 is valid and also the fallback.
int PlaySession::checkedCar(int cars) const {
    int car = store().getInt("SelectedVehicle", 0);
    if (car >= 0 && car < cars) return car;
    engine::logWarn(rules_.logTag, "stored SelectedVehicle {} is not a car (0-{}); driving car 0",
                    car, cars - 1);
    return 0;
}

// Fills the box without a clock tick, so no time is used up and the colour is not touched.
void PlaySession::showLevelTime() {
    if (TimeShow) TimeShow->text = MatchClock::text(timer);
}

// ---------------------------------------------------------------------------------------------
// Frames: the clock, the Back key
// ---------------------------------------------------------------------------------------------

MatchClock::Tick PlaySession::countDown() {
    // The time left is the session's: buttons, tests and extra time change it between frames.
    clock_.timer = timer;
    // The result is copied back before TimeFinished() runs, so that everything called from there
    // sees the new time.
    MatchClock::Tick t = clock_.advance(engine::Time::deltaTime());
    timer = clock_.timer;
    minutes = clock_.minutes;
    seconds = clock_.seconds;
    MatchClock::show(TimeShow, t);
    // timeUp is true on every tick with no time left, so ticking on after the time-up would run
    // TimeFinished() again; useTimer, cleared there, tells that the clock has stopped. Where
    // timesOut is false the session's timer just goes on below zero.
    if (t.timeUp && rules_.timesOut) TimeFinished();
    return t;
}

void PlaySession::handleBackKey() {
    if (engine::Input::backPressed()) BackKey();
    // The camera key is ignored while play is frozen or finished, so the view cannot change behind
    // a pause or result panel.
    if (engine::Input::actionPressed(engine::Input::Action::Camera) && playing() && !GameFinished &&
        engine::Time::timeScale() > 0)
        camAngleChange();
}

// One press does one thing: it closes the topmost open item, or pauses if nothing is open. Each
// branch returns at once, otherwise a single press could close a popup and also resume the game
// under it.
void PlaySession::BackKey() {
    auto open = [](engine::GameObject* g) { return g && g->activeInHierarchy(); };
    // Later ones draw on top: the mode's notices over the overlay's popups over the pause panel.
    for (engine::GameObject* popup : ownPopups()) {
        if (open(popup)) {
            playButtonBackSound();
            closeOwnPopup(popup);
            return;
        }
    }
    if (UIGamePlay* overlay = hud()) {
        if (open(overlay->popNotiUnlockCar.get())) {
            playButtonBackSound();
            overlay->popNotiUnlockCar->setActive(false);
            return;
        }
        if (open(overlay->popRate.get())) {
            playButtonBackSound();
            overlay->HintPopRate();
            return;
        }
        if (open(overlay->popLiveButton.get())) {
            playButtonBackSound();
            overlay->HintPopupGetLive();
            return;
        }
    }
    // A card opened from the pause panel (the settings) goes back to the panel first.
    if (open(pausePanel)) {
        engine::UiCard* top = engine::UiCard::topModal();
        // The pause panel's own card is left out here. It has to close through ResumeButton()
        // below, which also brings back the time scale, the sound and the controls; pressBack()
        // alone is not relied on for that.
        if (top && &top->gameObject() != pausePanel && engine::UiCard::pressBack()) {
            playButtonBackSound();
            return;
        }
    }
    if (open(pausePanel)) {
        playButtonBackSound();
        ResumeButton(pausePanel);
        return;
    }
    // Any other card (a result panel, a tutorial step) answers as its own back button does.
    if (engine::UiCard::pressBack()) return;
    // Play that is over or already frozen is not paused again. After a time-up, for instance, the
    // time scale is 0 and Back stops here.
    if (GameFinished || engine::Time::timeScale() <= 0) return;
    // The rules can narrow when Back pauses: only while the clock runs, or only once play has
    // begun.
    if (rules_.backPauses == BackPauses::WhileTimed && !useTimer) return;
    if (rules_.backPauses == BackPauses::OncePlaying && !playing()) return;
    playButtonSound();
    PauseButton(pausePanel);
}

// ---------------------------------------------------------------------------------------------
// Pause, scene changes
// ---------------------------------------------------------------------------------------------

void PlaySession::PauseButton(engine::GameObject* panel) {
    if (auto* ads = AdsManager::Instance()) ads->ShowAdsPause();
    engine::AudioListener::setVolume(0);
    show(panel, true);
    if (hud()) hud()->CallGirlIdle(TypeTextGirl::Pause);
    HideObjects();
    if (rules_.pauseAdMarkers) {
        if (store().getInt("pausead", 0) <= 0) {
            store().setInt("PauseAdCallDB", 1);
            store().add("pausead", 1);
        } else {
            store().setInt("pausead", 0);
            store().setInt("PauseAdCallDB", 1);
        }
    }
    engine::Time::setTimeScale(0);
}

// Mirrors PauseButton(). Where resumeWaitsForPlay is set, a resume before play has begun leaves
// the controls hidden.
void PlaySession::ResumeButton(engine::GameObject* panel) {
    engine::Time::setTimeScale(1);
    show(panel, false);
    if (hud()) hud()->HideGirl();
    engine::AudioListener::setVolume(1);
    if (!rules_.resumeWaitsForPlay || playing()) ShowObjects();
    if (rules_.resumeReappliesSettings) {
        // Must follow ShowObjects(), which brings the wheel back from the old choice. If the
        // player went from wheel to buttons while paused, ShowObjects() sets the shared wheel to
        // true and SetControls() then sets it to false from the store.
        SetControls();
        CheckSound();
    }
}

// Reloads the active scene, whatever level it shows; the cover goes up first to hide the change.
void PlaySession::RestartLevel() {
    show(loadingScreen, true);
    engine::SceneManager::loadScene(engine::SceneManager::activeScene()->buildIndex());
}

void PlaySession::NextLevel() {
    // On leaving level 3 the rating popup can take the place of the change. Nothing is stored in
    // that case, and the player stays on the level.
    if (currentLevel == 3 && store().getInt(GameManager::KeyEpRateStar, 0) == 0 &&
        store().getInt(GameManager::RandomStartGame, 0) == 1) {
        if (hud()) hud()->ShowPopRateUs(true);
        return;
    }
    if (holdNextLevel()) return;
    // The level number travels through the store: it must be written before the same scene is
    // loaded again. A mode that holds the change leaves it untouched.
    store().setInt(GameManager::CurrentLevel, currentLevel + 1);
    RestartLevel();
}

void PlaySession::LoadScene(const std::string& name) {
    if (auto* gm = GameManager::instance()) gm->checkShowAdsBackMenu = true;
    show(loadingScreen, true);
    engine::SceneManager::loadScene(name);
}

void PlaySession::modeSelectionClick() {
    store().setInt("modeselection", 1);
    // Scene 1 is chosen by build index, so its place in the build order matters.
    show(loadingScreen, true);
    engine::SceneManager::loadScene(1);
}

void PlaySession::ActivatePanel(engine::GameObject* panel) {
    show(panel, true);
}
void PlaySession::DeactivatePanel(engine::GameObject* panel) {
    show(panel, false);
}
void PlaySession::playButtonSound() {
    if (ButtonClickSound) ButtonClickSound->play();
}
void PlaySession::playButtonBackSound() {
    if (ButtonBackSound) ButtonBackSound->play();
}

// Switches off only the shared wheel setting. The session's own useSteeringWheel keeps the
// player's choice, from which ShowObjects() restores it.
void PlaySession::HideObjects() {
    for (auto* g : OptionalItems) show(g, false);
    showOwnControls(false);
    engine::CarSettings::shared().useSteeringWheel = false;
}

void PlaySession::ShowObjects() {
    showOwnControls(true);
    for (auto* g : OptionalItems) show(g, true);
    if (useSteeringWheel) engine::CarSettings::shared().useSteeringWheel = true;
}

// ---------------------------------------------------------------------------------------------
// Time-up, failure, rewards
// ---------------------------------------------------------------------------------------------

void PlaySession::setPlayerKinematic(bool on) {
    engine::GameObject* car = playerCar();
    if (!car) return;
    if (auto* rb = car->getComponent<engine::Rigidbody>()) rb->setKinematic(on);
}

// The same freeze as a time-up, but without a panel or a girl's message.
void PlaySession::freezeForLives() {
    useTimer = false;
    HideObjects();
    setPlayerKinematic(true);
    engine::Time::setTimeScale(0);
}

// The body is released before the respawn. The time scale is not changed here.
void PlaySession::playOnWithLives() {
    ShowObjects();
    useTimer = true;
    setPlayerKinematic(false);
    respawnPlayer();
}

// Without a HUD there is no life to check, and the car is left where it is.
void PlaySession::resetCarForALife() {
    if (hud() && hud()->CheckLife())
        respawnPlayer();
    else if (hud())
        hud()->ShowPopupLiveButton();
}

// The panel is activated before its countdown starts, and time is frozen last. The order of the
// two lookups matters on a panel with both components: only the TimeFinished would start.
void PlaySession::TimeFinished() {
    if (hud()) hud()->CallGirlIdle(TypeTextGirl::TimeOut);
    if (timeFinishedPanel) {
        timeFinishedPanel->setActive(true);
        // The panel counts down with a TimeFinished, or a MissionComplete where the extra time
        // comes without a video.
        if (auto* tf = timeFinishedPanel->getComponent<::TimeFinished>())
            tf->CallStart();
        else if (auto* mc = timeFinishedPanel->getComponent<MissionComplete>())
            mc->CallStart();
    }
    useTimer = false;
    HideObjects();
    setPlayerKinematic(true);
    engine::Time::setTimeScale(0);
}

// With extraTimeForVideo off the time is given at once; otherwise it waits for the rewarded ad,
// and without an ads manager nothing happens.
void PlaySession::ExtraTimeBTN() {
    if (!rules_.extraTimeForVideo) {
        ExtraTimeSuccess();
        return;
    }
    // The ad may finish after this scene has been left, so the callback holds a Ref and tests it;
    // a bare `this` could dangle.
    engine::Ref<PlaySession> self(this);
    if (auto* ads = AdsManager::Instance())
        ads->ShowRewardedAd([self] {
            if (self) self->ExtraTimeSuccess();
        });
}

void PlaySession::ExtraTimeSuccess() {
    engine::Time::setTimeScale(1);
    ShowObjects();
    useTimer = true;
    // Added to what is left, which is slightly below zero after a time-up: -0.02 becomes 59.98,
    // shown as "00:59" and not "01:00".
    timer += 60;
    setPlayerKinematic(false);
    show(timeFinishedPanel, false);
    if (hud()) hud()->HideGirl();
}

// Time runs again here, since a failure can follow a frozen time-up. Trial play and levels below
// failMarkerFromLevel leave no ad marker.
void PlaySession::LevelFail() {
    engine::Time::setTimeScale(1);
    if (hud()) hud()->CallGirl(TypeTextGirl::Lose);
    if (!Trial && currentLevel >= rules_.failMarkerFromLevel)
        store().setInt("LvlFailedAdCallDB", 1);
    if (auto* ads = AdsManager::Instance()) ads->ShowAdsGameOver();
}

// Stops the clock but not the time scale, so the world goes on moving behind the panel.
void PlaySession::openLevelComplete() {
    if (MissionCompletePanel) {
        MissionCompletePanel->setActive(true);
        if (auto* mc = MissionCompletePanel->getComponent<MissionComplete>()) mc->CallStart();
    }
    if (hud()) hud()->CallGirl(TypeTextGirl::Win);
    if (auto* gm = GameManager::instance()) gm->IncreaseCountWinGame();
    useTimer = false;
}

// `records` counts the unused slot 0 as in checkedLevel(). With 11 records, finishing level 10
// hides the next button and unlocks nothing; finishing level 4 raises a stored 4 to 5, while
// replaying level 2 leaves a stored 5 alone.
void PlaySession::recordProgress(std::string_view highKey, int records) {
    store().setInt("LvlCompleteAdCallDB", 1);
    if (currentLevel + 1 >= records) show(NextBTN, false);
    if (currentLevel < records - 1 && store().getInt(highKey, 0) < currentLevel + 1)
        store().setInt(highKey, currentLevel + 1);
}

void PlaySession::payReward(int multiple, int effect) {
    // Widened before multiplying, so the stored sum is worked out in 64 bits. 250 points add 250
    // when collected and 750 after the video.
    store().add(GameManager::TotalPoint, std::int64_t{points} * multiple);
    if (hud()) hud()->EffectCoinReward(effect, points * multiple);
    // The swap of the two buttons marks the reward as paid.
    show(buttonBot1, false);
    show(buttonBot2, true);
}

void PlaySession::CollectReward() {
    payReward(1, 0);
}

// No coins are paid here: the payment waits for the ad's callback, guarded by a Ref as in
// ExtraTimeBTN().
void PlaySession::WatchAdsX2Reward() {
    engine::Ref<PlaySession> self(this);
    if (auto* ads = AdsManager::Instance())
        ads->ShowRewardedAd([self] {
            if (self) self->WatchAdsX2RewardSuccess();
        });
}

// Pays three times the points, although the name says X2.
void PlaySession::WatchAdsX2RewardSuccess() {
    payReward(3, 1);
    // The level-complete panel's own countdown: after a time-up the scene's first
    // MissionComplete may be the time-up panel's, and ending that one would leave this frame up.
    MissionComplete* mc =
        MissionCompletePanel ? MissionCompletePanel->getComponent<MissionComplete>() : nullptr;
    if (!mc) mc = MissionComplete::instance();
    if (mc) mc->EndCountDown();
}

// ---------------------------------------------------------------------------------------------
// The pause panel's settings
// ---------------------------------------------------------------------------------------------

void PlaySession::SetControls() {
    int c = store().getInt("Controls", 0);
    auto& s = engine::CarSettings::shared();
    s.useSteeringWheel = c == 1;
    s.useTilt = c == 2;
    useSteeringWheel = c == 1;
}

void PlaySession::setVolumes(float music, float clicks) {
    setVolume(BackGroundMusic, music);
    setVolume(ButtonClickSound, clicks);
    setVolume(ButtonBackSound, clicks);
}

// Sound is on at 1 and off at 0; any other stored value changes nothing. Sources are muted, not
// turned down, so their own volumes are kept.
void PlaySession::muteEffects() {
    int s = store().getInt("SoundControl", 0);
    if (s != 0 && s != 1) return;
    engine::CarEffects::setSoundOn(s == 1);
    for (engine::AudioSource* fx : effectSounds())
        if (fx) fx->mute = s == 0;
    // The scene's coin player sounds for every pickup and reward coin, in every mode.
    if (SoundManager* coins = SoundManager::instance(); coins && coins->sourceCoin)
        coins->sourceCoin->mute = s == 0;
}

// Applies the stored setting with the rules' music volume and leaves the panel's icons alone;
// SetValues() sets the icons too and plays the music at 0.8.
void PlaySession::CheckSound() {
    int s = store().getInt("SoundControl", 0);
    if (s == 1) setVolumes(rules_.checkedMusicVolume, 1);
    if (s == 0) setVolumes(0, 0);
    muteEffects();
}

void PlaySession::SetValues() {
    tintControls(store().getInt("Controls", 0));
    int s = store().getInt("SoundControl", 0);
    if (s == 1) {
        show(ImgSoundOn, true);
        show(ImgSoundOff, false);
        setVolumes(0.8f, 1);
    } else if (s == 0) {
        show(ImgSoundOn, false);
        show(ImgSoundOff, true);
        setVolumes(0, 0);
    }
    muteEffects();
}

void PlaySession::ControlSound() {
    int old = store().getInt("SoundControl", 0);
    show(ImgSoundOn, old == 0);
    show(ImgSoundOff, old != 0);
    // Has to be stored before muteEffects(), which reads the setting again and would otherwise
    // apply the old one. Any value other than 0 counts as on and is switched to 0.
    store().setInt("SoundControl", old == 0 ? 1 : 0);
    setVolumes(old == 0 ? 0.8f : 0.0f, old == 0 ? 1.0f : 0.0f);
    muteEffects();
}

// Exactly one scheme shows as selected; an unknown number lights the buttons, in line with
// SetControls().
void PlaySession::tintControls(int scheme) {
    if (ButtonsControlIMG)
        ButtonsControlIMG->color = scheme != 1 && scheme != 2 ? colorSelect : colorUnSelect;
    if (SteeringControlsIMG) SteeringControlsIMG->color = scheme == 1 ? colorSelect : colorUnSelect;
    if (TiltControlsIMG) TiltControlsIMG->color = scheme == 2 ? colorSelect : colorUnSelect;
}

// This and the two methods below only store the choice and recolour the panel; the car settings
// follow at the next SetControls().
void PlaySession::SetButtonControls() {
    store().setInt("Controls", 0);
    tintControls(0);
}
void PlaySession::SetSteeringControls() {
    store().setInt("Controls", 1);
    tintControls(1);
}
void PlaySession::SettiltControls() {
    store().setInt("Controls", 2);
    tintControls(2);
}

// camAngle true stands for the near view: from there the camera goes back to distance 8 and height
// 4, otherwise in to 2.16 and 1.8. The flag flips even when there is no camera script.
void PlaySession::camAngleChange() {
    bool was = camAngle;
    camAngle = !camAngle;
    if (!cameraScript) return;
    if (was) {
        cameraScript->setDistance(8);
        cameraScript->setHeight(4);
    } else {
        cameraScript->setDistance(2.16f);
        cameraScript->setHeight(1.8f);
    }
}
