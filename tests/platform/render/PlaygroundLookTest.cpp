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

TEST_F(WindowTest, TheDressedPlaygroundShowsThePlayersCar) {
    SceneManager::registerScene(90, "DressedPlayground", [](Scene& s) {
        scenes::buildPlayground(s);
        scenes::dressPlayground(s);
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
