#pragma once
// The stunt scene "Game": the play scene every mode has, with the stunt level records, the car
// templates, the reset and skip buttons, the new-mode and old-car notices and the tutorial, all
// wired to the stunt controller.
#include <functional>
#include <vector>

namespace engine {
class Scene;
}
class LevelDataScript;

struct PlayScene;

namespace scenes {

// Builds a scene's level records: entry 0 unused, entry n the record of level n.
using StuntLevels = std::function<std::vector<LevelDataScript*>(engine::Scene&)>;

// With the shipped levels.
void buildStuntScene(engine::Scene& scene);
// With the given levels (tests build small ones); what every play scene has comes back.
PlayScene buildStuntSceneWith(engine::Scene& scene, const StuntLevels& levels);

}  // namespace scenes
