/*
 * Runs the online arena match. start() readies the scene and the player, then a routine brings in
 * the opponents one after another and adds their cards to the board. Wrecks come back through
 * RemoveCar for opponents and MissionFail for the player; both mark the car on board_, whose order
 * decides where the cards are drawn. Ids tie this together: the player is 0 and opponent i is i +
 * 1. Meanwhile update() runs the clock and brings up the safe zone, and ShowLevelComplete closes
 * the match with rank and reward.
 */
#include "modes/arena/DerbyModeOnlineManager.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/GameManager.h"
#include "core/TypeTextGirl.h"
#include "menu/hud/ProfileCar.h"
#include "menu/hud/UIGamePlay.h"
#include "modes/arena/AIDerbyOnlineScript.h"
#include "modes/arena/OpponentNameTag.h"
#include "modes/arena/PlayerDerbyOnlineScript.h"
#include "modes/common/FollowTarget.h"
#include "modes/derby/BoxWarning.h"
#include "modes/derby/LevelDataDerbyModeScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/AIDriver.h"
#include "services/ads/AdsManager.h"

namespace {

constexpr int kArenaLevel = 5;

}  // namespace

// Takes over the derby rules and changes only the time-out, so a change to the derby rules reaches
// the arena as well.
PlaySession::Rules DerbyModeOnlineManager::arenaRules() {
    Rules r = derbyRules();
    // At 0 the match goes on until it is decided.
    r.timesOut = false;
    return r;
}

DerbyModeOnlineManager::DerbyModeOnlineManager() : DerbyModeIGM(arenaRules()) {
    useTimer = true;  // the arena's timer always runs; it never times out
    operation("RemoveCar", [this](int idCar) {
        // For scripts and tools: report opponent `idCar` wrecked, as its car would.
        engine::GameObject* car = nullptr;
        // Looks the car up by its id, skipping empty references. If none matches, car stays null
        // and the wreck is still counted by id.
        for (auto& g : AICar)
            if (auto* ai = g ? g->getComponent<AIDerbyOnlineScript>() : nullptr)
                if (ai->IDAICar == idCar) car = g.get();
        std::string name;
        // Starts at 1 because card 0 is the player's. An id without a card leaves the name empty.
        if (idCar >= 1 && idCar < static_cast<int>(listProfileCarGamePlay.size()))
            if (auto* card =
                    listProfileCarGamePlay[static_cast<size_t>(idCar)]->getComponent<ProfileCar>())
                name = card->nameCar;
        RemoveCar(car, idCar, name);
    });
    operation("MissionFail", [this] { MissionFail(); });
    operation("ShowLevelComplete", [this] { ShowLevelComplete(); });
    operation("SetUpEffectWarning", [this](int on) { SetUpEffectWarning(on != 0); });
    field("maxAICar", &maxAICar);
    field("rankPlayer", [this] { return engine::Value(board_.rankPlayer); });
    field("countCarDestroy", [this] { return engine::Value(board_.countCarDestroy); });
    field("theMatchIsOver", [this] { return engine::Value(board_.theMatchIsOver); });
    field("checkPlayWarning", [this] { return engine::Value(clock_.checkPlayWarning); });
    field("carsLeft", [this] { return engine::Value(carsLeft()); });
    field("offline", &offline_);
    field("carPicture", &carPicture_);
}

DerbyModeOnlineManager::~DerbyModeOnlineManager() = default;

DerbyModeOnlineManager* DerbyModeOnlineManager::instance() {
    return engine::Instance<DerbyModeOnlineManager>::get();
}

// Offers this object as the one instance() returns, once the base class has done its own awake
// step.
void DerbyModeOnlineManager::awake() {
    DerbyModeIGM::awake();
    engine::Instance<DerbyModeOnlineManager>::offer(this);
}

// The order matters: setArena() supplies the timer that clock_ is built from at the end, and the
// player's card is added before the spawn routine adds the opponents' cards. When offline, the
// method returns before any car, card or clock is set up.
void DerbyModeOnlineManager::start() {
    // 1.
    resetPlay();
    // Passing false makes layers 8 and 10 collide with each other.
    engine::Physics::ignoreLayerCollision(8, 10, false);
    // 2.
    startMusic();
    // 3. The arena always has the third sky.
    showSky(2);
    // 4, 5.
    SetControls();
    setArena();
    // 6, 7. Nothing is spawned while offline; the popup's button leaves for the menu.
    if (loading1) loading1->setActive(true);
    // The ads manager's answer is used when there is one; a scene without it asks the device
    // directly.
    auto* ads = AdsManager::Instance();
    const bool online = ads ? ads->GetInternet() : engine::Device::current().internetReachable();
    if (!online) {
        offline_ = true;
        if (loading1) loading1->setActive(false);
        if (startingPopup) startingPopup->setActive(false);
        if (popInternet) popInternet->setActive(true);
        HideObjects();
        engine::logInfo("arena", "offline: the arena is not set up");
        return;
    }
    // 8.
    LoadImageCarPlayer();
    // 9.
    SpawnPlayerVehicle();
    // The player's car gets its arena script as soon as it is spawned, before the opponents
    // arrive.
    if (engine::GameObject* p = Player.get()) PlayerDerbyOnlineScript::adopt(*p);
    if (auto* gm = GameManager::instance()) {
        names_ = OpponentNames(gm->listNameAICar);
        // The player's card has to be the first one added: MissionFail uses id 0 for the player,
        // and the spawn routine numbers opponents from 1.
        addProfileCard("You", gm->GetYouSprite());
    } else {
        // A scene opened on its own (tools, tests): the packaged names and the default flag.
        names_ = OpponentNames(GameManager::ReadNames(GameManager::defaultNameCarFile()));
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
    CheckSound();
    SetValues();
    StartChasing();
    if (MissionFailPanel) MissionFailPanel->setActive(false);
    applyQuality();
    if (textNumberRocket) textNumberRocket->text = std::to_string(numberRocket);
    // Has to come after setArena(), which loads timer from the level record; built earlier, the
    // clock would start from the old value.
    clock_ = MatchClock(timer, GameManager::TimeWarning);
}

// Selects the arena's level record and copies its start point, timer and respawn time into the
// controller. Without a record it logs an error and leaves those fields as they were.
void DerbyModeOnlineManager::setArena() {
    currentLevel = kArenaLevel;
    LevelDataDerbyModeScript* rec = record();
    if (!rec) {
        engine::logError("arena", "the scene has no level record {} for the arena", currentLevel);
        return;
    }
    rec->gameObject().setActive(true);
    // Entry 0 is the player's start. The opponents take the entries from 1 on, so 4 opponents need
    // a list of 5.
    spawnPoint = rec->spawnPoint.empty() ? nullptr : rec->spawnPoint[0];
    timer = rec->LevelTimer;
    // The environment number comes from scene data, so it is checked against the renderer list
    // before use. The material is then picked at random, which needs at least one in the list.
    if (!enviornmentMaterial.empty() && rec->enviornmentno >= 0 &&
        rec->enviornmentno < static_cast<int>(enviornmentMeshRenderer.size()))
        if (auto* r = enviornmentMeshRenderer[static_cast<size_t>(rec->enviornmentno)])
            r->material = enviornmentMaterial[static_cast<size_t>(
                engine::Random::range(0, static_cast<int>(enviornmentMaterial.size())))];
    respawingtime = rec->respawningTime;
    showLevelTime();
}

void DerbyModeOnlineManager::LoadImageCarPlayer() {
    const int car = store().getInt("SelectedVehicle", 0);
    std::string sprite = "ImageCar/Car_" + std::to_string(car);
    // A stored index with no picture (or an unreadable one) falls back to the first car's.
    std::shared_ptr<engine::Texture> picture = engine::Texture::load(sprite);
    if (!picture) {
        sprite = "ImageCar/Car_0";
        picture = engine::Texture::load(sprite);
    }
    // Recorded before the image is checked, so the carPicture field reports the choice even where
    // the scene has no image for it.
    carPicture_ = sprite;
    if (!imageCarPlayer) return;
    imageCarPlayer->sprite = sprite;
    // Shown at the picture's own size, not stretched to the slot the overlay left for it.
    if (picture)
        if (auto* rt = imageCarPlayer->gameObject().getComponent<engine::RectTransform>())
            rt->size({static_cast<float>(picture->width()), static_cast<float>(picture->height())});
}

// The board gets its entry first, so ranking works even without a card template. Cards are
// appended to listProfileCarGamePlay in the order of their ids, because other methods use the id
// as the index into that list.
void DerbyModeOnlineManager::addProfileCard(const std::string& name, const std::string& sprite) {
    const int id = board_.addCard();
    engine::GameObject* card = profileCarTemplate.valid() ? profileCarTemplate.instantiate(
                                                                glm::vec3(0), glm::quat(1, 0, 0, 0),
                                                                profileCarParentGamePlay)
                                                          : nullptr;
    if (!card) return;
    card->setName("ProfileCar" + std::to_string(id));
    if (auto* p = card->getComponent<ProfileCar>()) {
        p->idCar = id;
        p->CallStart(name, sprite);
    }
    listProfileCarGamePlay.push_back(card);
    layoutBoard();
}

// order()[i] is the id of the car in place i. With the order 0, 2, 1, card 2 gets sibling index 1
// and sits one profileCardStep below the top, and card 1 sits two steps below. An id without a
// card is skipped. Call this after each change to the board's order, or the cards show the old
// places.
void DerbyModeOnlineManager::layoutBoard() {
    const auto& order = board_.order();
    for (size_t i = 0; i < order.size(); ++i) {
        const size_t id = static_cast<size_t>(order[i]);
        if (id >= listProfileCarGamePlay.size()) continue;
        engine::GameObject* card = listProfileCarGamePlay[id];
        card->setSiblingIndex(static_cast<int>(i));
        if (auto* rt = card->getComponent<engine::RectTransform>())
            rt->at({0, -static_cast<float>(i) * profileCardStep});
    }
}

// Waits 1 s, then 1.5 s after each opponent, and hides the loading panel only at the end: with 4
// opponents that is 1 + 4 x 1.5 = 7 s. The rest of the game keeps running during the waits.
engine::Routine DerbyModeOnlineManager::SpawnOpponentVehicle() {
    // Sized before the loop because panels are stored by opponent index, and an opponent without a
    // panel leaves its slot empty.
    positionpanel.assign(static_cast<size_t>(maxAICar), {});
    co_await engine::wait(1.0);
    LevelDataDerbyModeScript* rec = record();
    for (int i = 0; i < maxAICar; ++i) {
        engine::GameObject* car = nullptr;
        // Both lists must reach far enough: opponent i uses template i but start i + 1, since
        // start 0 belongs to the player.
        if (rec && i < static_cast<int>(OpponentPlayers.size()) &&
            i + 1 < static_cast<int>(rec->spawnPoint.size())) {
            engine::Transform* at = rec->spawnPoint[static_cast<size_t>(i + 1)];
            car =
                OpponentPlayers[static_cast<size_t>(i)].instantiate(at->position(), at->rotation());
        } else {
            engine::logError("arena", "no template or start for opponent {}", i);
        }
        // Drawn even if the car could not be made, because the card below is added either way;
        // that keeps opponent i's card at id i + 1. The callback supplies a name when names_ asks
        // for one.
        const std::string name = names_.next([] {
            return GameManager::instance() ? GameManager::instance()->GetRandomName()
                                           : std::string("Vantor");
        });
        if (car) {
            car->setName("opponent Car" + std::to_string(i));
            AICar.emplace_back(car);
            AIDerbyOnlineScript* ai = AIDerbyOnlineScript::adopt(*car);
            // Must match the id of the card added below, since RemoveCar uses this number for both
            // the board and the card list.
            ai->IDAICar = i + 1;
            ai->nameCar = name;
            driveOpponent(car, i);
            muteEffects();  // its crash sound follows the sound setting
            engine::GameObject* panel =
                position.valid() ? position.instantiate(car->transform().position(),
                                                        glm::quat(1, 0, 0, 0), positionCanvas)
                                 : nullptr;
            OpponentNameTag* tag = OpponentNameTag::create(nameTagCanvas, car, name, i);
            if (tag)
                for (engine::GameObject* box : nameTagsKeepClearOf)
                    tag->keepClearOf.emplace_back(box);
            if (panel) {
                keepMarkerClear(panel);
                panel->setName("PositionPanel " + std::to_string(i));
                positionpanel[static_cast<size_t>(i)] = panel;
                if (auto* ft = panel->getComponent<FollowTarget>()) {
                    // The health bar's image belongs to the marker panel, so the car's script
                    // receives it here; without a panel no image is handed over.
                    ai->healthImage = ft->HealthImage;
                    ft->setTarget(car);
                    ft->lookat = cameraObject;
                    if (tag) ft->nameCar = tag->text;
                }
            }
        }
        addProfileCard(name, GameManager::GetRandomSprite());
        // The count is right from the first opponent on, not only after the first wreck.
        refreshCarsLeft();
        co_await engine::wait(1.5);
    }
    if (loading1) loading1->setActive(false);
}

// Counts only references that still hold a car, so the result is right even before RemoveCar has
// cleared out the empty ones.
int DerbyModeOnlineManager::carsLeft() const {
    int n = 0;
    for (auto& c : AICar) n += c ? 1 : 0;
    return n;
}

void DerbyModeOnlineManager::refreshCarsLeft() {
    if (CarsLeftText) CarsLeftText->text = std::to_string(carsLeft());
}

void DerbyModeOnlineManager::update() {
    rotateSky();
    showMessagePlate();
    // The clock stands still before the start, after the finish and while offline. The sky, the
    // message plate and the back key are handled in all of these states.
    if (startGame && useTimer && !GameFinished && !offline_) {
        const MatchClock::Tick t = countDown();
        if (t.startWarning) {
            engine::logInfo("arena", "the safe zone starts to shrink with {:.0f} s left", timer);
            if (WarningSound) WarningSound->play();
            if (boxWarning) {
                boxWarning->setActive(true);
                if (auto* box = boxWarning->getComponent<BoxWarning>()) box->CallStart();
            }
        }
    }
    handleBackKey();
}

// Adds the safe-zone warning to the base class's list, so that whatever treats the effects as a
// group includes it.
std::vector<engine::AudioSource*> DerbyModeOnlineManager::effectSounds() const {
    std::vector<engine::AudioSource*> out = DerbyModeIGM::effectSounds();
    out.push_back(WarningSound);
    return out;
}

void DerbyModeOnlineManager::showMessage(const std::string& text, bool red) {
    if (!StartRaceText) return;
    StartRaceText->fontSize = 34;
    if (red) StartRaceText->color = {1, 0, 0, 1};
    StartRaceText->text = text;
    // The counter gives each hide routine a name of its own, so starting one does not reuse the
    // name of another that is still waiting.
    startRoutine("HideOnlineText" + std::to_string(hideRuns_++), HideOnlineText());
}

engine::Routine DerbyModeOnlineManager::HideOnlineText() {
    co_await engine::wait(2.0);
    if (StartRaceText) StartRaceText->text = "";
}

// The form a car uses to report itself: id and name come from its arena script, and an object
// without that script is logged and ignored.
void DerbyModeOnlineManager::RemoveCar(engine::GameObject* car) {
    auto* ai = car ? car->getComponent<AIDerbyOnlineScript>() : nullptr;
    if (!ai) {
        engine::logWarn("arena", "a wreck report from {} that is no arena opponent",
                        car ? car->name() : "nothing");
        return;
    }
    RemoveCar(car, ai->IDAICar, ai->nameCar);
}

void DerbyModeOnlineManager::RemoveCar(engine::GameObject* car, int idCar,
                                       const std::string& name) {
    // 1. Counted once, whichever wreck paths report it.
    if (idCar == 0 || !board_.markDestroyed(idCar)) return;
    // 2.
    if (car)
        AICar.erase(std::remove_if(
                        AICar.begin(), AICar.end(),
                        [car](const engine::Ref<engine::GameObject>& c) { return c.get() == car; }),
                    AICar.end());
    // References whose car no longer exists go too. Otherwise AICar would not become empty and the
    // test for the end of the match below would fail.
    AICar.erase(std::remove_if(AICar.begin(), AICar.end(),
                               [](const engine::Ref<engine::GameObject>& c) { return !c; }),
                AICar.end());
    refreshCarsLeft();
    // 3.
    showMessage(name + " Destroyed", false);
    engine::logInfo("arena", "{} Destroyed (car {})", name, idCar);
    // 4.
    if (AICar.empty()) LevelFinished();
    // 5, 6.
    UpdateProfileCar(idCar);
    ChangeRankPlayer();
}

// Updates the board, tells the card that its car is destroyed, and redraws the list. The index
// check covers boards that have no cards.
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

void DerbyModeOnlineManager::ChangeRankPlayerLast() {
    board_.ChangeRankPlayerLast();
    layoutBoard();
}

void DerbyModeOnlineManager::MissionFail() {
    // The player's wreck can be reached twice (a crash and a fall-out): it counts once.
    if (board_.listCheckCarDestroy.empty()) return;
    // A match won (every opponent wrecked, the panel on its way) is not lost by a knock on a
    // barrel in the seconds before the panel opens.
    if (GameFinished && carsLeft() == 0 && !board_.listCheckCarDestroy[0]) {
        engine::logInfo("arena", "the player's wreck after the win changes nothing");
        return;
    }
    if (!board_.markDestroyed(0)) return;
    // Set after markDestroyed has succeeded, so a second report cannot change the rank. With
    // maxAICar at 9 and countCarDestroy at 3 the rank is 9 + 1 - 3 = 7; the more cars are already
    // out, the better the place.
    board_.rankPlayer = maxAICar + 1 - board_.countCarDestroy;
    UpdateProfileCar(0);
    showMessage("You Destroyed", true);
    engine::logInfo("arena", "You Destroyed: rank {}", board_.rankPlayer);
    GameFinished = true;
    if (MissionFailPanel && MissionFailPanel->activeSelf()) MissionFailPanel->setActive(false);
    HideObjects();
    // The panel is scheduled once, 3 s later, which leaves time for the message. ShowLevelComplete
    // sets the same flag, so a wreck after the panel has opened does not schedule it again.
    if (!completeScheduled_) {
        completeScheduled_ = true;
        invoke("ShowOnlineComplete", 3.0f, [this] { ShowLevelComplete(); });
    }
    LevelFail();
}

// Reached from the delayed call after the player's wreck and through the operation of the same
// name. The first call does the work and later ones return at once.
void DerbyModeOnlineManager::ShowLevelComplete() {
    // After the player's own wreck the panel is already on its way: one panel, one reward.
    if (completeShown_) return;
    completeShown_ = true;
    completeScheduled_ = true;
    GameFinished = true;
    if (effectWarning) effectWarning->setActive(false);
    if (textRankPlayerComplete) textRankPlayerComplete->text = std::to_string(board_.rankPlayer);
    if (MissionFailPanel) MissionFailPanel->setActive(false);
    openLevelComplete();
    // Works out the reward before the log line below reads points.
    CalculatePoints();
    // Outside a trial the completion is noted in the store and the next button is hidden; a trial
    // leaves both alone.
    if (!Trial) {
        store().setInt("LvlCompleteAdCallDB", 1);
        if (NextBTN) NextBTN->setActive(false);
    }
    engine::logInfo("arena", "match over: rank {}, reward {}", board_.rankPlayer, points);
    if (auto* ads = AdsManager::Instance()) ads->ShowAdsGameOver();
}

// Does nothing in a scene without the effect. The registered operation passes a number, where 0
// hides the effect and other values show it.
void DerbyModeOnlineManager::SetUpEffectWarning(bool active) {
    if (effectWarning) effectWarning->setActive(active);
}
