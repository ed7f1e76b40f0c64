// The real race scene (race 7: the player, five computer drivers, the HUD over them) with the
// automatic lower resolution, driven by a fake frame clock: late frames draw the same race a
// step smaller under the full-size HUD, fast frames bring back the very picture of full size.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "automation/ScriptCommands.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/engine/Random.h"
#include "platform/render/AutoResolution.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/Renderer.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "scenes/GameScenes.h"

using namespace engine;

namespace {

const char* kRace7 = R"(set CurrentLevel 7
set SelectedVehicle 9
set UnlockedRaceLevels 7
load 0
frames 2
load SecondMode
frames 20
)";

}  // namespace

class RaceViewScaleTest : public WindowTest {
  protected:
    void SetUp() override {
        width = 640;
        height = 360;
        WindowTest::SetUp();
        if (IsSkipped()) return;
        tween::reset();
        SceneManager::clearRegistry();
        SettingsStore::setGlobal(nullptr);
        Device::setCurrent(std::make_unique<ScriptedDevice>());
        Random::seed(7);
        scenes::registerAll();
        scenes::registerScriptCommands();
    }
    void TearDown() override {
        Renderer::setFrameClock({});
        Renderer::setAutoResolution(false);
        EngineLoop::reset();
        tween::reset();
        SceneManager::clearRegistry();
        SettingsStore::setGlobal(nullptr);
        WindowTest::TearDown();
    }
    void drawFrames(int n, double ms) {
        frameMs_ = ms;
        for (int i = 0; i < n; ++i) WindowHost::drawNow();
    }
    double frameMs_ = 10;
};

TEST_F(RaceViewScaleTest, LateFramesDrawTheRaceSmallerUnderItsHudAndFastOnesBringItBack) {
    if (!Renderer::softwareRasteriser())
        GTEST_SKIP() << "the view's size changes under a software rasteriser only";
    std::string err;
    auto script = ScriptRunner::parse("race7", kRace7, err);
    ASSERT_TRUE(script) << err;
    ASSERT_EQ(ScriptRunner::run(*script), 0);
    ASSERT_EQ(SceneManager::activeScene()->name(), "SecondMode");

    // The world stands still from here: only the view's size changes between the pictures.
    Renderer::setFrameClock([this] { return frameMs_; });
    Renderer::setAutoResolution(true);
    drawFrames(2, 10);
    ASSERT_TRUE(Renderer::stats().view3D);
    Picture full = shoot("race_full.png");

    drawFrames(AutoResolution::kDownFrames * 2, 45);
    EXPECT_LE(Renderer::stats().viewScale, AutoResolution::kScales[2]);
    Picture lower = shoot("race_lower.png");
    ASSERT_EQ(lower.w, full.w);
    ASSERT_EQ(lower.h, full.h);
    double sum = 0;
    for (size_t i = 0; i < full.px.size(); ++i)
        if (i % 4 != 3) sum += std::abs(full.px[i] - lower.px[i]);
    double mean = sum / (static_cast<double>(full.px.size()) * 0.75);
    EXPECT_GT(mean, 0.0) << "the smaller view should show";
    EXPECT_LT(mean, 6.0) << "the same race, softened by the scaling";

    drawFrames(AutoResolution::kUpFrames * 8, 4);
    EXPECT_FLOAT_EQ(Renderer::stats().viewScale, 1.0f);
    EXPECT_EQ(maxDifference(full, shoot("race_back.png")), 0);
}
