#pragma once
// The building blocks of a level's scenery and volumes, shared by the modes that drive on built
// roads (stunt tracks, race circuits): the road with its collider, lines, kerbs and pillars; the
// ground; fall-out volumes; coins; the finish gate; props. Everything is created under `root`
// with local poses (roots sit at the origin).
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "modes/common/TrackLayout.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

struct TrackLooks {
    std::shared_ptr<engine::Material> road, line, ramp, chevron, plank, side, kerbRed, kerbWhite,
        pillar, ground, gold, white, black, post, rock, trunk, crown, tower, towerTop, cone;
};

class TrackBuilder {
  public:
    static TrackLooks looks(const LevelPalette& palette);

    static engine::GameObject* child(engine::GameObject* parent, const std::string& name,
                                     glm::vec3 pos = glm::vec3(0), glm::vec3 euler = glm::vec3(0));
    // A trigger box tagged `tag`.
    static engine::GameObject* trigger(engine::GameObject* parent, const std::string& name,
                                       const std::string& tag, glm::vec3 pos, glm::vec3 euler,
                                       glm::vec3 size);

    // "Track" (renderers and the static MeshCollider) and "Pillars" down to the ground.
    static void buildRoad(engine::GameObject* root, const TrackLayout& track,
                          const TrackLooks& looks);
    // The bounds of the road and the props, `margin` wider on every side.
    static void bounds(const TrackLayout& track, const std::vector<LevelProp>& props, float margin,
                       glm::vec3& lo, glm::vec3& hi);
    // "Ground": a plane at y = 0 with a box collider under it, over [lo, hi].
    static engine::GameObject* buildGround(engine::GameObject* root, glm::vec3 lo, glm::vec3 hi,
                                           const TrackLooks& looks);
    // Fall-out boxes tagged `tag`, well below every stretch of road and every gap that is high
    // enough above the ground for one (under `parent`, named `prefix`<i>).
    static void buildFallOutBelow(engine::GameObject* parent, const TrackLayout& track,
                                  const std::string& tag, const std::string& prefix);
    // Thin boxes tagged `tag` lying on the ground under every stretch of road (or gap) higher than
    // `minHeight`: a car that drops off an elevated part lands in one.
    static void buildGroundCatchers(engine::GameObject* parent, const TrackLayout& track,
                                    float minHeight, const std::string& tag,
                                    const std::string& prefix);
    // "Coins": "Coin<i>", a trigger tagged "Coin" with NumberCoin and a spinning disc.
    static void buildCoins(engine::GameObject* root, const std::vector<LevelCoin>& coins,
                           const TrackLooks& looks);
    // "Finish": a trigger tagged "finish" across the road at `pose`, with a checker gate.
    static engine::GameObject* buildFinish(engine::GameObject* root, const TrackLayout& track,
                                           const LevelPose& pose, const TrackLooks& looks);
    // "Props": scenery on the ground (no colliders).
    static void buildProps(engine::GameObject* root, const std::vector<LevelProp>& props,
                           const TrackLooks& looks);
};
