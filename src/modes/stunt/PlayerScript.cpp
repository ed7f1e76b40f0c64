/*
 * Turns what the car touches into level events. start takes the checkpoint list from the
 * controller's current record; after that the trigger tags decide: the finish stops the car and
 * reports to the controller, a fall-out volume respawns it, and a coin moves the respawn point.
 * winGame closes the run, so neither a second finish nor a later fall has any effect. Respawn
 * settles the lives, and putBack moves the car.
 */
#include "modes/stunt/PlayerScript.h"
#include "modes/common/PathPoints.h"

#include "core/GameManager.h"
#include "core/Mode.h"
#include "core/SoundManager.h"
#include "menu/hud/UIGamePlay.h"
#include "modes/common/NumberCoin.h"
#include "modes/stunt/IngameManager.h"
#include "modes/stunt/LevelDataScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"

PlayerScript::PlayerScript() {
    operation("Respawn", [this] { Respawn(); });
    field("winGame", &winGame);
    field("pathCount", [this] { return engine::Value(static_cast<int>(path.size())); });
    // Whether the car stands more than a metre from the point it would come back to.
    field("awayFromRespawn", [this] {
        return engine::Value(PosReset && glm::distance(gameObject().transform().position(),
                                                       PosReset->position()) > 1.0f);
    });
    // Reports the respawn point as its index in path, or -1 when it is not one of them.
    field("PosReset", [this] {
        for (size_t i = 0; i < path.size(); ++i)
            if (path[i] == PosReset) return engine::Value(static_cast<int>(i));
        return engine::Value(-1);
    });
}

engine::Event<>& PlayerScript::oldCarDialogControl() {
    // Created on first use and shared by all cars, so the controller can subscribe before any car
    // exists.
    static engine::Event<> e;
    return e;
}

void PlayerScript::start() {
    carControl = gameObject().getComponent<engine::CarController>();
    RB = gameObject().getComponent<engine::Rigidbody>();
    managerScript = IngameManager::instance();
    if (managerScript && managerScript->currentLevel < managerScript->recordCount()) {
        if (auto* rec = managerScript->LevlesScript[managerScript->currentLevel])
            PathGroup = rec->checkpoints;
    }
    path = activePathPoints(PathGroup);
    // A level without a checkpoint would leave the car nowhere to come back to; keep its start.
    if (path.empty()) {
        engine::logError("stunt", "level has no checkpoint: the car respawns where it started");
        PosReset = nullptr;
    } else {
        // The first point serves until a coin names another one.
        PosReset = path[0];
    }
}

void PlayerScript::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& g = other.gameObject();
    if (g.compareTag("finish")) {
        if (winGame) return;
        winGame = true;
        if (carControl) {
            // Over the line the run-off is the car's to stop on.
            carControl->setControlInput(false);
            // Input is cut before the brakes are held, so the player can't drive on during the
            // run-off.
            carControl->setBrakesHeld(true);
        }
        if (managerScript) managerScript->LevelFinished();
    } else if (g.compareTag("collider")) {
        // After the finish a fall neither moves the car nor costs a life.
        if (!winGame) Respawn();
    }
    if (g.compareTag("Coin")) {
        if (auto* s = SoundManager::instance()) s->CallSourceCoin();
        if (auto* coin = g.getComponent<NumberCoin>()) {
            // The coin's number is an index into path: with three checkpoints 0 to 2 are valid,
            // and 3 keeps the last point and logs a warning. The latest coin wins, even if its
            // number is lower than the one before.
            if (coin->number >= 0 && coin->number < static_cast<int>(path.size()))
                PosReset = path[coin->number];
            else
                engine::logWarn("stunt", "coin {} points at checkpoint {} of {}; kept the last one",
                                g.name(), coin->number, path.size());
        }
        // Deactivated, so the same coin can't pay twice.
        g.setActive(false);
        if (auto* hud = UIGamePlay::instance()) hud->EarnCoinGameplay();
    }
}

void PlayerScript::Respawn() {
    auto* gm = GameManager::instance();
    // In derby the car goes back at no cost, whatever the lives count says.
    if (gm && gm->currentMode == Mode::Derby) {
        putBack();
        return;
    }
    auto* hud = UIGamePlay::instance();
    // With no lives left the car stays where it is and the HUD takes over. With one left it is
    // still put back, and that life is then deducted.
    if (hud && hud->currentLives <= 0) {
        hud->LifeLost();
        return;
    }
    putBack();
    if (hud) hud->MinusLife();
}

void PlayerScript::putBack() {
    oldCarDialogControl().raise();
    if (RB) {
        // Both speeds are cleared before the move; otherwise the car would arrive at the
        // checkpoint still falling or spinning.
        RB->setVelocity({0, 0, 0});
        RB->setAngularVelocity({0, 0, 0});
    }
    glm::vec3 pos = PosReset ? PosReset->position() : transform().position();
    glm::quat rot = PosReset ? PosReset->rotation() : transform().rotation();
    transform().setPosition(pos);
    // The camera jumps along with the car, so it needn't travel the whole way back from the place
    // of the fall.
    if (managerScript && managerScript->cameraScript) managerScript->cameraScript->setPosition(pos);
    transform().setRotation(rot);
}
