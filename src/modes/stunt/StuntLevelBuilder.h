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

// One point of a track's centreline.
struct TrackSample {
    glm::vec3 centre{0.0f};  // road surface at the centreline
    float heading = 0.0f;    // degrees, + left
    float bank = 0.0f;       // degrees, + raises the right edge
    float width = 0.0f;
    int piece = 0;
    float distance = 0.0f;  // along the whole chain
    glm::vec3 forward() const;
    glm::vec3 right() const;  // along the (banked) road surface
    glm::vec3 up() const;
};

class StuntLevelBuilder {
  public:
    struct PieceStart {
        glm::vec3 position{0.0f};
        float heading = 0.0f;
        float distance = 0.0f;
    };
    // Where every piece starts (and, as the last entry, where the chain ends).
    static std::vector<PieceStart> layOut(const StuntTrack& track);
    // The centreline of one piece at fraction u (0..1) of its length.
    static TrackSample sample(const TrackPiece& piece, const PieceStart& start, float u);
    // Samples of every road piece, at most `step` metres (and 3 degrees of turn) apart.
    static std::vector<TrackSample> roadSamples(const StuntTrack& track, float step = 2.0f);

    // The record object, inactive, named "Level<N>", created in `scene`.
    static engine::GameObject* build(const StuntLevel& level, engine::Scene& scene);
    // The list the stunt controller holds: entry 0 null, entry n the record of level n (null
    // where a file was refused, with a log line naming the file and field).
    static std::vector<LevelDataScript*> buildAll(engine::Scene& scene, const StuntLevelSet& set);
};

engine::GameObject* buildStuntLevel(const StuntLevel& data, engine::Scene& scene);
// Loads data/levels/stunt and builds every level (13 entries, entry 0 null).
std::vector<LevelDataScript*> buildStuntLevels(engine::Scene& scene);
