#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

#include "DrivingWorldFixture.h"
#include "modes/common/CarBuilder.h"
#include "modes/common/NumberCoin.h"
#include "modes/stunt/IngameManager.h"
#include "modes/stunt/LevelDataScript.h"
#include "modes/stunt/StuntLevelBuilder.h"
#include "modes/stunt/StuntLevelFile.h"
#include "modes/stunt/pathFollow.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarInput.h"

using engine::GameObject;

namespace {

const StuntLevelSet& levels() {
    static const StuntLevelSet set = StuntLevelFile::loadAll();
    return set;
}

std::vector<GameObject*> tagged(GameObject* root, const std::string& tag) {
    std::vector<GameObject*> out;
    root->visit([&](GameObject& g) {
        if (g.compareTag(tag)) out.push_back(&g);
        return true;
    });
    return out;
}

// A fall-out box in its own axes, for quick point and column tests.
struct Volume {
    glm::mat4 toLocal;
    glm::vec3 centre, half;
    explicit Volume(GameObject* g) {
        auto* box = g->getComponent<engine::BoxCollider>();
        toLocal = glm::inverse(g->transform().localToWorld());
        centre = box->center();
        half = box->size() * 0.5f;
    }
    glm::vec3 local(glm::vec3 p) const { return glm::vec3(toLocal * glm::vec4(p, 1)) - centre; }
    bool contains(glm::vec3 p) const {
        glm::vec3 l = local(p);
        return std::abs(l.x) <= half.x && std::abs(l.y) <= half.y && std::abs(l.z) <= half.z;
    }
    // Some point of the vertical column from `bottom` up to `top` lies inside (boxes turn about
    // the vertical only, so the column stays vertical in the box's axes).
    bool crossesColumn(glm::vec3 top, float bottom) const {
        glm::vec3 a = local(top), b = local(glm::vec3(top.x, bottom, top.z));
        return std::abs(a.x) <= half.x && std::abs(a.z) <= half.z && std::min(a.y, b.y) <= half.y &&
               std::max(a.y, b.y) >= -half.y;
    }
};

std::vector<Volume> volumesOf(const std::vector<GameObject*>& objects) {
    std::vector<Volume> out;
    for (GameObject* g : objects) out.emplace_back(g);
    return out;
}

bool insideAny(const std::vector<Volume>& volumes, glm::vec3 p) {
    for (const Volume& v : volumes)
        if (v.contains(p)) return true;
    return false;
}

// Remembers the tags of the trigger volumes its car enters.
struct TriggerProbe : engine::Component {
    std::vector<std::string> entered;
    void onTriggerEnter(engine::Collider& other) override {
        entered.push_back(other.gameObject().tag());
    }
    bool saw(const std::string& tag) const {
        return std::find(entered.begin(), entered.end(), tag) != entered.end();
    }
};

class StuntLevelBuilderTest : public DrivingWorldTest {
  protected:
    // Loads a scene holding level n; with `car` >= 0 the level is active and that car stands at
    // its spawn point.
    GameObject* loadLevel(int n, int car = -1) {
        record = nullptr;
        player = nullptr;
        engine::SceneManager::registerScene(70, "StuntContent", [this, n, car](engine::Scene& s) {
            record = StuntLevelBuilder::build(*levels().levels[static_cast<size_t>(n)], s);
            if (car < 0) return;
            record->setActive(true);
            auto* data = record->getComponent<LevelDataScript>();
            player = carTemplate(car).instantiate(data->spawnPoint->position(),
                                                  data->spawnPoint->rotation());
            player->setTag("Player");
            probe = player->addComponent<TriggerProbe>();
        });
        EXPECT_TRUE(engine::SceneManager::loadScene("StuntContent"));
        frames(1);
        return record;
    }
    GameObject* record = nullptr;
    GameObject* player = nullptr;
    TriggerProbe* probe = nullptr;
};

TEST_F(StuntLevelBuilderTest, RecordCarriesItsDataAndEveryPart) {
    ASSERT_TRUE(levels().ok());
    for (int n = 1; n <= 12; ++n) {
        const StuntLevel& lv = *levels().levels[static_cast<size_t>(n)];
        GameObject* rec = loadLevel(n);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->name(), "Level" + std::to_string(n));
        EXPECT_FALSE(rec->activeSelf()) << "records wait inactive until chosen";
        auto* data = rec->getComponent<LevelDataScript>();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->levelNumber, n);
        EXPECT_FLOAT_EQ(data->LevelTimer, lv.LevelTimer);
        EXPECT_EQ(data->skyIndex, lv.sky);
        ASSERT_NE(data->spawnPoint, nullptr);
        EXPECT_LT(glm::length(data->spawnPoint->position() - lv.spawn.position), 1e-3f);
        ASSERT_NE(data->checkpoints, nullptr);
        EXPECT_EQ(data->checkpoints->childCount(), static_cast<int>(lv.checkpoints.size()));
        ASSERT_NE(data->finishCameraTargetPosition, nullptr);
        ASSERT_NE(data->CameraPosition, nullptr);
        auto* fly = data->CameraPosition->gameObject().getComponent<pathFollow>();
        ASSERT_NE(fly, nullptr);
        ASSERT_NE(fly->PathGroup, nullptr);
        EXPECT_EQ(fly->PathGroup->childCount(), static_cast<int>(lv.intro.points.size()));
        EXPECT_FALSE(
            fly->PathGroup->gameObject().isDescendantOf(&data->CameraPosition->gameObject()))
            << "the fly-over's points must not ride along with the mount";
        EXPECT_EQ(fly->RestartingPoint, lv.intro.RestartingPoint);
        EXPECT_FLOAT_EQ(fly->movingSpeed, lv.intro.movingSpeed);
        EXPECT_EQ(data->autopilotRoute.size(), lv.autopilotRoute.size());

        auto finishes = tagged(rec, "finish");
        ASSERT_EQ(finishes.size(), 1u) << n;
        auto* fbox = finishes[0]->getComponent<engine::BoxCollider>();
        ASSERT_NE(fbox, nullptr);
        EXPECT_TRUE(fbox->isTrigger());

        auto coins = tagged(rec, "Coin");
        EXPECT_EQ(coins.size(), lv.coins.size());
        for (GameObject* c : coins) {
            auto* nc = c->getComponent<NumberCoin>();
            ASSERT_NE(nc, nullptr);
            EXPECT_GE(nc->number, 0);
            EXPECT_LT(nc->number, data->checkpoints->childCount());
            ASSERT_NE(c->getComponent<engine::BoxCollider>(), nullptr);
            EXPECT_TRUE(c->getComponent<engine::BoxCollider>()->isTrigger());
        }
        for (GameObject* v : tagged(rec, "collider"))
            EXPECT_TRUE(v->getComponent<engine::BoxCollider>()->isTrigger()) << v->name();
        auto* track = rec->findChild("Track");
        ASSERT_NE(track, nullptr);
        ASSERT_NE(track->getComponent<engine::MeshCollider>(), nullptr);
        EXPECT_GT(track->getComponent<engine::MeshCollider>()->triangleCount(), 100);
    }
}

// Below every point of the road and of the autopilot's line (over the gaps too) some fall-out
// volume waits, well below; and no volume reaches up into the space a car drives through.
TEST_F(StuntLevelBuilderTest, FallOutVolumesLieUnderTheWholeTrackAndNeverOnIt) {
    for (int n = 1; n <= 12; ++n) {
        const StuntLevel& lv = *levels().levels[static_cast<size_t>(n)];
        GameObject* rec = loadLevel(n);
        auto volumes = volumesOf(tagged(rec, "collider"));
        ASSERT_FALSE(volumes.empty());
        auto caught = [&](glm::vec3 p) {
            for (const Volume& v : volumes)
                if (v.crossesColumn(p - glm::vec3(0, 5.0f, 0), p.y - 20.0f)) return true;
            return false;
        };
        std::vector<glm::vec3> line;
        for (const auto& q : lv.autopilotRoute) line.push_back(q.position);
        // and between the route points, where the jumps are
        for (size_t i = 0; i + 1 < lv.autopilotRoute.size(); ++i)
            for (float t : {0.25f, 0.5f, 0.75f})
                line.push_back(
                    glm::mix(lv.autopilotRoute[i].position, lv.autopilotRoute[i + 1].position, t));
        for (glm::vec3 p : line)
            EXPECT_TRUE(caught(p)) << lv.file << " at " << p.x << "," << p.y << "," << p.z;
        for (const auto& q : TrackGeometry::roadSamples(lv.track, 3.0f)) {
            for (float side : {-0.45f, 0.0f, 0.45f}) {
                glm::vec3 p = q.centre + q.right() * (side * q.width);
                EXPECT_TRUE(caught(p)) << lv.file << " road at " << q.distance;
                for (float up : {0.2f, 1.0f, 2.5f, 4.0f})
                    EXPECT_FALSE(insideAny(volumes, p + glm::vec3(0, up, 0)))
                        << lv.file << " a fall-out volume reaches the road at " << q.distance;
            }
        }
    }
}

// A car put at each level's spawn settles on its four wheels on the road and stays there.
TEST_F(StuntLevelBuilderTest, CarAtEverySpawnRestsOnTheTrack) {
    for (int n = 1; n <= 12; ++n) {
        loadLevel(n, 0);
        ASSERT_NE(player, nullptr);
        glm::vec3 start = player->transform().position();
        frames(75);
        auto* cc = player->getComponent<engine::CarController>();
        EXPECT_EQ(cc->wheelsOnGround(), 4) << "level " << n;
        EXPECT_LT(glm::length(player->transform().position() - start), 1.0f) << "level " << n;
        EXPECT_GT(player->transform().up().y, 0.98f) << "level " << n;
        EXPECT_FALSE(probe->saw("collider")) << "level " << n;
    }
}

// A car put back at a respawn point must stay there: every point lies on level road, a few
// metres either way along the car's heading and across it.
TEST_F(StuntLevelBuilderTest, EveryRespawnPointIsOnLevelGround) {
    const float maxTilt = std::cos(glm::radians(0.75f));
    for (int n = 1; n <= 12; ++n) {
        const StuntLevel& lv = *levels().levels[static_cast<size_t>(n)];
        loadLevel(n);
        record->setActive(true);
        frames(1);
        for (size_t i = 0; i < lv.checkpoints.size(); ++i) {
            const LevelPose& cp = lv.checkpoints[i];
            glm::quat rot(glm::radians(cp.rotation));
            glm::vec3 ahead = rot * glm::vec3(0, 0, 1), across = rot * glm::vec3(1, 0, 0);
            for (glm::vec3 offset :
                 {glm::vec3(0.0f), ahead * 3.0f, ahead * -3.0f, across * 2.0f, across * -2.0f}) {
                engine::RaycastHit hit;
                glm::vec3 from = cp.position + offset + glm::vec3(0, 1.0f, 0);
                ASSERT_TRUE(engine::Physics::raycast(from, {0, -1, 0}, 6.0f, hit))
                    << lv.file << " checkpoint " << i << ": no road under it";
                EXPECT_GE(hit.normal.y, maxTilt)
                    << lv.file << " checkpoint " << i << " stands on a slope of "
                    << glm::degrees(std::acos(std::min(1.0f, hit.normal.y))) << " degrees";
            }
        }
    }
}

}  // namespace

namespace {

// The autopilot, following a level's own line, crosses the finish without ever falling into a
// fall-out volume, inside the level's time limit, even in the starter car slowed down the way
// the stunt controller slows it on later levels. STUNT_LEVEL=n and STUNT_CAR=i narrow or change
// the run.
TEST_F(StuntLevelBuilderTest, AutopilotDrivesEveryLevelToTheFinish) {
    const char* only = std::getenv("STUNT_LEVEL");
    for (int n = 1; n <= 12; ++n) {
        if (only && std::atoi(only) != n) continue;
        const StuntLevel& lv = *levels().levels[static_cast<size_t>(n)];
        const char* carEnv = std::getenv("STUNT_CAR");
        int car = carEnv ? std::atoi(carEnv) : 0;
        loadLevel(n, car);
        ASSERT_NE(player, nullptr);
        IngameManager::weakenOldCar(*player->getComponent<engine::CarController>(), car, n);
        std::vector<glm::vec3> route;
        for (const auto& q : lv.autopilotRoute) route.push_back(q.position);
        engine::Autopilot::of(*player)->follow(route, false);
        float t = 0;
        while (t < lv.LevelTimer && !probe->saw("finish") && !probe->saw("collider")) {
            frames(10);
            t += 0.2f;
        }
        auto* pilot = engine::Autopilot::of(*player);
        glm::vec3 p = player->transform().position();
        EXPECT_TRUE(probe->saw("finish"))
            << "level " << n << " after " << t << " s: at " << p.x << "," << p.y << "," << p.z
            << " heading for route point " << pilot->currentPoint() << " of " << pilot->pointCount()
            << (probe->saw("collider") ? ", fell off" : "");
        std::printf("level %d: %s after %.1f s (limit %.0f)\n", n,
                    probe->saw("finish") ? "finished" : "FAILED", t, lv.LevelTimer);
    }
}

}  // namespace

namespace {

// The longest track a level file may hold builds at once and carries a car: its road collider
// stays within what the physics engine can index (a single 1 km piece once crashed it).
TEST_F(StuntLevelBuilderTest, TheLongestTrackAFileAllowsBuildsAndCarriesACar) {
    StuntLevel lv = *levels().levels[1];
    lv.track.pieces.clear();
    for (int i = 0; i < 10; ++i) {
        TrackPiece p;
        p.kind = TrackPieceKind::Straight;
        p.length = 1999.0f;
        lv.track.pieces.push_back(p);
    }
    GameObject* built = nullptr;
    engine::SceneManager::registerScene(72, "LongTrack", [&](engine::Scene& s) {
        built = StuntLevelBuilder::build(lv, s);
        built->setActive(true);
        auto* data = built->getComponent<LevelDataScript>();
        player =
            carTemplate(0).instantiate(data->spawnPoint->position(), data->spawnPoint->rotation());
    });
    ASSERT_TRUE(engine::SceneManager::loadScene("LongTrack"));
    frames(75);
    ASSERT_NE(built, nullptr);
    auto* mesh = built->findChild("Track")->getComponent<engine::MeshCollider>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_LE(mesh->triangleCount(), 2 * engine::MeshCollider::kMaxTrianglesPerPart);
    EXPECT_EQ(player->getComponent<engine::CarController>()->wheelsOnGround(), 4);
    // The far end of the road is solid too.
    engine::RaycastHit hit;
    const glm::vec3 far = lv.track.start + glm::vec3(0, 5, -19980.0f);
    EXPECT_TRUE(engine::Physics::raycast(far, glm::vec3(0, -1, 0), 20, hit));
}

}  // namespace
