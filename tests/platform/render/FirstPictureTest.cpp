// A scene's first picture: what may run right after it is shown, and that its UI is drawn with
// the states the picture before it used.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "RenderFixture.h"
#include "platform/engine/FrameStats.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

using namespace engine;

namespace {

GameObject* backdrop(glm::vec4 colour) {
    auto* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>()->stretch();
    auto* img = GameObject::create("Backdrop", canvas);
    img->addComponent<RectTransform>()->stretch();
    img->addComponent<Image>()->color = colour;
    auto* box = GameObject::create("Box", canvas);
    auto* rt = box->addComponent<RectTransform>();
    rt->stretch();
    rt->anchorMin = {0.25f, 0.25f};
    rt->anchorMax = {0.5f, 0.5f};
    box->addComponent<Image>()->color = {1, 0.5f, 0, 0.5f};
    return canvas;
}

// A cover over the whole canvas, as a loading panel is.
GameObject* cover(glm::vec4 colour) {
    auto* canvas = GameObject::create("CoverCanvas");
    canvas->addComponent<Canvas>()->sortingOrder = 100;
    canvas->addComponent<RectTransform>()->stretch();
    auto* panel = GameObject::create("Cover", canvas);
    panel->addComponent<RectTransform>()->stretch();
    panel->addComponent<Image>()->color = colour;
    return panel;
}

// The renderer's thread may still warm its shaders up, leaving the 3D view out meanwhile.
void waitForWarmUp() {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Renderer::warmingUp() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace

class FirstPictureTest : public WindowTest {};

TEST_F(FirstPictureTest, WhatWaitsForTheNextPictureRunsOnceRightAfterOneIsShown) {
    std::vector<std::string> ran;
    ASSERT_TRUE(WindowHost::afterNextPicture([&] { ran.push_back("first"); }));
    // Nothing to draw (no camera, no UI): nothing is shown, so nothing runs.
    EngineLoop::frame(0.02);
    EXPECT_TRUE(ran.empty());

    backdrop({0.2f, 0.3f, 0.4f, 1});
    // What runs may ask for the picture after: that waits for the next one.
    ran.clear();
    WindowHost::afterNextPicture([&] {
        ran.push_back("second");
        WindowHost::afterNextPicture([&] { ran.push_back("third"); });
    });
    EngineLoop::frame(0.02);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EngineLoop::frame(0.02);
    EngineLoop::frame(0.02);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));

    WindowHost::close();
    EXPECT_FALSE(WindowHost::afterNextPicture([&] { ran.push_back("no window"); }));
}

// The menu keeps its UI in a layer; its first picture is drawn straight, and the pictures on
// either side of the switch to the layer look alike.
TEST_F(FirstPictureTest, AnIdleScenesFirstPictureDrawsItsUiStraightThenKeepsTheLayer) {
    RenderSettings::setIdleRedrawRate(10);
    backdrop({0.2f, 0.3f, 0.4f, 1});
    EngineLoop::frame(0.02);
    const UiRenderer::Counters first = UiRenderer::counters();
    EXPECT_FALSE(first.layerRedrawn);
    EXPECT_EQ(first.drawCalls, first.batches) << "drawn straight, no layer laid over";
    Picture straight = shoot("ravelock_first_straight.png");

    EngineLoop::frame(0.02);
    EXPECT_TRUE(UiRenderer::counters().layerRedrawn) << "from the second picture on, the layer";
    Picture layered = shoot("ravelock_first_layered.png");
    EngineLoop::frame(0.02);
    EXPECT_FALSE(UiRenderer::counters().layerRedrawn) << "and kept while nothing changes";
    EXPECT_EQ(UiRenderer::counters().drawCalls, 1);

    ASSERT_GT(straight.w, 0);
    ASSERT_EQ(straight.px.size(), layered.px.size());
    int worst = 0;
    for (size_t i = 0; i < straight.px.size(); ++i)
        worst = std::max(worst, std::abs(straight.px[i] - layered.px[i]));
    EXPECT_LE(worst, 2) << "a rounding step where the half-clear box blends";
}

// A scene's view counts as shown in the first picture where a player sees it: a loading cover
// over a view already drawn is still part of the wait.
TEST_F(FirstPictureTest, TheViewIsFirstShownWhenNoCoverHidesIt) {
    waitForWarmUp();
    addCameraOverGround();
    GameObject* panel = cover({0.07f, 0.09f, 0.16f, 1});
    const std::string scene = SceneManager::activeScene()->name();
    const std::string view = scene + " (3D view)";
    for (int i = 0; i < 3; ++i) EngineLoop::frame(0.02);
    ASSERT_TRUE(Renderer::stats().view3D) << "the view is drawn under the cover";
    EXPECT_TRUE(Renderer::stats().viewCovered);
    EXPECT_GE(FrameStats::shownAt(scene), 0) << "the cover itself is a picture";
    EXPECT_LT(FrameStats::shownAt(view), 0) << "but the view was not seen";

    panel->setActive(false);
    EngineLoop::frame(0.02);
    EXPECT_FALSE(Renderer::stats().viewCovered);
    EXPECT_GT(FrameStats::shownAt(view), FrameStats::shownAt(scene));
}

// What hides the view: only a plain opaque rectangle over the whole screen.
TEST_F(FirstPictureTest, OnlyAnOpaqueElementOverTheWholeScreenHidesTheView) {
    addCameraOverGround();
    GameObject* panel = cover({0, 0, 0, 1});
    Image* image = panel->getComponent<Image>();
    RectTransform* rect = panel->getComponent<RectTransform>();
    struct Case {
        const char* what;
        float alpha, cornerRadius, margin;  // margin: of the canvas, at each edge
        bool hides;
    };
    const Case cases[] = {
        {"opaque, the whole screen", 1, 0, 0, true},
        {"corners rounded by under a pixel", 1, 0.5f, 0, true},
        {"almost opaque", 0.95f, 0, 0, false},
        {"a pixel or so short of an edge", 1, 0, 0.002f, false},
        {"rounded corners", 1, 30, 0, false},
    };
    for (const Case& c : cases) {
        image->color.a = c.alpha;
        image->cornerRadius = c.cornerRadius;
        rect->anchorMin = {c.margin, c.margin};
        rect->anchorMax = {1 - c.margin, 1 - c.margin};
        EngineLoop::frame(0.02);
        EXPECT_EQ(Renderer::stats().viewCovered, c.hides) << c.what;
    }
    panel->setActive(false);
    EngineLoop::frame(0.02);
    EXPECT_FALSE(Renderer::stats().viewCovered) << "no cover";
}
