/*
 * Turns level descriptions into scene objects, one inactive root per level with a LevelDataScript
 * that points at the parts the controller and the car need later. The road is first lengthened by
 * a run-off, and the ground and the fall-out boxes are sized from that longer road, while the
 * finish gate is built from the track as described. Fall-out volumes and checkpoints form a
 * contract with PlayerScript: it reacts to the tag of the first and takes its respawn points from
 * the second. buildAll keeps the level number as the list index.
 */
#include "modes/stunt/StuntLevelBuilder.h"

#include <algorithm>
#include <string>

#include "modes/common/TrackBuilder.h"
#include "modes/stunt/CameraAngleChange.h"
#include "modes/stunt/LevelDataScript.h"
#include "modes/stunt/pathFollow.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

using engine::GameObject;

namespace {

GameObject* child(GameObject* parent, const std::string& name, glm::vec3 pos = glm::vec3(0),
                  glm::vec3 euler = glm::vec3(0)) {
    return TrackBuilder::child(parent, name, pos, euler);
}

// Road the car has past the finish gate to brake to a stop on, m.
constexpr float kRunOff = 90.0f;

// The level's road with a flat run-off after its last piece, so the road goes on at least
// kRunOff metres past the finish gate rather than ending at it.
TrackLayout withRunOff(const TrackLayout& track, const LevelPose& finish) {
    // Works on a copy, so the level's own track keeps its length for the finish gate. A track
    // without pieces comes back unchanged, as there is no end to extend.
    TrackLayout road = track;
    if (road.pieces.empty()) return road;
    const float length = TrackGeometry::length(road);
    const TrackSample end = TrackGeometry::at(road, length);
    // Metres of road already lying beyond the gate, measured along the direction at the road's
    // end. It is negative when the gate stands beyond the last piece.
    const float past = glm::dot(end.centre - finish.position, end.forward());
    TrackPiece runOff;
    runOff.kind = TrackPieceKind::Straight;
    // Only the part still lacking is added: with 30 m past the gate the piece is 60 m, with the
    // gate right at the end or beyond it 90 m. With 80 m past, 10 m would do, but a piece is at
    // least 20 m long.
    runOff.length = std::max(20.0f, kRunOff - std::max(past, 0.0f));
    runOff.width = road.pieces.back().width;
    road.pieces.push_back(runOff);
    return road;
}

}  // namespace

GameObject* StuntLevelBuilder::build(const StuntLevel& lv, engine::Scene& scene) {
    GameObject* root = scene.createObject("Level" + std::to_string(lv.levelNumber));
    // Inactive before anything is added, so nothing below joins the world or wakes up until the
    // controller picks this level.
    root->setActive(false);
    TrackLooks looks = TrackBuilder::looks(lv.palette);
    auto* data = root->addComponent<LevelDataScript>();
    data->levelNumber = lv.levelNumber;
    data->LevelTimer = lv.LevelTimer;
    data->skyIndex = lv.sky;

    GameObject* spawn = child(root, "SpawnPoint", lv.spawn.position, lv.spawn.rotation);
    data->spawnPoint = &spawn->transform();

    // Used for the road, the wall, the bounds and the fall-out boxes. Using the shorter lv.track
    // for one of these would leave the run-off without its share.
    const TrackLayout road = withRunOff(lv.track, lv.finish);
    TrackBuilder::buildRoad(root, road, looks);
    // A low wall across the end of the run-off stops a car that still rolls.
    if (!road.pieces.empty()) {
        const TrackSample end = TrackGeometry::at(road, TrackGeometry::length(road));
        // Raised by half its 1.2 m height, so its underside is level with the road's centre line;
        // the heading turns it square across the road.
        GameObject* wall = child(root, "RunOffWall", end.centre + glm::vec3(0, 0.6f, 0),
                                 glm::vec3(0, end.heading, 0));
        // One metre wider than the road, half a metre over each edge: a 10 m road gets an 11 m
        // wall and leaves no gap at the sides.
        const glm::vec3 size(end.width + 1.0f, 1.2f, 1.0f);
        wall->addComponent<engine::BoxCollider>(size);
        engine::MeshRenderer::addPrimitiveChild(wall, "Look", engine::Primitive::Box, looks.kerbRed,
                                                glm::vec3(0), size);
        // The stripe is moved 2 cm along the wall's depth and made slightly narrower, so its faces
        // don't coincide with the wall's and flicker.
        engine::MeshRenderer::addPrimitiveChild(wall, "Stripe", engine::Primitive::Box,
                                                looks.kerbWhite, glm::vec3(0, 0.1f, -0.02f),
                                                glm::vec3(size.x * 0.98f, 0.3f, size.z));
    }

    // bounds of the whole level, for the ground and its fall-out volume
    glm::vec3 lo, hi;
    TrackBuilder::bounds(road, lv.props, 300.0f, lo, hi);
    TrackBuilder::buildGround(root, lo, hi, looks);

    // Fall-out boxes under every stretch of road and every gap, and one over the whole ground.
    GameObject* fall = child(root, "FallOut");
    // "collider" is the tag PlayerScript respawns on; under another tag the car would fall without
    // being put back.
    TrackBuilder::buildFallOutBelow(fall, road, "collider", "FallOut");
    glm::vec3 c = (lo + hi) * 0.5f;
    // Centred at height 1 and 3 high, so it reaches from -0.5 to 2.5 and catches a car resting on
    // the ground, not only one passing through. Sideways it spans the full bounds: x from -400 to
    // 600 gives a centre of 100 and a width of 1000.
    TrackBuilder::trigger(fall, "GroundFallOut", "collider", glm::vec3(c.x, 1.0f, c.z),
                          glm::vec3(0), glm::vec3(hi.x - lo.x, 3.0f, hi.z - lo.z));
    TrackBuilder::buildCoins(root, lv.coins, looks);
    // Gets the track without the run-off, so the extra road doesn't enter into how the gate is
    // built.
    TrackBuilder::buildFinish(root, lv.track, lv.finish, looks);

    GameObject* cps = child(root, "checkpoints");
    // Kept in the order of the list, because a coin's number is an index into the path that
    // PlayerScript takes from this group. Reordering the checkpoints would send cars back to the
    // wrong place.
    for (size_t i = 0; i < lv.checkpoints.size(); ++i) {
        GameObject* cp = child(cps, "CheckPoint" + std::to_string(i), lv.checkpoints[i].position,
                               lv.checkpoints[i].rotation);
        data->CheckPointsArea.push_back(cp);
    }
    data->checkpoints = &cps->transform();

    GameObject* introPath = child(root, "IntroPath");
    for (size_t i = 0; i < lv.intro.points.size(); ++i)
        child(introPath, "Point" + std::to_string(i), lv.intro.points[i]);
    // The mount carries the path follower, and the controller hangs the camera on it for the
    // intro. The path points are its siblings rather than its children, so they stay put while the
    // mount moves.
    GameObject* mount = child(root, "CameraPosition", lv.intro.CameraPosition.position,
                              lv.intro.CameraPosition.rotation);
    auto* fly = mount->addComponent<pathFollow>();
    fly->PathGroup = &introPath->transform();
    fly->RestartingPoint = lv.intro.RestartingPoint;
    fly->movingSpeed = lv.intro.movingSpeed;
    fly->damping = lv.intro.damping;
    fly->DistanceFrompoint = lv.intro.DistanceFrompoint;
    data->CameraPosition = &mount->transform();

    GameObject* finCam =
        child(root, "finishCameraTargetPosition", lv.finishCameraTargetPosition.position,
              lv.finishCameraTargetPosition.rotation);
    data->finishCameraTargetPosition = &finCam->transform();

    GameObject* vols = child(root, "CameraVolumes");
    for (size_t i = 0; i < lv.cameraVolumes.size(); ++i) {
        const StuntCameraVolume& v = lv.cameraVolumes[i];
        // "Untagged" keeps these volumes out of PlayerScript's tag checks; the component added
        // below does the reacting.
        GameObject* g = TrackBuilder::trigger(vols, "CameraVolume" + std::to_string(i), "Untagged",
                                              v.pose.position, v.pose.rotation, v.size);
        auto* cam = g->addComponent<CameraAngleChange>();
        cam->camDistance = v.camDistance;
        cam->camAngle = v.camAngle;
        cam->changeDistance = v.changeDistance;
        cam->changeHeight = v.changeHeight;
    }

    // Position and speed are pushed in pairs, so both lists have the same length and one index
    // serves for both.
    for (const auto& p : lv.autopilotRoute) {
        data->autopilotRoute.push_back(p.position);
        data->autopilotSpeeds.push_back(p.speed);
    }

    TrackBuilder::buildProps(root, lv.props, looks);
    // Still inactive: the controller switches on the one level it plays.
    return root;
}

std::vector<LevelDataScript*> StuntLevelBuilder::buildAll(engine::Scene& scene,
                                                          const StuntLevelSet& set) {
    // At least one entry, so slot 0 exists even for an empty set. With levels 1 and 3 present and
    // 2 absent the result is null, level 1, null, level 3; closing the gap would shift the level
    // numbers.
    std::vector<LevelDataScript*> out(std::max<size_t>(1, set.levels.size()), nullptr);
    for (size_t n = 1; n < set.levels.size(); ++n) {
        if (!set.levels[n]) continue;
        GameObject* g = build(*set.levels[n], scene);
        out[n] = g->getComponent<LevelDataScript>();
    }
    // A level that failed to load leaves its slot null and is logged; the others are still built.
    for (const auto& e : set.errors) engine::logError("levels", "level not built: {}", e.text());
    return out;
}

std::vector<LevelDataScript*> StuntLevelBuilder::buildShipped(engine::Scene& scene) {
    return buildAll(scene, StuntLevelFile::loadAll());
}
