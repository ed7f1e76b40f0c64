// The mark strip a wheel lays: a fixed budget of segments (the oldest give way), a fade over
// game time, breaks where the tyre grips, and points close together moving the mark's head.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/TyreMarks.h"

using engine::TyreMarkStrip;

namespace {

const glm::vec3 kUp(0, 1, 0), kAlong(0, 0, -1);

// Lays `n` points one metre apart along -Z from z0, at time `t`.
void lay(TyreMarkStrip& s, int n, float z0 = 0, double t = 0) {
    for (int i = 0; i < n; ++i)
        s.extend({0, 0, z0 - static_cast<float>(i)}, kUp, kAlong, 0.3f, 1, t);
}

std::vector<float> segmentStarts(const TyreMarkStrip& s, double now) {
    std::vector<float> z;
    s.forEachSegment(now, [&](const TyreMarkStrip::Point& a, const TyreMarkStrip::Point&, float,
                              float) { z.push_back(0.5f * (a.left.z + a.right.z)); });
    return z;
}

}  // namespace

TEST(TyreMarkStrip, HoldsItsBudgetAndTheOldestSegmentsGoFirst) {
    TyreMarkStrip s(4, 10.0f, 0.1f);
    lay(s, 3);
    EXPECT_EQ(s.segmentCount(0), 2);
    lay(s, 10, -3);  // one long mark, 13 points in all
    EXPECT_EQ(s.segmentCount(0), 4);
    // The newest four segments are kept: from z = -8 to z = -12.
    EXPECT_EQ(segmentStarts(s, 0), (std::vector<float>{-8, -9, -10, -11}));
}

TEST(TyreMarkStrip, FadesOverItsTimeAndIsGoneAfterIt) {
    TyreMarkStrip s(16, 8.0f, 0.1f);
    lay(s, 5, 0, 1.0);
    const TyreMarkStrip::Point* first = nullptr;
    s.forEachSegment(1.0, [&](const auto& a, const auto&, float, float) {
        if (!first) first = &a;
    });
    ASSERT_NE(first, nullptr);
    struct Case {
        double now;
        float alpha;
    };
    for (Case c : {Case{1.0, 1.0f}, Case{3.0, 0.75f}, Case{5.0, 0.5f}, Case{8.99, 0.00125f}})
        EXPECT_NEAR(s.alphaAt(*first, c.now), c.alpha, 1e-3) << "at " << c.now;
    EXPECT_EQ(s.segmentCount(5.0), 4);
    EXPECT_EQ(s.segmentCount(9.0), 0);
    EXPECT_EQ(s.segmentCount(100.0), 0);
}

TEST(TyreMarkStrip, StrengthScalesTheDarknessOfAFreshMark) {
    TyreMarkStrip s(8, 8.0f, 0.1f);
    s.extend({0, 0, 0}, kUp, kAlong, 0.3f, 0.4f, 0);
    s.extend({0, 0, -1}, kUp, kAlong, 0.3f, 0.4f, 0);
    float seen = -1;
    s.forEachSegment(0, [&](const auto&, const auto&, float a, float) { seen = a; });
    EXPECT_FLOAT_EQ(seen, 0.4f);
}

TEST(TyreMarkStrip, ALiftBreaksTheMarkWithoutASegmentAcrossTheGap) {
    TyreMarkStrip s(16, 8.0f, 0.1f);
    lay(s, 3, 0);
    s.lift();
    lay(s, 3, -20);
    // Two marks of two segments; nothing joins z = -2 to z = -20.
    EXPECT_EQ(segmentStarts(s, 0), (std::vector<float>{0, -1, -20, -21}));
}

TEST(TyreMarkStrip, PointsCloserThanTheSpacingMoveTheHeadInsteadOfAddingSegments) {
    TyreMarkStrip s(8, 8.0f, 0.5f);
    // A slow slide: sixty points 5 cm apart cover three metres.
    for (int i = 0; i <= 60; ++i)
        s.extend({0, 0, -0.05f * static_cast<float>(i)}, kUp, kAlong, 0.3f, 1, 0);
    int n = s.segmentCount(0);
    EXPECT_GE(n, 5);
    EXPECT_LE(n, 8);
    // The mark reaches the tyre: its last segment ends where the tyre is now.
    float end = 1;
    s.forEachSegment(0, [&](const auto&, const auto& b, float, float) { end = b.left.z; });
    EXPECT_NEAR(end, -3.0f, 1e-4);
}

TEST(TyreMarkStrip, LiesAcrossTheTyresWayAndJustAboveTheGround) {
    TyreMarkStrip s(8, 8.0f, 0.1f);
    // Rolling along +X on a slope whose normal leans towards +X.
    glm::vec3 n = glm::normalize(glm::vec3(0.3f, 1, 0));
    glm::vec3 along = glm::normalize(glm::cross(n, glm::vec3(0, 0, 1)));
    s.extend({0, 0, 0}, n, along, 0.4f, 1, 0);
    s.extend(along * 2.0f, n, along, 0.4f, 1, 0);
    s.forEachSegment(0, [&](const auto& a, const auto&, float, float) {
        glm::vec3 across = a.right - a.left;
        EXPECT_NEAR(glm::length(across), 0.4f, 1e-4);
        EXPECT_NEAR(glm::dot(across, along), 0.0f, 1e-4);
        EXPECT_NEAR(glm::dot(across, n), 0.0f, 1e-4);
        glm::vec3 mid = 0.5f * (a.left + a.right);
        float above = glm::dot(mid, n);
        EXPECT_GT(above, 0.0f);
        EXPECT_LT(above, 0.05f);
    });
}

TEST(TyreMarkStrip, EveryLiveStripIsListedForTheRendererAndLeavesTheListWhenGone) {
    size_t before = TyreMarkStrip::all().size();
    {
        TyreMarkStrip a, b;
        EXPECT_EQ(TyreMarkStrip::all().size(), before + 2);
    }
    EXPECT_EQ(TyreMarkStrip::all().size(), before);
}
