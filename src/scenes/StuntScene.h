#pragma once
// The stunt scene "Game": camera, sun and sky, the level records, the car templates, the in-game
// overlay, the pause panel, the result panels, the dialogs, the tutorial, the on-screen driving
// controls and the music, all wired to the stunt controller.
namespace engine {
class Scene;
}

namespace scenes {
void buildStuntScene(engine::Scene& scene);
}
