/*
 * Turns a race level's data into an inactive tree of scene objects, together with the record the
 * race reads. Places are given as a distance along the track and a sideways offset; placeAt turns
 * them into world points and goes through onLap, so a distance beyond a circuit's lap stays valid.
 * The first checkpoint, the routes, the racing line and the start camera are all measured from the
 * same grid slots as the spawn points. buildAll repeats this for a whole set of levels and logs
 * the set's errors.
 */
#include "modes/race/RaceLevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "modes/common/TrackBuilder.h"
#include "modes/race/FinishLine.h"
#include "modes/race/LevelDataRaceModeScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/vehicle/WaypointRoute.h"

using engine::GameObject;

namespace {

constexpr float kSpawnHeight = 1.0f;  // car origin above the road at a spawn or checkpoint
constexpr float kRouteStep = 8.0f;    // metres between route points
constexpr float kLineStep = 4.0f;     // metres between race-order points
constexpr float kElevated = 3.0f;     // road higher than this gets fall-out volumes below
constexpr float kPastFinish = 40.0f;  // routes run on this far past the line

// Where distance `d` along a circuit falls on its one lap.
float onLap(const RaceLevel& lv, float d) {
    float L = lv.length();
    if (!lv.circuit || L <= 0) return std::clamp(d, 0.0f, L);
    // fmod keeps the sign of d, so a place behind the start needs a lap added: with L 800, 810
    // gives 10 and -4 gives 796.
    d = std::fmod(d, L);
    return d < 0 ? d + L : d;
}

glm::vec3 placeAt(const RaceLevel& lv, float distance, float offset, float lift) {
    TrackSample q = TrackGeometry::at(lv.track, onLap(lv, distance));
    return q.centre + q.right() * offset + q.up() * lift;
}

float headingAt(const RaceLevel& lv, float distance) {
    return TrackGeometry::at(lv.track, onLap(lv, distance)).heading;
}

GameObject* poseChild(GameObject* parent, const std::string& name, const RaceLevel& lv,
                      float distance, float offset) {
    return TrackBuilder::child(parent, name, placeAt(lv, distance, offset, kSpawnHeight),
                               glm::vec3(0, headingAt(lv, distance), 0));
}

// How sharply the road turns around `distance`: the radius of the tightest bend within the
// next `ahead` metres (a big number on a straight).
float tightestRadius(const RaceLevel& lv, float distance, float ahead) {
    // Only curves lower this value, so with no bend in reach it stays at 1e6 and the upper limit
    // in lineSpeed decides. Samples lie 4 m apart: for 45 m ahead the last one is at 44.
    float tightest = 1e6f;
    for (float s = 0; s <= ahead; s += 4.0f) {
        float d = onLap(lv, distance + s);
        TrackSample q = TrackGeometry::at(lv.track, d);
        if (q.piece < 0 || q.piece >= static_cast<int>(lv.track.pieces.size())) continue;
        const TrackPiece& p = lv.track.pieces[static_cast<size_t>(q.piece)];
        if (p.kind == TrackPieceKind::Curve) tightest = std::min(tightest, p.radius);
    }
    return tightest;
}

// The speed (km/h) a car can carry through the tightest bend ahead: v² = a·r, with banking
// helping, and slower before a jump so it lands on the road.
float lineSpeed(const RaceLevel& lv, float distance) {
    float r = tightestRadius(lv, distance, 45.0f);
    // The factor 3.6 turns m/s into km/h. The radius is under the root, so a bend four times as
    // wide allows twice the speed.
    float v = std::sqrt(RaceLevelBuilder::kCornerGrip * r) * 3.6f;
    for (float s = 0; s <= 40.0f; s += 4.0f) {
        TrackSample q = TrackGeometry::at(lv.track, onLap(lv, distance + s));
        if (q.piece < 0 || q.piece >= static_cast<int>(lv.track.pieces.size())) continue;
        const TrackPiece& p = lv.track.pieces[static_cast<size_t>(q.piece)];
        if (p.kind == TrackPieceKind::Curve && std::abs(p.bank) > 0)
            v *= 1.0f + std::abs(p.bank) / 60.0f;
    }
    // autopilotSpeed must be at least 45, because std::clamp needs a lower limit that does not
    // exceed the upper one.
    return std::clamp(v, 45.0f, lv.autopilotSpeed);
}

std::vector<glm::vec3> lanePoints(const RaceLevel& lv, float from, float to, float startOffset,
                                  float lane, float cornering, std::vector<float>& speeds) {
    std::vector<glm::vec3> out;
    for (float d = from; d <= to; d += kRouteStep) {
        // One speed is pushed for each point in the same pass, so both lists share an index.
        // cornering is applied after lineSpeed's limits, so a factor below 1 can take the result
        // under 45.
        speeds.push_back(lineSpeed(lv, d) * cornering);
        // Ease from the grid slot's side over into the lane during the first 40 m.
        float t = std::clamp((d - from) / 40.0f, 0.0f, 1.0f);
        // The smoothstep weight makes the shift start and end gently. From offset 3 to lane -1, 20
        // m along, t is 0.5, the weight is 0.5 and the offset is 1.
        float offset = startOffset + (lane - startOffset) * t * t * (3 - 2 * t);
        out.push_back(placeAt(lv, d, offset, 0.3f));
    }
    return out;
}

}  // namespace

GameObject* RaceLevelBuilder::build(const RaceLevel& lv, engine::Scene& scene) {
    GameObject* root = scene.createObject("RaceLevel" + std::to_string(lv.levelNumber));
    // Switched off before its parts are added, so several levels can be built into one scene.
    root->setActive(false);
    TrackLooks looks = TrackBuilder::looks(lv.palette);
    auto* data = root->addComponent<LevelDataRaceModeScript>();
    data->levelNumber = lv.levelNumber;
    data->LevelTimer = lv.LevelTimer;
    data->skyIndex = lv.sky;
    data->totalAICars = static_cast<int>(lv.opponents.size());
    data->circuit = lv.circuit;
    data->lapLength = lv.length();
    float L = lv.length();

    // --- grid --------------------------------------------------------------------------------
    GameObject* spawns = TrackBuilder::child(root, "SpawnPoints");
    // The player's slot goes first and opponent i follows at i + 1. With two opponents and player
    // slot 2 this is {2, 0, 1}. The routes and opponent speeds below have no player entry, so
    // opponent i is at i there.
    std::vector<int> slots{lv.playerSlot()};
    for (int i = 0; i < static_cast<int>(lv.opponents.size()); ++i) slots.push_back(i);
    for (size_t k = 0; k < slots.size(); ++k) {
        RacePlace p = lv.gridSlot(slots[k]);
        GameObject* s =
            poseChild(spawns, "SpawnPoint" + std::to_string(k), lv, p.distance, p.offset);
        data->spawnPoint.push_back(&s->transform());
        data->startDistance.push_back(p.distance);
    }
    // On a circuit the cars start before the line's second passing, so a lap is added: a line at
    // 20 on an 800 m lap is reached at 820.
    data->finishDistance = lv.circuit ? L + lv.finishDistance : lv.finishDistance;

    // --- scenery -------------------------------------------------------------------------------
    TrackBuilder::buildRoad(root, lv.track, looks);
    glm::vec3 lo, hi;
    TrackBuilder::bounds(lv.track, lv.props, 220.0f, lo, hi);
    TrackBuilder::buildGround(root, lo, hi, looks);
    GameObject* fall = TrackBuilder::child(root, "FallOut");
    TrackBuilder::buildGroundCatchers(fall, lv.track, kElevated, "collider", "FallOut");
    // The same volumes again under a second tag: PlayerRaceScript respawns on "collider" and
    // AiData on "aicollider", so each kind of car answers to its own set.
    TrackBuilder::buildGroundCatchers(fall, lv.track, kElevated, "aicollider", "AiFallOut");
    glm::vec3 c = (lo + hi) * 0.5f, size(hi.x - lo.x + 200, 6.0f, hi.z - lo.z + 200);
    // A wide box below the whole level, larger than the ground's bounds by 200 in x and z, for
    // cars that miss the catchers under the raised road.
    TrackBuilder::trigger(fall, "WorldFallOut", "collider", glm::vec3(c.x, -15, c.z), glm::vec3(0),
                          size);
    TrackBuilder::trigger(fall, "WorldAiFallOut", "aicollider", glm::vec3(c.x, -15, c.z),
                          glm::vec3(0), size);
    TrackBuilder::buildProps(root, lv.props, looks);

    // --- coins and checkpoints ------------------------------------------------------------------
    std::vector<LevelCoin> coins;
    GameObject* cps = TrackBuilder::child(root, "checkpoints");
    RacePlace start = lv.gridSlot(lv.playerSlot());
    data->CheckPointsArea.push_back(
        poseChild(cps, "CheckPoint0", lv, start.distance, start.offset));
    for (size_t i = 0; i < lv.coins.size(); ++i) {
        const RacePlace& p = lv.coins[i];
        // Coin numbers start at 1 because checkpoint 0 is the player's grid slot. PlayerRaceScript
        // uses the number as an index, so coins and checkpoints must stay in the same order.
        coins.push_back({placeAt(lv, p.distance, p.offset, 1.2f), static_cast<int>(i) + 1});
        data->CheckPointsArea.push_back(
            poseChild(cps, "CheckPoint" + std::to_string(i + 1), lv, p.distance, p.offset));
    }
    data->checkpoints = &cps->transform();
    TrackBuilder::buildCoins(root, coins, looks);

    // --- finish --------------------------------------------------------------------------------
    LevelPose finishPose{placeAt(lv, lv.finishDistance, 0, 0),
                         glm::vec3(0, headingAt(lv, lv.finishDistance), 0)};
    // Placed by the distance within one lap; the longer data->finishDistance of a circuit wraps to
    // the same spot.
    GameObject* finish = TrackBuilder::buildFinish(root, lv.track, finishPose, looks);
    finish->addComponent<FinishLine>()->position = 0;

    // --- routes --------------------------------------------------------------------------------
    GameObject* routes = TrackBuilder::child(root, "Routes");
    for (size_t i = 0; i < lv.opponents.size(); ++i) {
        RacePlace p = lv.gridSlot(static_cast<int>(i));
        // The first point lies one step ahead of the slot, so the driver has something in front to
        // aim at. For a slot at 10 and a race of 800 m, points run from 18 to 850.
        float from = p.distance + kRouteStep;
        float to = p.distance + lv.raceDistance(static_cast<int>(i)) + kPastFinish;
        GameObject* r = TrackBuilder::child(routes, "Route" + std::to_string(i));
        std::vector<float> speeds;
        auto* route = r->addComponent<engine::WaypointRoute>(lanePoints(
            lv, from, to, p.offset, lv.opponents[i].lane, lv.opponents[i].cornering, speeds));
        data->routeSpeeds.push_back(std::move(speeds));
        // The points already cover the whole race, so looping would send the driver back to the
        // grid.
        route->setLoop(false);
        data->waypoints.push_back(route);
        data->opponentSpeeds.push_back(lv.opponents[i].speed);
    }

    // --- the race order's line and the racing line --------------------------------------------
    float lineEnd = data->finishDistance + kPastFinish;
    for (float d = 0; d <= lineEnd; d += kLineStep) {
        // The point wraps but the stored distance does not: on an 800 m lap, 804 is stored with
        // the point at 4, which tells the second passing from the first.
        data->line.push_back(placeAt(lv, d, 0, 0));
        data->lineDistance.push_back(d);
    }
    // It ends just past the line: on a circuit more would lay points over the grid, where the
    // autopilot, which starts at the point nearest the car, would begin at the end.
    float lineTo = start.distance + lv.raceDistance(lv.playerSlot()) + 8.0f;
    for (float d = start.distance + 6.0f; d <= lineTo; d += 6.0f) {
        float t = std::clamp((d - start.distance) / 40.0f, 0.0f, 1.0f);
        // Eases from the grid offset to the centreline, measured from the slot itself: an offset
        // of 3 is down to 1.5 after 20 m.
        float offset = start.offset * (1 - t * t * (3 - 2 * t));
        data->autopilotRoute.push_back(placeAt(lv, d, offset, 0.3f));
        data->autopilotSpeeds.push_back(lineSpeed(lv, d));
    }

    // --- cameras -------------------------------------------------------------------------------
    float back = start.distance - 14.0f;
    GameObject* mount = TrackBuilder::child(root, "CameraPosition", placeAt(lv, back, 0, 6.0f),
                                            glm::vec3(0, headingAt(lv, back), 0));
    data->CameraPosition = &mount->transform();
    // Stands 20 m past the line and 6 m to the right, turned by 180 degrees to face the arriving
    // cars.
    GameObject* finCam = TrackBuilder::child(
        root, "finishCameraTargetPosition", placeAt(lv, lv.finishDistance + 20.0f, 6.0f, 5.0f),
        glm::vec3(-10, headingAt(lv, lv.finishDistance) + 180.0f, 0));
    data->finishCameraTargetPosition = &finCam->transform();
    return root;
}

std::vector<LevelDataRaceModeScript*> RaceLevelBuilder::buildAll(engine::Scene& scene,
                                                                 const RaceLevelSet& set) {
    // Indexed by level number, so entry 0 stays null, as does a level that is missing: with only 1
    // and 3 present, the result is null, 1, null, 3. Callers must check for null. The minimum size
    // of 1 keeps entry 0 present even for an empty set.
    std::vector<LevelDataRaceModeScript*> out(std::max<size_t>(1, set.levels.size()), nullptr);
    for (size_t n = 1; n < set.levels.size(); ++n) {
        if (!set.levels[n]) continue;
        out[n] = build(*set.levels[n], scene)->getComponent<LevelDataRaceModeScript>();
    }
    // Errors are only logged, so one bad level does not keep the others from being built.
    for (const auto& e : set.errors)
        engine::logError("levels", "race level not built: {}", e.text());
    return out;
}

std::vector<LevelDataRaceModeScript*> RaceLevelBuilder::buildShipped(engine::Scene& scene) {
    return buildAll(scene, RaceLevelFile::loadAll());
}
