// The frame statistics a script starts over to measure play rather than the load before it.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/FrameStats.h"

using namespace engine;

namespace {

// A frame whose phases report the given seconds.
void frame(double update, double submit) {
    // Phase times, the picture and the counters are reported between beginFrame and endFrame,
    // which closes the frame. Times go in as seconds and the summaries give milliseconds, so 0.001
    // comes back as 1.0.
    FrameStats::beginFrame();
    FrameStats::add(FrameStats::Phase::Update, update);
    FrameStats::add(FrameStats::Phase::RenderSubmit, submit);
    FrameStats::countPicture(true);
    FrameStats::setCounters({10, 100, 5, 0});
    FrameStats::endFrame();
}

// The statistics are static and shared by the whole process. A reset leaves the recording and
// overlay switches as they were, so each test sets both itself before clearing the figures.
class FrameStatsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FrameStats::setRecording(true);
        FrameStats::setOverlayVisible(false);
        FrameStats::reset();
    }
    void TearDown() override {
        FrameStats::setRecording(false);
        FrameStats::reset();
    }
};

}  // namespace

TEST_F(FrameStatsTest, AResetStartsTheFiguresOverAndKeepsWhatCountsFromTheStart) {
    FrameStats::setOverlayVisible(true);
    FrameStats::markShown("Menu");
    // Slow frames on purpose: an update of 0.2 s would show up as a worst of 200 ms if any of it
    // survived the reset.
    for (int i = 0; i < 3; ++i) frame(0.2, 0.1);
    const double shown = FrameStats::shownAt("Menu");
    ASSERT_GE(shown, 0);

    FrameStats::reset();
    EXPECT_EQ(FrameStats::frames(), 0);
    EXPECT_EQ(FrameStats::summary(FrameStats::Phase::Update).samples, 0);
    EXPECT_EQ(FrameStats::picturesDrawn(), 0);
    EXPECT_TRUE(FrameStats::recording());
    EXPECT_TRUE(FrameStats::overlayVisible());
    EXPECT_EQ(FrameStats::shownAt("Menu"), shown) << "a first picture counts from the start";
    // A negative time means that no picture of that scene has been shown, which is why the Menu
    // time is first checked to be at least 0.
    EXPECT_LT(FrameStats::shownAt("Race"), 0);
    const std::string report = FrameStats::report();
    // With no frames counted, the report leaves out its per-frame part but still lists the first
    // pictures.
    EXPECT_EQ(report.find("per frame:"), std::string::npos) << report;
    EXPECT_NE(report.find("first picture of Menu at"), std::string::npos) << report;

    frame(0.001, 0.002);
    frame(0.001, 0.002);
    EXPECT_EQ(FrameStats::frames(), 2);
    const FrameStats::Summary update = FrameStats::summary(FrameStats::Phase::Update);
    EXPECT_EQ(update.samples, 2);
    EXPECT_NEAR(update.worst, 1.0, 0.01) << "nothing of the frames before the reset";
    // An interval runs from one frame to the next, so two frames give one; a second sample would
    // reach back to the frames before the reset.
    EXPECT_EQ(FrameStats::summary(FrameStats::Phase::Interval).samples, 1)
        << "no interval spans the reset";
    EXPECT_EQ(FrameStats::picturesDrawn(), 2);
}

// A reset cuts the frame under way short: what that frame reports after it is nobody's, and the
// next frame is counted whole, with only its own phases.
TEST_F(FrameStatsTest, AResetInTheMiddleOfAFrameLeavesThatFrameOut) {
    FrameStats::beginFrame();
    FrameStats::add(FrameStats::Phase::Update, 0.5);
    FrameStats::reset();
    FrameStats::add(FrameStats::Phase::RenderSubmit, 0.3);
    // Large values make a leak plain: carried into the next frame, this pass would raise its mean
    // from 1 to 150.5, and the submit time above would give a worst of 300 ms.
    FrameStats::addGpuPass("ui", 300);
    FrameStats::endFrame();
    EXPECT_EQ(FrameStats::frames(), 0);

    FrameStats::beginFrame();
    FrameStats::add(FrameStats::Phase::RenderSubmit, 0.001);
    FrameStats::addGpuPass("ui", 1);
    FrameStats::endFrame();
    EXPECT_EQ(FrameStats::frames(), 1);
    const FrameStats::Summary submit = FrameStats::summary(FrameStats::Phase::RenderSubmit);
    EXPECT_EQ(submit.samples, 1);
    EXPECT_NEAR(submit.worst, 1.0, 0.01);
    // The 0.5 s update came before the reset and the second frame reports none, so the phase has
    // no sample at all.
    EXPECT_EQ(FrameStats::summary(FrameStats::Phase::Update).samples, 0);
    // The pass's line: its mean first.
    const std::string report = FrameStats::report();
    const size_t ui = report.find("GPU ui");
    ASSERT_NE(ui, std::string::npos) << report;
    // "GPU ui" is six characters long, so parsing starts right behind it; stod skips the blanks
    // and stops after the first number.
    EXPECT_NEAR(std::stod(report.substr(ui + 6)), 1.0, 0.01) << report;
}
