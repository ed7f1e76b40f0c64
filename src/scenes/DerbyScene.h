#pragma once
// The derby scenes "DerbyMode" and its try-out "DerbyModeTrial": camera, sun and sky, the arena
// records, the car, panel, pickup and rocket templates, the in-match overlay (timer, cars and
// chances left, the health bar, the rocket button, the centre message, the crack overlay), the
// starting popup, the rocket popup, the pause panel, the result panels and the music, all wired
// to the derby controller.
namespace engine {
class Scene;
}

namespace scenes {
void buildDerbyScene(engine::Scene& scene);
void buildDerbyTrialScene(engine::Scene& scene);
}  // namespace scenes
