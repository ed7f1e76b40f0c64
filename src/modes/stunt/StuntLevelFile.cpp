/*
 * Fills a StuntLevel from one parsed JSON document, pulling its fields through the reader, which
 * also records what went wrong. That failed state is shared by the steps: the element loops stop
 * on it, and the index checks are skipped once it is set. Order matters in two places: coin
 * numbers are checked against the checkpoints already read, and the intro's RestartingPoint
 * against the points already read.
 */
#include "modes/stunt/StuntLevelFile.h"

#include "modes/common/LevelFileReader.h"

using nlohmann::json;

namespace {

using Reader = LevelFileReader;

void readIntro(Reader& r, const json& doc, StuntIntro& intro) {
    const json* in = r.member(doc, "", "intro", true);
    // Without an intro object the StuntIntro keeps its member defaults and has no points.
    if (!in) return;
    if (const json* pts = r.list(*in, "intro", "points", false, Reader::kMaxCameraPoints)) {
        if (pts->empty()) r.fail("intro.points", "must hold at least one point");
        for (size_t i = 0; i < pts->size() && !r.failed(); ++i)
            intro.points.push_back(r.vec3Value((*pts)[i], Reader::at("intro.points", i)));
    }
    intro.RestartingPoint = r.integer(*in, "intro", "RestartingPoint");
    // The index is 0-based: with 4 points, 0 to 3 pass and 4 is refused. Testing failed() first
    // keeps a list that was already refused from being reported again as a bad index.
    if (!r.failed() && (intro.RestartingPoint < 0 ||
                        intro.RestartingPoint >= static_cast<int>(intro.points.size())))
        r.fail("intro.RestartingPoint", std::to_string(intro.RestartingPoint) + " is outside the " +
                                            std::to_string(intro.points.size()) + " points");
    intro.movingSpeed = r.positive(*in, "intro", "movingSpeed");
    intro.damping = r.positive(*in, "intro", "damping");
    intro.DistanceFrompoint = r.positive(*in, "intro", "DistanceFrompoint");
    intro.CameraPosition = r.pose(*in, "intro", "CameraPosition");
}

}  // namespace

StuntLevel StuntLevelFormat::read(Reader& r, const json& doc) {
    StuntLevel lv;
    lv.levelNumber = r.integer(doc, "", "levelNumber", 1, Reader::kMaxLevelNumber);
    lv.name = r.text(doc, "", "name", std::string());
    lv.LevelTimer = r.positive(doc, "", "LevelTimer");
    lv.sky = r.integer(doc, "", "sky", 0, LevelFileReader::kSkyCount - 1);

    r.readPalette(doc, lv.palette);

    lv.spawn = r.pose(doc, "", "spawn");
    r.readTrack(doc, lv.track);

    if (const json* cps = r.list(doc, "", "checkpoints", false, Reader::kMaxCheckpoints)) {
        if (cps->empty()) r.fail("checkpoints", "must hold at least one respawn point");
        for (size_t i = 0; i < cps->size() && !r.failed(); ++i)
            lv.checkpoints.push_back(r.poseValue((*cps)[i], Reader::at("checkpoints", i)));
    }
    if (const json* coins = r.list(doc, "", "coins", false, Reader::kMaxCoins)) {
        for (size_t i = 0; i < coins->size() && !r.failed(); ++i) {
            std::string path = Reader::at("coins", i);
            LevelCoin c;
            c.position = r.vec3((*coins)[i], path, "position");
            c.number = r.integer((*coins)[i], path, "number");
            // Must run after the checkpoints are read, because number is a 0-based index into
            // them: with 6 checkpoints, 5 passes and 9 is refused. The cast keeps the comparison
            // signed.
            if (!r.failed() &&
                (c.number < 0 || c.number >= static_cast<int>(lv.checkpoints.size())))
                r.fail(Reader::at(path, "number"), std::to_string(c.number) + " is outside the " +
                                                       std::to_string(lv.checkpoints.size()) +
                                                       " checkpoints");
            lv.coins.push_back(c);
        }
    }
    lv.finish = r.pose(doc, "", "finish");
    readIntro(r, doc, lv.intro);
    lv.finishCameraTargetPosition = r.pose(doc, "", "finishCameraTargetPosition");

    if (const json* vols = r.list(doc, "", "cameraVolumes", true, Reader::kMaxCameraPoints)) {
        for (size_t i = 0; i < vols->size() && !r.failed(); ++i) {
            const json& v = (*vols)[i];
            std::string path = Reader::at("cameraVolumes", i);
            StuntCameraVolume cv;
            // The pose is read from the volume's own object, so its fields sit beside "size"
            // instead of under a key of their own as for "spawn".
            cv.pose = r.poseValue(v, path);
            cv.size = r.vec3(v, path, "size");
            // One flat side is enough to refuse the box: 10 by 0 by 4 fails.
            if (!r.failed() && !(cv.size.x > 0 && cv.size.y > 0 && cv.size.z > 0))
                r.fail(Reader::at(path, "size"), "every side must be above 0");
            // 6 and 3 repeat the member defaults of StuntCameraVolume; keep the two in step.
            cv.camDistance = r.positive(v, path, "camDistance", 6.0f);
            cv.camAngle = r.number(v, path, "camAngle", 3.0f);
            cv.changeDistance = r.boolean(v, path, "changeDistance", false);
            cv.changeHeight = r.boolean(v, path, "changeHeight", false);
            // Both flags are false by default, so a volume has to turn on at least one of them.
            if (!r.failed() && !cv.changeDistance && !cv.changeHeight)
                r.fail(path, "changes neither the distance nor the height");
            lv.cameraVolumes.push_back(cv);
        }
    }

    if (const json* route = r.list(doc, "", "autopilotRoute", false, Reader::kMaxRoutePoints)) {
        // One point gives no stretch to drive along; two are the least that do.
        if (!r.failed() && route->size() < 2)
            r.fail("autopilotRoute", "must hold at least 2 points");
        for (size_t i = 0; i < route->size() && !r.failed(); ++i) {
            std::string path = Reader::at("autopilotRoute", i);
            StuntRoutePoint p;
            p.position = r.vec3((*route)[i], path, "position");
            p.speed = r.positive((*route)[i], path, "speed", 70.0f);
            lv.autopilotRoute.push_back(p);
        }
    }

    r.readProps(doc, lv.props);
    // Also reached after a failure, with lv only partly filled, so the caller has to ask the
    // reader before using it.
    return lv;
}
