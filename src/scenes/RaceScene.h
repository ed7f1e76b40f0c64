#pragma once
// The race scenes "SecondMode" and its try-out "SecondModeTrial": camera, sun and sky, the ten
// race level records, the player's and the opponents' car templates, the ghost volume, the
// in-game overlay with the race order and the starting lights, the pause panel, the result
// panels, the on-screen driving controls and the music, all wired to the race controller.
namespace engine {
class Scene;
}

namespace scenes {
void buildRaceScene(engine::Scene& scene, bool trial);
}
