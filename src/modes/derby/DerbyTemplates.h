#pragma once
// The templates a derby scene spawns from: the player's cars and the opponents' (catalogue cars
// with the derby scripts, their smoke, fire and explosion effects and a crash sound), the
// position panel that floats over an opponent with its health bar, the health pickup and the
// rocket. Shared with the online arena.
//
// Car tree additions (under the catalogue car's root, see CarBuilder):
//   "Smoke", "fireSmoke", "SmokeBlast"  effect objects (ParticleEmitter), hidden
//   "CrashSound"                        AudioSource with the crash clip
// The root is tagged "Player" or "opponent" (the opponent's "Body" collider too) and on layer 8.
#include <vector>

#include "platform/engine/Template.h"

class DerbyTemplates {
  public:
    static std::vector<engine::Template> playerCars();
    static std::vector<engine::Template> opponentCars();
    // "PositionPanel": FollowTarget with a small bar ("Back", "HealthImage") facing the camera.
    static engine::Template positionPanel();
    // "HealthPickup": tagged "life", a trigger and a red cross.
    static engine::Template healthPickup();
    // "Rocket": Rocket with its trigger, body ("rocket"), flame trail and explosion ("explode").
    static engine::Template rocket();
    // The effect objects on their own (tests and the online arena).
    static engine::GameObject* addSmoke(engine::GameObject* car);
    static engine::GameObject* addFire(engine::GameObject* car);
    static engine::GameObject* addBlast(engine::GameObject* parent);
};
