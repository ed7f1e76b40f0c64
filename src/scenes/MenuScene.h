#pragma once
// The main menu (build index 1, "MainMenu"): the 3D garage under its orbit camera, the car list,
// the mode chooser and the level lists, with the home overlay on top.
namespace engine {
class Scene;
}

namespace scenes {
void buildMenuScene(engine::Scene& scene);
}
