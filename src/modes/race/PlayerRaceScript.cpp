/*
 * Reacts to what the player's car drives into and puts the car back on the track. start() fetches
 * the level's checkpoints through the race manager, and the first becomes the reset point; a coin
 * with a valid number moves that point. Respawn() stands the car there with its motion cleared and
 * takes a life, or hands over to the HUD when none is left. Once the manager reports the race
 * finished, the car is no longer reset.
 */
#include "modes/race/PlayerRaceScript.h"

#include "core/SoundManager.h"
#include "menu/hud/UIGamePlay.h"
#include "modes/common/NumberCoin.h"
#include "modes/common/PathPoints.h"
#include "modes/race/LevelDataRaceModeScript.h"
#include "modes/race/RaceModeIGM.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/FollowCamera.h"

PlayerRaceScript::PlayerRaceScript() {
    operation("Respawn", [this] { Respawn(); });
    field("pathCount", [this] { return engine::Value(static_cast<int>(path.size())); });
    field("PosReset", [this] {
        for (size_t i = 0; i < path.size(); ++i)
            if (path[i] == PosReset) return engine::Value(static_cast<int>(i));
        return engine::Value(-1);
    });
}

void PlayerRaceScript::start() {
    managerScript = RaceModeIGM::instance();
    if (managerScript)
        if (LevelDataRaceModeScript* rec = managerScript->currentRecord())
            PathGroup = rec->checkpoints;
    path = activePathPoints(PathGroup);
    if (path.empty())
        engine::logError("race", "level has no checkpoint: the car respawns where it is");
    PosReset = path.empty() ? nullptr : path[0];
    RB = gameObject().getComponent<engine::Rigidbody>();
}

void PlayerRaceScript::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& g = other.gameObject();
    if (g.compareTag("collider")) {
        if (managerScript && !managerScript->GameFinished) Respawn();
    } else if (g.compareTag("Coin")) {
        if (auto* s = SoundManager::instance()) s->CallSourceCoin();
        if (auto* coin = g.getComponent<NumberCoin>()) {
            // The number is an index into path: with 6 checkpoints, 0 to 5 are taken and 6 keeps
            // the old reset point.
            if (coin->number >= 0 && coin->number < static_cast<int>(path.size()))
                PosReset = path[static_cast<size_t>(coin->number)];
            else
                engine::logWarn("race", "coin {} points at checkpoint {} of {}; kept the last one",
                                g.name(), coin->number, path.size());
        }
        // Outside the number check, so a coin with a bad number is still collected and counted.
        g.setActive(false);
        if (auto* hud = UIGamePlay::instance()) hud->EarnCoinGameplay();
    } else if (g.compareTag("opponent")) {
        if (auto* hud = UIGamePlay::instance()) hud->CallEffCrack();
    }
}

void PlayerRaceScript::Respawn() {
    if (managerScript && managerScript->GameFinished) return;
    auto* hud = UIGamePlay::instance();
    // Tested before anything moves: with no lives left the car stays where it is and MinusLife is
    // not reached.
    if (hud && hud->currentLives <= 0) {
        hud->LifeLost();
        return;
    }
    if (!RB) RB = gameObject().getComponent<engine::Rigidbody>();
    if (RB) {
        // Without this the car would carry its falling speed and spin over to the reset point.
        RB->setVelocity({0, 0, 0});
        RB->setAngularVelocity({0, 0, 0});
    }
    glm::vec3 pos = PosReset ? PosReset->position() : transform().position();
    transform().setPosition(pos);
    // The reset point's own heading: it faces along the track.
    if (PosReset) transform().setRotation(PosReset->rotation());
    // The camera jumps to its place behind the car: eased out from the car's own point, it
    // would show the inside of the car for the first frames.
    if (managerScript && managerScript->cameraScript) managerScript->cameraScript->snap();
    if (hud) hud->MinusLife();
}
