#pragma once
// The race scenes "SecondMode" and its try-out "SecondModeTrial": the play scene every mode has,
// with the race level records, the player's and the opponents' car templates, the ghost volume,
// the race order and the starting lights, all wired to the race controller.
#include <functional>
#include <vector>

namespace engine {
class Scene;
}
class LevelDataRaceModeScript;

struct PlayScene;

namespace scenes {

// Builds a scene's level records: entry 0 unused, entry n the record of level n.
using RaceLevels = std::function<std::vector<LevelDataRaceModeScript*>(engine::Scene&)>;

// With the shipped levels.
void buildRaceScene(engine::Scene& scene, bool trial);
// With the given levels (tests build small ones); what every play scene has comes back.
PlayScene buildRaceSceneWith(engine::Scene& scene, bool trial, const RaceLevels& levels);

}  // namespace scenes
