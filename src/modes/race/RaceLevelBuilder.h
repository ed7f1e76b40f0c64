#pragma once
// Turns race level files into the race scene's level records: one inactive object
// "RaceLevel<N>" per level, carrying LevelDataRaceModeScript and below it:
//   "SpawnPoints"        "SpawnPoint0" (the player, at the back of the grid), then one per opponent
//   "Track", "Pillars"   the road with its static collider; "Ground" the plane around it
//   "FallOut"            trigger boxes on the ground under every elevated stretch: one tagged
//                        "collider" (the player respawns) and one "aicollider" (an opponent is put
//                        back on its route) at each place, and a pair under the whole world
//   "Coins"              "Coin<i>": tagged "Coin", NumberCoin i + 1 (checkpoint i + 1)
//   "checkpoints"        "CheckPoint0" at the player's grid slot, then one at every coin
//   "Finish"             the finish line: trigger tagged "finish" with FinishLine (count 0)
//   "Routes"             "Route<i>": opponent i's WaypointRoute, along its lane to past the line
//   "CameraPosition", "finishCameraTargetPosition"   camera poses over the grid and the line
//   "Props"              scenery
#include <vector>

#include "modes/race/RaceLevelFile.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class LevelDataRaceModeScript;

class RaceLevelBuilder {
  public:
    // Sideways grip the racing line is planned with, m/s².
    static constexpr float kCornerGrip = 8.0f;

    static engine::GameObject* build(const RaceLevel& level, engine::Scene& scene);
    // Entry 0 null, entry n the record of level n (null where a file was refused).
    static std::vector<LevelDataRaceModeScript*> buildAll(engine::Scene& scene,
                                                          const RaceLevelSet& set);
    // Loads data/levels/race and builds every level (11 entries, entry 0 null).
    static std::vector<LevelDataRaceModeScript*> buildShipped(engine::Scene& scene);
};
