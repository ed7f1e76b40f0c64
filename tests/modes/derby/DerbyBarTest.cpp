// The health bar over an opponent, seen through the main camera: one size on screen whatever
// the car's distance, gone while the camera is at the car, and under the overlay's boxes rather
// than over them.
#include <gtest/gtest.h>

#include <cmath>

#include "modes/common/FollowTarget.h"
#include "modes/derby/DerbyBar.h"
#include "modes/derby/DerbyTemplates.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

using engine::GameObject;

namespace {

class DerbyBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::EngineLoop::reset();
        engine::SceneManager::clearRegistry();
        cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->addComponent<engine::Camera>();
        car = GameObject::create("Car");
        panel = DerbyTemplates::positionPanel().instantiate(glm::vec3(0));
        ft = panel->getComponent<FollowTarget>();
        ft->setTarget(car);
        ft->lookat = cam;
        bar = ft->HealthImage->gameObject().getComponent<DerbyBar>();
    }
    void TearDown() override { engine::EngineLoop::reset(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::EngineLoop::frame(0.02);
    }
    // The panel's width as a fraction of the view's width at its distance.
    float screenWidth() const {
        const float d = glm::length(panel->transform().position() - cam->transform().position());
        const float viewHeight = 2 * d * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        return 1.9f * panel->transform().localScale().x / (viewHeight * 16.0f / 9.0f);
    }
    int drawn() const {
        int n = 0;
        for (auto* r : panel->getComponentsInChildren<engine::MeshRenderer>()) n += r->enabled();
        return n;
    }
    GameObject* cam = nullptr;
    engine::Camera* camera = nullptr;
    GameObject* car = nullptr;
    GameObject* panel = nullptr;
    FollowTarget* ft = nullptr;
    DerbyBar* bar = nullptr;
};

TEST_F(DerbyBarTest, KeepsOneSizeOnScreenAndHidesWithTheCameraAtTheCar) {
    // Before, a car 2 m from the camera had a bar nearly as wide as the screen.
    struct Case {
        float distance;
        bool shown;
    } cases[] = {{60, true}, {25, true}, {8, true}, {4, true}, {2, false}, {0.5f, false}};
    float seen = -1;
    for (const Case& c : cases) {
        car->transform().setPosition({0, 0, -c.distance});
        frames(1);
        EXPECT_EQ(bar->shown(), c.shown) << c.distance << " m";
        EXPECT_EQ(drawn() > 0, c.shown) << c.distance << " m";
        if (!c.shown) continue;
        if (seen < 0) seen = screenWidth();
        EXPECT_NEAR(screenWidth(), seen, seen * 0.05f) << c.distance << " m";
        EXPECT_LT(screenWidth(), 0.12f) << c.distance << " m";
    }
    car->transform().setPosition({0, 0, -20});
    frames(1);
    EXPECT_TRUE(bar->shown()) << "back in view, it shows again";
    EXPECT_GT(drawn(), 1);
}

TEST_F(DerbyBarTest, HidesWhereItWouldShowOverAnOverlayBox) {
    GameObject* canvas = GameObject::create("Canvas");
    canvas->addComponent<engine::Canvas>();
    canvas->addComponent<engine::RectTransform>()->stretch();
    // A box at the top-left, like the status box.
    GameObject* box = GameObject::create("Status", canvas);
    box->addComponent<engine::RectTransform>()
        ->anchor({0, 1}, {0, 1})
        .size({380, 150})
        .at({210, -170});
    bar->keepClearOf.emplace_back(box);
    // 20 m ahead, then up and to the left, where the box covers the screen.
    struct Case {
        glm::vec3 at;
        bool shown;
    } cases[] = {{{0, -2.6f, -20}, true}, {{-13, 4.0f, -20}, false}, {{13, 4.0f, -20}, true}};
    for (const Case& c : cases) {
        car->transform().setPosition(c.at);
        frames(1);
        EXPECT_EQ(bar->shown(), c.shown) << c.at.x << ", " << c.at.y;
    }
    box->setActive(false);
    car->transform().setPosition(cases[1].at);
    frames(1);
    EXPECT_TRUE(bar->shown()) << "a hidden box hides nothing";
}

}  // namespace
