// The automatic lower resolution of the 3D view: its steps from the frame times (a table of
// runs of frames, including ones between the steps' thresholds that must not make it flicker),
// and through the real renderer, driven by a fake frame clock: late frames draw the same scene
// smaller and scaled up (close to the full-size picture, the UI at full size), fast frames bring
// it back to the very picture of the full size.
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "platform/render/AutoResolution.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sky.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

using namespace engine;

namespace {

// Frame times that follow the view's size: `full` milliseconds at full size, of which the
// share `scaled` grows with the pixels.
double frameAt(double full, double scaled, float scale) {
    return full * (1.0 - scaled) + full * scaled * scale * scale;
}

}  // namespace

TEST(AutoResolution, StepsWithTheFrameTimesAndHoldsBetweenThem) {
    struct Case {
        const char* what;
        double fullMs;   // a frame at full size
        double scaled;   // the share of it that grows with the pixels
        int frames;      // run for this many frames
        int expectStep;  // where it ends
        int maxChanges;  // steps taken on the way, at most
    };
    const Case cases[] = {
        {"fast frames stay at full size", 12, 0.8, 2000, 0, 0},
        {"just within the budget stays", 19.5, 0.8, 2000, 0, 0},
        {"a little late steps down once and holds", 21, 0.8, 2000, 1, 1},
        {"late steps down until it fits", 30, 0.8, 2000, 2, 2},
        {"far too late goes to the smallest step and stays", 80, 0.8, 2000, 3, 3},
        {"late but not from the pixels cannot help: smallest step", 30, 0.0, 2000, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AutoResolution a;
        int changes = 0, last = a.step();
        for (int i = 0; i < c.frames; ++i) {
            a.frameTook(frameAt(c.fullMs, c.scaled, a.scale()), 20.0);
            if (a.step() != last) ++changes;
            last = a.step();
        }
        EXPECT_EQ(a.step(), c.expectStep);
        EXPECT_LE(changes, c.maxChanges);
    }
}

TEST(AutoResolution, StepsDownFastAndBackUpOnlyAfterALongerRunOfFastFrames) {
    AutoResolution a;
    for (int i = 0; i < AutoResolution::kDownFrames - 1; ++i) a.frameTook(40, 20);
    EXPECT_EQ(a.step(), 0) << "a step down waits for a run of late frames";
    a.frameTook(40, 20);
    EXPECT_EQ(a.step(), 1);
    // Long frames among fast ones (a scene loading: one very long frame, a few slow ones after
    // it) are hitches, not a slow scene.
    AutoResolution b;
    for (int i = 0; i < 500; ++i) b.frameTook(i % 100 == 0 ? 900 : i % 100 < 8 ? 45 : 10, 20);
    EXPECT_EQ(b.step(), 0);
    // Back up: fast frames, but not before a run of them as long as kUpFrames.
    for (int i = 0; i < AutoResolution::kUpFrames - 1; ++i) a.frameTook(5, 20);
    EXPECT_EQ(a.step(), 1);
    a.frameTook(5, 20);
    EXPECT_EQ(a.step(), 0);
    EXPECT_FLOAT_EQ(a.scale(), 1.0f);
    // A step up that does not hold (the machine got busy) makes the next try wait longer.
    AutoResolution c;
    auto run = [&c](int n, double ms) {
        for (int i = 0; i < n; ++i) c.frameTook(ms, 20);
    };
    run(AutoResolution::kDownFrames, 40);
    ASSERT_EQ(c.step(), 1);
    run(AutoResolution::kUpFrames, 5);
    ASSERT_EQ(c.step(), 0);
    run(AutoResolution::kDownFrames, 40);  // late again at once
    ASSERT_EQ(c.step(), 1);
    run(AutoResolution::kUpFrames, 5);
    EXPECT_EQ(c.step(), 1) << "the second try waits for two fast runs";
    run(AutoResolution::kUpFrames, 5);
    EXPECT_EQ(c.step(), 0);
    run(AutoResolution::kUpFrames + 1, 12);  // this time it holds
    run(AutoResolution::kDownFrames, 40);
    ASSERT_EQ(c.step(), 1);
    run(AutoResolution::kUpFrames, 5);
    EXPECT_EQ(c.step(), 0) << "a step up that held starts the wait over";
    // Times that are not times are left out.
    a.frameTook(-1, 20);
    a.frameTook(50, 0);
    EXPECT_EQ(a.step(), 0);
}

class AutoResolutionRenderTest : public WindowTest {
  protected:
    void TearDown() override {
        Renderer::setFrameClock({});
        Renderer::setAutoResolution(false);
        WindowTest::TearDown();
    }
    // Draws frames that each "took" ms on the fake clock.
    void drawFrames(int n, double ms) {
        frameMs_ = ms;
        for (int i = 0; i < n; ++i) WindowHost::drawNow();
    }
    double frameMs_ = 10;
};

TEST_F(AutoResolutionRenderTest, LateFramesDrawTheSameSceneSmallerAndFastFramesBringItBack) {
    if (!Renderer::softwareRasteriser())
        GTEST_SKIP() << "the view's size changes under a software rasteriser only";
    addCameraOverGround();
    RenderSettings::skybox = Sky::material(1);
    for (int i = 0; i < 5; ++i) {
        auto* box = GameObject::create("Box");
        box->transform().setPosition({-3.0f + 1.5f * static_cast<float>(i), 0.5f, -1.0f});
        box->transform().setEulerAngles({0, 20.0f * static_cast<float>(i), 0});
        MeshRenderer::addPrimitive(box, Primitive::Box,
                                   glm::vec4(0.9f, 0.2f + 0.15f * static_cast<float>(i), 0.2f, 1));
    }
    // A HUD text, which stays at the window's size.
    auto* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>()->stretch();
    auto* label = GameObject::create("Label", canvas);
    label->addComponent<RectTransform>()->anchor({0.5f, 1}, {0.5f, 1}).size({300, 60}).at({0, -40});
    label->addComponent<Text>()->text = "01:25";

    Renderer::setFrameClock([this] { return frameMs_; });
    Renderer::setAutoResolution(true);
    drawFrames(3, 10);
    ASSERT_FLOAT_EQ(Renderer::stats().viewScale, 1.0f);
    Picture full = shoot("auto_full.png");

    drawFrames(AutoResolution::kDownFrames + 1, 35);  // late: over the 20 ms budget
    EXPECT_LT(Renderer::autoResolutionScale(), 1.0f);
    EXPECT_LT(Renderer::stats().viewScale, 1.0f);
    Picture lower = shoot("auto_lower.png");
    ASSERT_EQ(lower.w, full.w);
    ASSERT_EQ(lower.h, full.h);
    // The same scene: close on average, and nowhere far off but along the edges the scaling
    // softens.
    double sum = 0;
    int far = 0;
    for (size_t i = 0; i < full.px.size(); ++i) {
        if (i % 4 == 3) continue;
        int d = std::abs(full.px[i] - lower.px[i]);
        sum += d;
        if (d > 64) ++far;
    }
    double mean = sum / (static_cast<double>(full.px.size()) * 0.75);
    EXPECT_LT(mean, 3.0);
    EXPECT_LT(far, static_cast<int>(full.px.size() / 4 / 50)) << "over 2 % of the pixels far off";
    EXPECT_GT(maxDifference(full, lower), 0) << "the smaller view should show in the picture";

    // Fast again: back to full size after a run of fast frames, the very same picture.
    drawFrames(AutoResolution::kUpFrames * 4, 4);
    EXPECT_FLOAT_EQ(Renderer::autoResolutionScale(), 1.0f);
    EXPECT_FLOAT_EQ(Renderer::stats().viewScale, 1.0f);
    EXPECT_EQ(maxDifference(full, shoot("auto_back.png")), 0);

    // Off, the view keeps the quality level's size whatever the frames take.
    Renderer::setAutoResolution(false);
    drawFrames(AutoResolution::kDownFrames * 4, 60);
    EXPECT_FLOAT_EQ(Renderer::stats().viewScale, 1.0f);
}
