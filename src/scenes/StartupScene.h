#pragma once
// The start-up scene (build index 0): the objects that live for the whole run — the game
// manager, the sound flag holder — and the scene's coin-sound player. It goes on to the main
// menu (build index 1) as soon as that scene is registered.
namespace engine {
class Scene;
}

namespace scenes {

void buildStartup(engine::Scene& scene);

}  // namespace scenes
