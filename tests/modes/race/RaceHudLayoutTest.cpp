// Where the starting lights show on the race's screen: from the moment they come up until they
// are gone, on a wide, a small and a squarish screen, they keep off the road ahead, the cars on
// the grid in front of the player, and the overlay's boxes (timer, race order, lives and coins,
// reset and pause).
#include <string>
#include <vector>

#include "RaceFixture.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiLayout.h"

namespace race_test {
namespace {

using engine::GameObject;

const engine::UiElement* laidOut(const engine::UiLayoutResult& l, const GameObject* g) {
    for (const auto& e : l.elements)
        if (e.object == g) return &e;
    return nullptr;
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool inside(const engine::Rect& r, glm::vec2 p) {
    return p.x > r.min.x && p.x < r.max.x && p.y > r.min.y && p.y < r.max.y;
}

std::string describe(const engine::Rect& r) {
    return "[" + std::to_string(static_cast<int>(r.min.x)) + "," +
           std::to_string(static_cast<int>(r.min.y)) + " - " +
           std::to_string(static_cast<int>(r.max.x)) + "," +
           std::to_string(static_cast<int>(r.max.y)) + "]";
}

const glm::vec2 kScreens[] = {{1280, 720}, {960, 540}, {1024, 768}};

using RaceHudLayoutTest = RaceTest;

TEST_F(RaceHudLayoutTest, TheStartingLightsKeepOffTheRoadTheCarsAheadAndTheOverlaysBoxes) {
    play(2);
    while (!race->LightsPanel->activeSelf()) frames(1);
    frames(1);
    const std::vector<std::string> boxes = {"TimeBox",    "PositionBox", "Heart",
                                            "text_Lives", "CoinIcon",    "textPointsGamePlay",
                                            "ResetCar",   "PauseButton"};
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 from = race->Player->transform().position();

    // What the player looks at while the lights count: the course ahead and the cars on it.
    for (glm::vec2 screen : kScreens) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        auto layout = engine::UiLayout::compute(screen, engine::Time::unscaledTime());
        const auto* lights = laidOut(layout, race->LightsPanel);
        ASSERT_NE(lights, nullptr);
        const glm::vec2 canvas = layout.canvasSize;
        auto onScreen = [&](glm::vec3 world, glm::vec2* at) {
            glm::vec3 v = camera->worldToViewportPoint(world, canvas.x / canvas.y);
            *at = {v.x * canvas.x, v.y * canvas.y};
            return v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
        };
        int seen = 0;
        for (GameObject* car : race->AICar) {
            // The body and the roof of each car in view.
            for (float up : {0.5f, 1.3f}) {
                glm::vec2 at;
                if (!onScreen(car->transform().position() + glm::vec3(0, up, 0), &at)) continue;
                ++seen;
                EXPECT_FALSE(inside(lights->rect, at))
                    << car->name() << " at " << at.x << "," << at.y << " under the lights "
                    << describe(lights->rect);
            }
        }
        EXPECT_GE(seen, 4) << "the cars ahead are in view";
        int road = 0;
        const LevelDataRaceModeScript* rec = record();
        for (const glm::vec3& p : rec->line) {
            float ahead = glm::length(p - from);
            if (ahead > 200) continue;
            glm::vec2 at;
            if (!onScreen(p, &at)) continue;
            ++road;
            EXPECT_FALSE(inside(lights->rect, at)) << "the road " << ahead << " m ahead at " << at.x
                                                   << "," << at.y << " under the lights";
        }
        EXPECT_GE(road, 5) << "the road ahead is in view";
    }

    // Through green and until the panel goes: never over the overlay's boxes.
    int checked = 0;
    while (race->LightsPanel->activeSelf()) {
        for (glm::vec2 screen : kScreens) {
            auto layout = engine::UiLayout::compute(screen, engine::Time::unscaledTime());
            const auto* lights = laidOut(layout, race->LightsPanel);
            if (!lights) continue;
            ++checked;
            EXPECT_GE(lights->rect.min.x, 0) << describe(lights->rect);
            EXPECT_LE(lights->rect.max.y, layout.canvasSize.y) << describe(lights->rect);
            for (const std::string& path : boxes) {
                GameObject* g = engine::SceneManager::findPath(path);
                ASSERT_NE(g, nullptr) << path;
                const auto* box = laidOut(layout, g);
                if (!box) continue;  // not shown yet
                EXPECT_FALSE(overlap(lights->rect, box->rect))
                    << "at " << engine::Time::time() << " s on " << screen.x << "x" << screen.y
                    << ": the lights " << describe(lights->rect) << " over " << path << " "
                    << describe(box->rect);
            }
        }
        frames(1);
    }
    EXPECT_GT(checked, 100);
    EXPECT_TRUE(race->raceStarted);
}

}  // namespace
}  // namespace race_test
