#pragma once
// Turns stunt level files into the scene's level records: one inactive object "Level<N>" per
// level, carrying LevelDataScript and everything the level needs below it:
//   "SpawnPoint"                    the car's start pose
//   "Track"                         road mesh (renderers) and its static MeshCollider; "Pillars"
//   "Ground"                        the wide ground plane (a box collider under it)
//   "FallOut"                       trigger boxes tagged "collider": one under every stretch of
//                                   road and every gap, well below it, and a wide one over the
//                                   ground plane
//   "Coins"                         "Coin<i>": trigger tagged "Coin", NumberCoin, a spinning disc
//   "Finish"                        trigger tagged "finish" across the road, with a checker gate
//   "checkpoints"                   the respawn points, in order (no other children)
//   "IntroPath", "CameraPosition"   the fly-over's points, and the camera mount with pathFollow
//   "finishCameraTargetPosition"    the camera's pose once the level is finished
//   "CameraVolumes"                 trigger boxes with CameraAngleChange
//   "Props"                         scenery on the ground (no colliders)
#include <glm/glm.hpp>
#include <vector>

#include "modes/stunt/StuntLevelFile.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class LevelDataScript;

class StuntLevelBuilder {
  public:
    // The record object, inactive, named "Level<N>", created in `scene`.
    static engine::GameObject* build(const StuntLevel& level, engine::Scene& scene);
    // The list the stunt controller holds: entry 0 null, entry n the record of level n (null
    // where a file was refused, with a log line naming the file and field).
    static std::vector<LevelDataScript*> buildAll(engine::Scene& scene, const StuntLevelSet& set);
    // Loads data/levels/stunt and builds every level (13 entries, entry 0 null).
    static std::vector<LevelDataScript*> buildShipped(engine::Scene& scene);
};
