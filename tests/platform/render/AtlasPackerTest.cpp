// The shelf packer behind the text atlas: boxes never overlap nor leave the page, and the room
// boxes give back is used again.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/render/AtlasPacker.h"

using engine::AtlasPacker;

namespace {

bool overlap(const AtlasPacker::Spot& a, const AtlasPacker::Spot& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

TEST(AtlasPackerTest, BoxesStayOnThePageAndApartThroughPlacesAndReleases) {
    AtlasPacker page(256, 256);
    std::mt19937 rng(7);
    std::vector<AtlasPacker::Spot> live;
    int refused = 0;
    for (int step = 0; step < 5000; ++step) {
        if (!live.empty() && rng() % 3 == 0) {
            size_t k = rng() % live.size();
            page.release(live[k]);
            live.erase(live.begin() + static_cast<long>(k));
            continue;
        }
        int w = 4 + static_cast<int>(rng() % 90), h = 8 + static_cast<int>(rng() % 40);
        auto spot = page.place(w, h);
        if (!spot) {
            ++refused;
            continue;
        }
        ASSERT_EQ(spot->w, w);
        ASSERT_EQ(spot->h, h);
        ASSERT_GE(spot->x, 0);
        ASSERT_GE(spot->y, 0);
        ASSERT_LE(spot->x + w, 256);
        ASSERT_LE(spot->y + h, 256);
        for (const auto& o : live) ASSERT_FALSE(overlap(*spot, o)) << step;
        live.push_back(*spot);
        long area = 0;
        for (const auto& o : live) area += static_cast<long>(o.w) * o.h;
        ASSERT_EQ(page.usedArea(), area);
    }
    EXPECT_GT(refused, 0) << "the page did fill";
    EXPECT_GT(live.size(), 10u);
}

TEST(AtlasPackerTest, EmptiedShelvesAreUsedAgainAndTheTopGivesItsRowsBack) {
    AtlasPacker page(100, 100);
    // Fill the page with rows of 30-high boxes: three rows of three, the fourth row refused.
    std::vector<AtlasPacker::Spot> spots;
    for (int i = 0; i < 9; ++i) spots.push_back(*page.place(33, 30));
    EXPECT_FALSE(page.place(33, 30));
    EXPECT_FALSE(page.place(101, 5)) << "wider than the page";
    // The middle row emptied takes boxes of its height again, and no taller ones.
    for (int i = 3; i < 6; ++i) page.release(spots[static_cast<size_t>(i)]);
    EXPECT_FALSE(page.place(20, 31));
    auto again = page.place(50, 28);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->y, spots[3].y);
    // The top row emptied gives its rows back: a taller box fits there now.
    for (int i = 6; i < 9; ++i) page.release(spots[static_cast<size_t>(i)]);
    auto tall = page.place(90, 40);
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->y, 60);
    page.clear();
    EXPECT_EQ(page.usedArea(), 0);
    EXPECT_TRUE(page.place(100, 100));
}
