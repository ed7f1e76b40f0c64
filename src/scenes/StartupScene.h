#pragma once
// The start-up scene (build index 0): the objects that live for the whole run — the game
// manager, the sound flag holder — the scene's coin-sound player, and the splash the player
// sees: the game's title, a loading bar with scrolling fire, the busy spinner and the hidden
// start popup, run by splPageControl, which goes on to the main menu (build index 1).
namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace scenes {

void buildStartup(engine::Scene& scene);

// The ad placements' object of the start-up scene, for the store check to switch on or off.
void checkStoreFor(engine::Scene& scene, engine::GameObject* adsManager);

}  // namespace scenes
