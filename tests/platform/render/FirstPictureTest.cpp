// A scene's first picture: what may run right after it is shown, and that its UI is drawn with
// the states the picture before it used.
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/engine/FrameStats.h"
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
