// The developer playground has no renderers of its own: this dresses it the way the scene is
// meant to be dressed (boxes for its blocks, the car look for its cars, a camera on the follow
// camera's object, a sky) and checks the picture shows the player's car.
#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/CarLook.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sky.h"
#include "scenes/PlaygroundScene.h"

using namespace engine;

namespace {

void dress(Scene& scene) {
    auto box = [&](const char* name, glm::vec4 c) {
        if (GameObject* g = scene.find(name)) MeshRenderer::addPrimitive(g, Primitive::Box, c);
    };
    box("Ground", {0.36f, 0.66f, 0.32f, 1});
    box("Ramp", {0.98f, 0.82f, 0.1f, 1});
    box("Jump", {0.98f, 0.55f, 0.1f, 1});
    if (GameObject* zone = scene.find("TriggerZone"))
        MeshRenderer::addPrimitive(zone, Primitive::Box,
                                   Material::create("Transparent/Unlit", {0.3f, 0.8f, 1, 0.3f}));
    if (GameObject* wall = scene.find("BoxWall"))
        for (auto& b : wall->children())
            MeshRenderer::addPrimitive(b.get(), Primitive::Box, glm::vec4(0.75f, 0.55f, 0.35f, 1));
    CarLook::decorate(scene.find("Player"), {0.92f, 0.12f, 0.1f, 1});
    for (const char* n : {"AICar0", "AICar1", "AICar2"})
        CarLook::decorate(scene.find(n), {0.15f, 0.35f, 0.9f, 1});
    CarLook::decorate(scene.find("Chaser"), {0.1f, 0.1f, 0.1f, 1});
    if (GameObject* cam = scene.find("MainCamera")) {
        cam->setTag("MainCamera");
        cam->addComponent<Camera>()->farClipPlane = 500;
    }
    RenderSettings::skybox = Sky::material(0);
}

}  // namespace

TEST_F(WindowTest, TheDressedPlaygroundShowsThePlayersCar) {
    SceneManager::registerScene(90, "DressedPlayground", [](Scene& s) {
        scenes::buildPlayground(s);
        dress(s);
    });
    ASSERT_TRUE(SceneManager::loadScene("DressedPlayground"));
    for (int i = 0; i < 30; ++i) EngineLoop::frame(0.02);
    Picture p = shoot("ravelock_playground.png");
    ASSERT_EQ(p.w, width);
    int red = 0;
    for (int y = p.h / 3; y < p.h; ++y)
        for (int x = p.w / 4; x < p.w * 3 / 4; ++x) {
            auto c = p.at(x, y);
            if (c.r > 120 && c.g < 70 && c.b < 70) ++red;
        }
    EXPECT_GT(red, 300);  // the player's paint, in front of the follow camera
    SceneManager::clearRegistry();
}
