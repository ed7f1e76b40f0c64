#pragma once
// The derby scenes "DerbyMode" and its try-out "DerbyModeTrial": camera, sun and sky, the arena
// records, the car, panel, pickup and rocket templates, the in-match overlay (timer, cars and
// chances left, the health bar, the rocket button, the centre message, the crack overlay), the
// starting popup, the rocket popup, the pause panel, the result panels and the music, all wired
// to the derby controller.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class DerbyModeIGM;

namespace scenes {
void buildDerbyScene(engine::Scene& scene);
void buildDerbyTrialScene(engine::Scene& scene);
// The in-match overlay of a derby controller on a new "Canvas" (returned), with its popups,
// pause and result panels; the online arena builds on it.
engine::GameObject* buildDerbyHud(engine::Scene& scene, DerbyModeIGM* gm, engine::GameObject* cam);
}  // namespace scenes
