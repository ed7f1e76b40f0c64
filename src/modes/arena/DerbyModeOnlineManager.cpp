/*
 * Runs one arena match from set-up to reward. start() prepares the scene, passes the internet
 * gate, spawns the player and leaves a routine to add the opponents one by one; update() then
 * feeds frame time to the match clock. Wrecks come in through RemoveCar() and MissionFail(), which
 * update the ranking board and the profile cards. Both ways a match can end lead to
 * ShowLevelComplete(), whose body runs once, and the reward is stored afterwards by
 * CollectReward() or the rewarded ad. Card ids tie the parts together: 0 is the player, and
 * opponent i has id i + 1.
 */
#include "modes/arena/DerbyModeOnlineManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/GameManager.h"
#include "core/TypeTextGirl.h"
#include "menu/ProfileCar.h"
#include "menu/UIGamePlay.h"
#include "modes/arena/OpponentNameTag.h"
#include "modes/common/FollowTarget.h"
#include "modes/derby/LevelDataDerbyModeScript.h"
#include "modes/common/MissionComplete.h"
#include "modes/common/ResultPanelsBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "services/ads/AdsManager.h"

namespace {

engine::SettingsStore& store() {
    return engine::SettingsStore::global();
}
// Callers test the result before use, so the match logic also runs in a scene that has no HUD.
UIGamePlay* hud() {
    return UIGamePlay::instance();
}

// Height and gap add up to the row step in layoutBoard(): 62 + 8 = 70 units, so the third card
// (index 2) sits at y = -140.
constexpr float kCardHeight = 62.0f;
constexpr float kCardGap = 8.0f;

// Takes away control input and locks movement along z, so a car placed early does not drive off
// while the others are still being spawned. Either component may be absent, but the car pointer
// itself must not be null.
void freeze(engine::GameObject* car) {
    if (auto* cc = car->getComponent<engine::CarController>()) cc->setControlInput(false);
    if (auto* rb = car->getComponent<engine::Rigidbody>())
        rb->setConstraints(engine::kFreezePositionZ);
}

}  // namespace

DerbyModeOnlineManager::DerbyModeOnlineManager() {
    operation("RemoveCar", [this](int idCar) {
        // For scripts and tools: report opponent `idCar` wrecked, as its car would.
        engine::GameObject* car = nullptr;
        std::string name;
        for (engine::GameObject* g : AICar) {
            // Object names count from 0 and ids from 1, so id 3 looks for "opponent Car2". A car
            // already taken out of AICar is not found and stays null, which RemoveCar() accepts.
            if (g && g->name() == "opponent Car" + std::to_string(idCar - 1)) car = g;
        }
        // Id 0 is left out because card 0 belongs to the player. An id without a card leaves the
        // name empty.
        if (idCar >= 1 && idCar < static_cast<int>(listProfileCarGamePlay.size()))
            if (auto* card = listProfileCarGamePlay[idCar]->getComponent<ProfileCar>())
                name = card->nameCar;
        RemoveCar(car, idCar, name);
    });
    operation("MissionFail", [this] { MissionFail(); });
    operation("LevelFinished", [this] { LevelFinished(); });
    operation("ShowLevelComplete", [this] { ShowLevelComplete(); });
    operation("SetUpEffectWarning", [this](int on) { SetUpEffectWarning(on != 0); });
    operation("CollectReward", [this] { CollectReward(); });
    operation("WatchAdsX2Reward", [this] { WatchAdsX2Reward(); });
    operation("LoadScene", [this](const std::string& name) { LoadScene(name); });
    operation("RestartLevel", [this] { RestartLevel(); });
    operation("DeactivatePanel", [](engine::GameObject* p) {
        if (p) p->setActive(false);
    });
    operation("ActivatePanel", [](engine::GameObject* p) {
        if (p) p->setActive(true);
    });
    field("maxAICar", &maxAICar);
    field("currentLevel", &currentLevel);
    field("timer", &timer);
    field("startGame", &startGame);
    field("GameFinished", &GameFinished);
    field("numberRocket", &numberRocket);
    field("points", &points);
    // These values belong to board_ and clock_, so a function fetches them instead of a pointer to
    // a member of this class.
    field("rankPlayer", [this] { return engine::Value(board_.rankPlayer); });
    field("countCarDestroy", [this] { return engine::Value(board_.countCarDestroy); });
    field("theMatchIsOver", [this] { return engine::Value(board_.theMatchIsOver); });
    field("checkPlayWarning", [this] { return engine::Value(clock_.checkPlayWarning); });
    field("carsLeft", [this] { return engine::Value(static_cast<int>(AICar.size())); });
    field("offline", &offline_);
    field("carPicture", &carPicture_);
}

DerbyModeOnlineManager::~DerbyModeOnlineManager() = default;

DerbyModeOnlineManager* DerbyModeOnlineManager::instance() {
    return engine::Instance<DerbyModeOnlineManager>::get();
}

void DerbyModeOnlineManager::awake() {
    // Fills the slot that instance() reads, so this has to run before other objects look the
    // manager up.
    engine::Instance<DerbyModeOnlineManager>::offer(this);
}

// Takes over the pointers of a ready-built set of result panels. Call it before start(), which
// hides MissionFailPanel; a panel handed over later would keep whatever state it had. The methods
// that use these pointers test each for null.
void DerbyModeOnlineManager::useResultPanels(const results::ResultPanels& p) {
    MissionCompletePanel = p.MissionCompletePanel;
    MissionFailPanel = p.MissionFailPanel;
    TotalPoints = p.TotalPoints;
    currentPoints = p.currentPoints;
    txtPointsX3 = p.txtPointsX3;
    buttonBot1 = p.buttonBot1;
    buttonBot2 = p.buttonBot2;
    NextBTN = p.NextBTN;
}

// The order matters: setEnviornment() supplies the spawn point for the player's car and the timer
// for the clock, and the player's card must be added before the routine adds opponents, because
// the first card gets id 0. An offline device leaves at the gate, before any car, card or clock
// exists.
void DerbyModeOnlineManager::start() {
    // 1.
    engine::Time::setTimeScale(1);
    engine::AudioListener::setVolume(1);
    engine::Physics::ignoreLayerCollision(8, 10, false);
    // 2.
    if (BackGroundMusic) {
        BackGroundMusic->clip = engine::Random::range(0, 2) == 0 ? SoundBG1 : SoundBG2;
        BackGroundMusic->loop = true;
        BackGroundMusic->play();
    }
    // 3. The arena always has the third sky.
    if (currentSkybox < static_cast<int>(Skyboxes.size()))
        engine::RenderSettings::skybox = Skyboxes[static_cast<size_t>(currentSkybox)];
    // 5.
    setEnviornment();
    // 6, 7. Nothing is spawned while offline; the popup's button leaves for the menu.
    if (loading1) loading1->setActive(true);
    // The ads manager's answer is preferred when there is one; a scene opened without it asks the
    // device directly.
    auto* ads = AdsManager::Instance();
    const bool online = ads ? ads->GetInternet() : engine::Device::current().internetReachable();
    if (!online) {
        offline_ = true;
        if (loading1) loading1->setActive(false);
        if (popInternet) popInternet->setActive(true);
        engine::logInfo("arena", "offline: the arena is not set up");
        return;
    }
    // 8.
    LoadImageCarPlayer();
    // 9.
    SpawnPlayerVehicle();
    if (auto* gm = GameManager::instance()) {
        names_ = OpponentNames(gm->listNameAICar);
        addProfileCard("You", gm->GetYouSprite());
    } else {
        // A scene opened on its own (tools, tests): the packaged names and the default flag.
        std::ifstream in(GameManager::defaultNameCarFile());
        // A file that cannot be opened gives an empty text here, not an error.
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        names_ = OpponentNames(GameManager::SplitNames(text));
        addProfileCard("You", GameManager::FlagSprite("us"));
    }
    // 10.
    startRoutine("SpawnOpponentVehicle", SpawnOpponentVehicle());
    // 11.
    ChangeRankPlayerLast();
    // 12.
    refreshCarsLeft();
    if (ChancesLeftText) ChancesLeftText->text = std::to_string(TotalChancesleft);
    HideObjects();
    if (MissionFailPanel) MissionFailPanel->setActive(false);
    // Built last because timer only holds the record's LevelTimer once setEnviornment() has run.
    clock_ = OnlineMatchClock(timer, GameManager::TimeWarning);
}

// Switches on the arena's level record and copies its settings into this object. Without that
// record it logs an error and returns, leaving spawnPoint, timer and respawingtime as they were;
// the player then starts from the default position in SpawnPlayerVehicle().
void DerbyModeOnlineManager::setEnviornment() {
    // Overrides any value set in the scene, since the spawning routine and the reward also use
    // currentLevel.
    currentLevel = 5;
    if (currentLevel >= static_cast<int>(LevlesScript.size()) || !LevlesScript[currentLevel]) {
        engine::logError("arena", "the scene has no level record {} for the arena", currentLevel);
        return;
    }
    LevelDataDerbyModeScript* rec = LevlesScript[static_cast<size_t>(currentLevel)];
    rec->gameObject().setActive(true);
    // Entry 0 is the player's place; the opponents take the entries from 1 on.
    spawnPoint = rec->spawnPoint.empty() ? nullptr : rec->spawnPoint[0];
    timer = rec->LevelTimer;
    respawingtime = rec->respawningTime;
}

// Picks the picture of the stored car and falls back to Car_0 when that PNG does not exist, which
// also covers a stored number outside the range. The name is kept in carPicture_ even when there
// is no image widget to show it.
void DerbyModeOnlineManager::LoadImageCarPlayer() {
    const int car = store().getInt("SelectedVehicle", 0);
    std::string sprite = "ImageCar/Car_" + std::to_string(car);
    // With an error code the exists() call reports a failed lookup as "not there" instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::exists(GameManager::dataDir() + "/" + sprite + ".png", ec))
        sprite = "ImageCar/Car_0";
    carPicture_ = sprite;
    if (imageCarPlayer) imageCarPlayer->sprite = sprite;
}

// Creates the chosen car at the record's first spawn point and aims the camera at it. With no
// vehicles, or when the template yields nothing, it returns early and Player stays null.
void DerbyModeOnlineManager::SpawnPlayerVehicle() {
    if (PlayerVehicles.empty()) return;
    int car = store().getInt("SelectedVehicle", 0);
    // The stored number comes from an earlier session and may not fit this list, so it is checked
    // before it is used as an index.
    if (car < 0 || car >= static_cast<int>(PlayerVehicles.size())) {
        engine::logWarn("arena", "stored SelectedVehicle {} is not a car (0-{}); driving car 0",
                        car, PlayerVehicles.size() - 1);
        car = 0;
    }
    glm::vec3 pos = spawnPoint ? spawnPoint->position() : glm::vec3(0, 1, 0);
    glm::quat rot = spawnPoint ? spawnPoint->rotation() : glm::quat(1, 0, 0, 0);
    Player = PlayerVehicles[static_cast<size_t>(car)].instantiate(pos, rot);
    if (!Player) return;
    Player->setName("Player");
    Player->setTag("Player");
    if (cameraScript) cameraScript->setTarget(Player);
    freeze(Player);
}

// Adds one row to the board and its card on screen. The board hands out the id and the card goes
// to the end of listProfileCarGamePlay; the rest of the class uses the id as an index into that
// list, so the two must grow together and in the same order.
void DerbyModeOnlineManager::addProfileCard(const std::string& name, const std::string& sprite) {
    const int id = board_.addCard();
    engine::GameObject* card = profileCarTemplate.instantiate(glm::vec3(0), glm::quat(1, 0, 0, 0),
                                                              profileCarParentGamePlay);
    if (!card) return;
    card->setName("ProfileCar" + std::to_string(id));
    if (auto* p = card->getComponent<ProfileCar>()) {
        p->idCar = id;
        p->CallStart(name, sprite);
    }
    listProfileCarGamePlay.push_back(card);
    // The new row changes the order on the board, so the cards are placed again at once.
    layoutBoard();
}

// Walks the board's order, where each entry is a card id and its position is the row. Sibling
// index and y offset both follow the row: with the order 2, 0, 1, card 2 goes to y = 0, card 0 to
// -70 and card 1 to -140.
void DerbyModeOnlineManager::layoutBoard() {
    const auto& order = board_.order();
    for (size_t i = 0; i < order.size(); ++i) {
        const size_t id = static_cast<size_t>(order[i]);
        // Skips an id the board already knows but whose card is not in the list.
        if (id >= listProfileCarGamePlay.size()) continue;
        engine::GameObject* card = listProfileCarGamePlay[id];
        card->setSiblingIndex(static_cast<int>(i));
        if (auto* rt = card->getComponent<engine::RectTransform>())
            rt->at({0, -static_cast<float>(i) * (kCardHeight + kCardGap)});
    }
}

// Adds the opponents one at a time, waiting 1.5 s after each, then lifts the loading overlay. An
// opponent with no template or spawn point gets no car but still gets a name and a card, so the
// card ids stay equal to i + 1.
engine::Routine DerbyModeOnlineManager::SpawnOpponentVehicle() {
    // Sized up front so that panel i can be stored by index even if an earlier opponent has no
    // panel.
    positionpanel.assign(static_cast<size_t>(maxAICar), nullptr);
    co_await engine::wait(1.0);
    LevelDataDerbyModeScript* rec = currentLevel < static_cast<int>(LevlesScript.size())
                                        ? LevlesScript[static_cast<size_t>(currentLevel)]
                                        : nullptr;
    for (int i = 0; i < maxAICar; ++i) {
        engine::GameObject* car = nullptr;
        if (rec && i < static_cast<int>(OpponentPlayers.size()) &&
            i + 1 < static_cast<int>(rec->spawnPoint.size())) {
            // Shifted by one because entry 0 is the player's: opponent 0 starts at entry 1, so
            // five opponents need six spawn points.
            engine::Transform* at = rec->spawnPoint[static_cast<size_t>(i + 1)];
            car =
                OpponentPlayers[static_cast<size_t>(i)].instantiate(at->position(), at->rotation());
        }
        // The callback offers a random name from the game manager, or "Vantor" in a scene that
        // runs without one.
        const std::string name = names_.next([] {
            return GameManager::instance() ? GameManager::instance()->GetRandomName()
                                           : std::string("Vantor");
        });
        if (car) {
            // The "RemoveCar" operation finds cars by this exact name, so both places must change
            // together.
            car->setName("opponent Car" + std::to_string(i));
            car->setTag("opponent");
            AICar.push_back(car);
            if (auto* ai = car->getComponent<engine::AIDriver>()) {
                // rec cannot be null here, since a car is only created when the record exists.
                // Opponents beyond the last route keep the driver's own setting.
                if (i < static_cast<int>(rec->waypoints.size()))
                    ai->setRoute(rec->waypoints[static_cast<size_t>(i)]);
                ai->setChaseTarget(Player);
                ai->setDerby(true);
                ai->setMaxSpeed(static_cast<float>(rec->Aispeed));
                ai->setPassRadius(static_cast<float>(rec->nextwaypoinypassRadius));
            }
            freeze(car);
            engine::GameObject* panel =
                position.valid() ? position.instantiate(car->transform().position(),
                                                        glm::quat(1, 0, 0, 0), positionCanvas)
                                 : nullptr;
            if (panel) {
                panel->setName("PositionPanel " + std::to_string(i));
                if (auto* ft = panel->getComponent<FollowTarget>()) {
                    ft->target = car;
                    ft->lookat = cameraObject;
                }
                positionpanel[static_cast<size_t>(i)] = panel;
            }
            OpponentNameTag* tag = OpponentNameTag::create(nameTagCanvas, car, name, i);
            // The panel is given the tag's text object, so this has to come after both have been
            // created.
            if (tag && panel)
                if (auto* ft = panel->getComponent<FollowTarget>()) ft->nameCar = tag->text;
        }
        const std::string flag = GameManager::GetRandomSprite();
        addProfileCard(name, flag);
        // The count is right from the first opponent on, not only after the first wreck.
        refreshCarsLeft();
        co_await engine::wait(1.5);
    }
    if (loading1) loading1->setActive(false);
}

// Call this after each change to AICar; the text shows the number of opponents still in the list,
// not the number spawned.
void DerbyModeOnlineManager::refreshCarsLeft() {
    if (CarsLeftText) CarsLeftText->text = std::to_string(AICar.size());
}

// Moves the match clock while a match is being played. startGame has to be set from outside before
// time counts, and GameFinished stops it at either end of the match. An offline start also stays
// out, because clock_ was never set up there.
void DerbyModeOnlineManager::update() {
    if (!startGame || !useTimer || GameFinished || offline_) return;
    const OnlineMatchClock::Tick t = clock_.advance(engine::Time::deltaTime());
    timer = clock_.timer;
    if (TimeShow) {
        TimeShow->text = t.text;
        // A tint other than red or green leaves the colour from the previous frame.
        if (t.tint == OnlineMatchClock::Tint::Red) TimeShow->color = {1, 0.2f, 0.15f, 1};
        if (t.tint == OnlineMatchClock::Tint::Green) TimeShow->color = {0.3f, 1, 0.35f, 1};
    }
    // The zone warning comes from the clock: the box built inactive by the arena builder becomes
    // visible and starts to count as a trigger here.
    if (t.startWarning) {
        if (WarningSound) WarningSound->play();
        if (boxWarning) boxWarning->setActive(true);
    }
}

// Shows a line in the middle text and has HideText() clear it after 2 s. Passing red as false
// keeps the text's present colour.
void DerbyModeOnlineManager::showMessage(const std::string& text, bool red) {
    if (!StartRaceText) return;
    StartRaceText->fontSize = 34;
    if (red) StartRaceText->color = {1, 0.15f, 0.1f, 1};
    StartRaceText->text = text;
    startRoutine("HideText", HideText());
}

engine::Routine DerbyModeOnlineManager::HideText() {
    co_await engine::wait(2.0);
    if (StartRaceText) StartRaceText->text = "";
}

// Takes a wrecked opponent out of the match. Repeated reports stop at markDestroyed(), so the
// steps below run once per car. With five opponents the count text falls from 5 to 4 on the first
// wreck, and the fifth wreck empties AICar and finishes the match.
void DerbyModeOnlineManager::RemoveCar(engine::GameObject* car, int idCar,
                                       const std::string& name) {
    // 1. Counted once, whichever wreck paths report it.
    if (!board_.markDestroyed(idCar) || idCar == 0) return;
    // 2.
    if (car) std::erase(AICar, car);
    refreshCarsLeft();
    // 3.
    showMessage(name + " Destroyed", false);
    engine::logInfo("arena", "{} Destroyed (car {})", name, idCar);
    // 4.
    if (AICar.empty()) LevelFinished();
    // 5, 6.
    UpdateProfileCar(idCar);
    // The ranking may be updated after LevelFinished() because that call only schedules the panel;
    // rankPlayer is read when the panel opens 3 s later.
    ChangeRankPlayer();
}

// Marks a wreck on both sides, first in the board's data and then on the card, and places the
// cards again from the new order. An id without a card changes the board alone.
void DerbyModeOnlineManager::UpdateProfileCar(int idCar) {
    board_.UpdateProfileCar(idCar);
    if (idCar >= 0 && idCar < static_cast<int>(listProfileCarGamePlay.size()))
        if (auto* p =
                listProfileCarGamePlay[static_cast<size_t>(idCar)]->getComponent<ProfileCar>())
            p->CallDestroy();
    layoutBoard();
}

void DerbyModeOnlineManager::ChangeRankPlayer() {
    board_.ChangeRankPlayer();
    layoutBoard();
}

// Called from start() after the player's card is added, while the spawning routine is still in its
// first wait.
void DerbyModeOnlineManager::ChangeRankPlayerLast() {
    board_.ChangeRankPlayerLast();
    layoutBoard();
}

// Ends the match on the player's wreck: fixes the rank, marks the player's card, stops the clock
// through GameFinished and schedules the complete panel. An empty board, as after an offline
// start, makes it return at once.
void DerbyModeOnlineManager::MissionFail() {
    // The player's wreck can be reached twice (a crash and a fall-out): it counts once.
    if (board_.listCheckCarDestroy.empty() || board_.listCheckCarDestroy[0]) return;
    board_.markDestroyed(0);
    // The rank counts from the bottom: with five opponents and countCarDestroy at 2 here, it is 5
    // + 1 - 2 = 4.
    board_.rankPlayer = maxAICar + 1 - board_.countCarDestroy;
    UpdateProfileCar(0);
    showMessage("You Destroyed", true);
    GameFinished = true;
    if (MissionFailPanel && MissionFailPanel->activeSelf()) MissionFailPanel->setActive(false);
    HideObjects();
    // LevelFinished() tests the same flag. If the player is wrecked and the last opponent follows
    // 2 s later, the panel still opens once, 3 s after the first event.
    if (!completeScheduled_) {
        completeScheduled_ = true;
        invoke("ShowLevelComplete", 3.0f, [this] { ShowLevelComplete(); });
    }
    // LevelFail
    engine::Time::setTimeScale(1);
    if (hud()) hud()->CallGirl(TypeTextGirl::Lose);
    if (!Trial) store().setInt("LvlFailedAdCallDB", 1);
    if (auto* ads = AdsManager::Instance()) ads->ShowAdsGameOver();
}

// Ends the match when no opponent is left.
void DerbyModeOnlineManager::LevelFinished() {
    GameFinished = true;
    if (MissionFailPanel && MissionFailPanel->activeSelf()) MissionFailPanel->setActive(false);
    HideObjects();
    // After the player's own wreck the panel is already on its way: one panel, one reward.
    if (!completeScheduled_) {
        completeScheduled_ = true;
        invoke("ShowLevelComplete", 3.0f, [this] { ShowLevelComplete(); });
    }
}

// Opens the result panel and works out the reward. completeShown_ is needed besides
// completeScheduled_ because the operation of the same name can call this directly while a
// scheduled call is still waiting.
void DerbyModeOnlineManager::ShowLevelComplete() {
    if (completeShown_) return;
    completeShown_ = true;
    GameFinished = true;
    if (effectWarning) effectWarning->setActive(false);
    if (textRankPlayerComplete) textRankPlayerComplete->text = std::to_string(board_.rankPlayer);
    if (MissionCompletePanel) {
        MissionCompletePanel->setActive(true);
        if (auto* mc = MissionCompletePanel->getComponent<MissionComplete>()) mc->CallStart();
    }
    if (hud()) hud()->CallGirl(TypeTextGirl::Win);
    if (auto* gm = GameManager::instance()) gm->IncreaseCountWinGame();
    useTimer = false;
    // Only computed and shown here; the stored total changes when the player collects. With 200
    // points the panel shows 200 and, for the ad, 600.
    points = MissionComplete::Reward(Mode::DerbyOnline, currentLevel,
                                     hud() ? hud()->pointsGamePlay : 0, false);
    if (TotalPoints) TotalPoints->text = std::to_string(store().getInt("TotalPoints", 0));
    if (currentPoints) currentPoints->text = std::to_string(points);
    if (txtPointsX3) txtPointsX3->text = std::to_string(points * 3);
    if (!Trial) {
        store().setInt("LvlCompleteAdCallDB", 1);
        if (NextBTN) NextBTN->setActive(false);
    }
    if (auto* ads = AdsManager::Instance()) ads->ShowAdsGameOver();
}

void DerbyModeOnlineManager::SetUpEffectWarning(bool active) {
    if (effectWarning) effectWarning->setActive(active);
}

// Adds the plain reward to the stored total, then swaps the two button groups. It relies on
// points, so ShowLevelComplete() has to run first.
void DerbyModeOnlineManager::CollectReward() {
    store().setInt("TotalPoints", store().getInt("TotalPoints", 0) + points);
    if (hud()) hud()->EffectCoinReward(0, points);
    if (buttonBot1) buttonBot1->setActive(false);
    if (buttonBot2) buttonBot2->setActive(true);
}

// Pays three times the points once the ad calls back, the same figure that txtPointsX3 shows.
// Without an ads manager nothing happens and the buttons stay as they are.
void DerbyModeOnlineManager::WatchAdsX2Reward() {
    // The callback can arrive after the scene has been left, so it holds a Ref and tests it
    // instead of using this.
    engine::Ref<DerbyModeOnlineManager> self(this);
    auto* ads = AdsManager::Instance();
    if (!ads) return;
    ads->ShowRewardedAd([self] {
        if (!self) return;
        store().setInt("TotalPoints", store().getInt("TotalPoints", 0) + self->points * 3);
        if (hud()) hud()->EffectCoinReward(1, self->points * 3);
        if (self->buttonBot1) self->buttonBot1->setActive(false);
        if (self->buttonBot2) self->buttonBot2->setActive(true);
        if (auto* mc = MissionComplete::instance()) mc->EndCountDown();
    });
}

void DerbyModeOnlineManager::LoadScene(const std::string& name) {
    // Set before the load so that the flag is already in place when the next scene starts.
    if (auto* gm = GameManager::instance()) gm->checkShowAdsBackMenu = true;
    if (loadingScreen) loadingScreen->setActive(true);
    engine::SceneManager::loadScene(name);
}

void DerbyModeOnlineManager::RestartLevel() {
    if (loadingScreen) loadingScreen->setActive(true);
    if (auto* s = engine::SceneManager::activeScene())
        engine::SceneManager::loadScene(s->buildIndex());
}

// Clears the optional items away at set-up and at both ends of a match; null entries are skipped.
void DerbyModeOnlineManager::HideObjects() {
    for (engine::GameObject* g : OptionalItems)
        if (g) g->setActive(false);
}

// Reverses HideObjects() over the same list.
void DerbyModeOnlineManager::ShowObjects() {
    for (engine::GameObject* g : OptionalItems)
        if (g) g->setActive(true);
}
