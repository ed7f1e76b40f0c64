/*
 * Renders small scenes in a real window and judges them from screenshots, using chosen pixels or
 * whole-picture sums against loose colour limits instead of stored images. A drawing test sets up
 * its objects, runs a frame so that the change is drawn, then shoots and reads pixels, with row 0
 * at the top. The fixture resets the engine and render settings around each test, while the sky
 * materials are shared objects that outlive a scene.
 */
#include <epoxy/gl.h>

#include <set>

#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sky.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

using namespace engine;

namespace {

// Ground, a box car, a camera looking at it, a day sky and a canvas with a blue panel at the
// bottom-left and a title.
void buildScene() {
    addCameraOverGround();

    auto* car = GameObject::create("Car");
    car->transform().setPosition({0, 0.5f, 0});
    auto paint = Material::create("Reflective/Bumped Specular", {0.9f, 0.1f, 0.1f, 1});
    MeshRenderer::addPrimitiveChild(car, "Body", Primitive::Box, paint, {0, 0, 0},
                                    {1.8f, 0.6f, 3.6f});
    // Primitives are one unit across, so the scale is the size: the body reaches 0.3 above its
    // centre and the cabin is 0.5 high, so a centre at 0.3 + 0.25 = 0.55 rests it on the body.
    MeshRenderer::addPrimitiveChild(car, "Cabin", Primitive::Wedge, paint, {0, 0.55f, 0.2f},
                                    {1.5f, 0.5f, 1.6f});
    auto tyre = Material::create("Standard", {0.1f, 0.1f, 0.1f, 1});
    // The cylinder's own axis is upright, so 0.3 is the tyre's width; the quarter turn about Z
    // lays that axis across the car.
    for (float x : {-0.95f, 0.95f})
        for (float z : {-1.2f, 1.2f})
            MeshRenderer::addPrimitiveChild(car, "Wheel", Primitive::Cylinder, tyre, {x, -0.2f, z},
                                            {0.7f, 0.3f, 0.7f}, {0, 0, 90});
    RenderSettings::skybox = Sky::material(0);

    auto* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>()->stretch();
    auto* panel = GameObject::create("Panel", canvas);
    // Both anchors sit on the bottom-left corner, so the position is an offset from it: the panel
    // covers 20 to 220 across and 20 to 120 up.
    panel->addComponent<RectTransform>()->anchor({0, 0}, {0, 0}).size({200, 100}).at({120, 70});
    panel->addComponent<Image>()->color = {0, 0, 1, 1};
    auto* title = GameObject::create("Title", canvas);
    title->addComponent<RectTransform>()->anchor({0.5f, 1}, {0.5f, 1}).size({600, 90}).at({0, -60});
    auto* t = title->addComponent<Text>();
    t->text = "RAVELOCK";
    t->fontSize = 64;
    t->color = {1, 1, 1, 1};
}

}  // namespace

TEST_F(WindowTest, DrawsTheSceneAndTheUiWhereTheLayoutPutsThem) {
    buildScene();
    EngineLoop::frame(0.02);
    Picture p = shoot("ravelock_smoke.png");
    ASSERT_EQ(p.w, width);
    ASSERT_EQ(p.h, height);

    // Not blank: many distinct colours.
    std::set<int> colours;
    for (int y = 0; y < p.h; y += 7)
        for (int x = 0; x < p.w; x += 7) {
            auto c = p.at(x, y);
            // Four bits per channel in one key, so (230, 25, 25) becomes 0xE11 and slight shading
            // differences mostly count as one colour.
            colours.insert((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
        }
    EXPECT_GT(colours.size(), 20u);

    // The blue panel: centre at (120, 70) reference pixels from the bottom-left, at half scale.
    auto blue = p.at(60, p.h - 35);
    EXPECT_LT(blue.r, 20);
    EXPECT_LT(blue.g, 20);
    EXPECT_GT(blue.b, 235);
    // Just outside the panel's right edge (x = 220 ref → 110 px) it is the scene again.
    auto outside = p.at(116, p.h - 35);
    EXPECT_FALSE(outside.b > 235 && outside.r < 20);

    // The sky at the top corner is blue-ish, the car in the middle red, the ground green.
    auto sky = p.at(8, 8);
    EXPECT_GT(sky.b, sky.r);
    auto car = p.at(p.w / 2, p.h / 2 + 10);
    EXPECT_GT(car.r, car.g + 40);
    auto grass = p.at(p.w / 2, p.h - 8);
    EXPECT_GT(grass.g, grass.r);

    // The title's white letters, top-centre.
    int white = 0;
    // At half scale the 600 by 90 title, centred 60 below the top edge, is 300 pixels wide and
    // spans rows 7 to 53, so this box holds all of it.
    for (int y = 0; y < 60; ++y)
        for (int x = p.w / 2 - 150; x < p.w / 2 + 150; ++x) {
            auto c = p.at(x, y);
            if (c.r > 230 && c.g > 230 && c.b > 230) ++white;
        }
    EXPECT_GT(white, 200);
}

TEST_F(WindowTest, EveryQualityLevelAndSkyRendersWithoutGlErrors) {
    buildScene();
    for (int level : {0, 2, 4, 5}) {
        RenderSettings::setQualityLevel(level);
        for (int sky = 0; sky < Sky::kCount; ++sky) {
            RenderSettings::skybox = Sky::material(sky);
            Sky::material(sky)->setFloat("_Rotation", 40.0f * sky);
            EngineLoop::frame(0.02);
            // Reading a GL error clears it, so checking after each frame ties a failure to the
            // level and sky just drawn.
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR))
                << "level " << level << " sky " << sky;
        }
        Picture p = shoot("ravelock_quality.png");
        EXPECT_EQ(p.w, width) << "level " << level;
        auto blue = p.at(60, p.h - 35);  // the UI stays sharp at every resolution scale
        EXPECT_GT(blue.b, 235) << "level " << level;
    }
}

TEST_F(WindowTest, TurningTheSkyMovesItsPicture) {
    auto* cam = GameObject::create("Cam");
    cam->addComponent<Camera>();
    cam->transform().setPosition({0, 1, 0});
    RenderSettings::skybox = Sky::material(2);  // dusk: its sun sits low
    // The angle stays on the shared material: set it for a known start, and put it back after the
    // second picture so that the turn does not outlast the test.
    Sky::material(2)->setFloat("_Rotation", 0);
    EngineLoop::frame(0.02);
    Picture a = shoot("ravelock_sky_a.png");
    Sky::material(2)->setFloat("_Rotation", 90);
    EngineLoop::frame(0.02);
    Picture b = shoot("ravelock_sky_b.png");
    Sky::material(2)->setFloat("_Rotation", 0);
    // The loop indexes both pictures by the first one's size, so a mismatch has to stop the test
    // here.
    ASSERT_EQ(a.px.size(), b.px.size());
    long diff = 0;
    for (size_t i = 0; i < a.px.size(); ++i) diff += std::abs(int(a.px[i]) - int(b.px[i]));
    EXPECT_GT(diff, static_cast<long>(a.px.size()));  // more than 1 level per channel on average
}

TEST_F(WindowTest, AScreenshotIntoAMissingFolderFailsCleanly) {
    EngineLoop::frame(0.02);
    EXPECT_FALSE(WindowHost::saveScreenshot("/nonexistent-dir/x/shot.png"));
}

TEST_F(WindowTest, TheTransparentShaderShowsWhatIsBehindAndTheReflectiveOneDoesNot) {
    auto* cam = GameObject::create("Cam");
    cam->addComponent<Camera>();
    cam->transform().setPosition({0, 0, 5});
    RenderSettings::fog = false;
    auto* wall = GameObject::create("Wall");
    wall->transform().setPosition({0, 0, -3});
    wall->transform().setLocalScale({20, 20, 1});
    // Unlit keeps the wall's blue independent of the light. Its front is at z = -2.5, behind the
    // box's -1 to 1, so the centre pixel lines up with both.
    MeshRenderer::addPrimitive(wall, Primitive::Box, Material::create("Unlit", {0, 0, 1, 1}));
    auto* ghost = GameObject::create("Ghost");
    ghost->transform().setLocalScale({2, 2, 2});
    auto paint = Material::create("Reflective/Bumped Specular", {1, 0, 0, 1});
    MeshRenderer::addPrimitive(ghost, Primitive::Box, paint);

    EngineLoop::frame(0.02);
    auto solid = shoot("ravelock_solid.png").at(width / 2, height / 2);
    EXPECT_LT(solid.b, 40);
    // The ghost-car switch: the shader by name, the same material.
    paint->setShader("Transparent/Bumped Specular");
    EngineLoop::frame(0.02);
    auto ghostly = shoot("ravelock_ghost.png").at(width / 2, height / 2);
    // Blue must come through from the wall and red must remain from the box, so neither an opaque
    // box nor a vanished one passes.
    EXPECT_GT(ghostly.b, 80);
    EXPECT_GT(ghostly.r, 40);
}
