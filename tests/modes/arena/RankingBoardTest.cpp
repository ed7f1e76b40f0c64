// The ranking board's order and the player's rank through a match's wrecks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "modes/arena/OpponentNames.h"
#include "modes/arena/RankingBoard.h"
#include "platform/engine/Random.h"

namespace {

// The board as the match builds it: the player's card, sent last, then five opponents.
RankingBoard startedBoard() {
    RankingBoard b(5);
    b.addCard();
    // Called between the player's card and the opponents' cards, this leaves rankPlayer at 6 while
    // order() still lists card 0 first.
    b.ChangeRankPlayerLast();
    for (int i = 0; i < 5; ++i) b.addCard();
    return b;
}

using Order = std::vector<int>;

TEST(RankingBoard, StartsWithTheYouCardAndTheOpponentsInSpawnOrder) {
    RankingBoard b = startedBoard();
    // Before a wreck the order is plain spawn order and does not show the rank: card 0 stands
    // first, yet the rank is 6. From the first wreck on, the rank equals the place of card 0
    // counted from one.
    EXPECT_EQ(b.order(), (Order{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(b.rankPlayer, 6);
    EXPECT_EQ(b.countCarDestroy, 0);
    EXPECT_FALSE(b.theMatchIsOver);
}

// Each row follows from the one before it. A new wreck is placed ahead of the earlier wrecks, and
// the player gains two places per opponent wrecked, stopping at 1. In the first case the rank goes
// 6, 4, 2, 1, 1, and the wrecks end as 4, 2, 5, 1, 3, latest first. The player's own wreck moves
// card 0 behind the cars still running: with 2 and 4 already out, it lands fourth.
TEST(RankingBoard, PositionsAfterEachWreck) {
    // -1 stands for the player's own wreck.
    struct Step {
        int car;
        Order board;
        int rank;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"five opponents, out of order",
         {{3, {1, 2, 4, 0, 5, 3}, 4},
          {1, {2, 0, 4, 5, 1, 3}, 2},
          {5, {0, 2, 4, 5, 1, 3}, 1},
          {2, {0, 4, 2, 5, 1, 3}, 1},
          {4, {0, 4, 2, 5, 1, 3}, 1}}},
        {"player wrecked after two, then one more opponent",
         {{2, {1, 3, 4, 0, 5, 2}, 4},
          {4, {1, 0, 3, 5, 4, 2}, 2},
          {-1, {1, 3, 5, 0, 4, 2}, 4},
          {1, {3, 0, 5, 1, 4, 2}, 2}}},
        {"player wrecked first", {{-1, {1, 2, 3, 4, 5, 0}, 6}, {5, {1, 2, 3, 0, 4, 5}, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RankingBoard b = startedBoard();
        int n = 0;
        // The steps share one board, so a wrong step can also upset the checks after it; the trace
        // number shows where it began.
        for (const Step& s : c.steps) {
            SCOPED_TRACE("wreck " + std::to_string(++n));
            const bool counted = s.car < 0 ? b.playerWrecked() : b.opponentWrecked(s.car);
            EXPECT_TRUE(counted);
            EXPECT_EQ(b.order(), s.board);
            EXPECT_EQ(b.rankPlayer, s.rank);
            EXPECT_EQ(b.countCarDestroy, n);
        }
    }
}

TEST(RankingBoard, MatchIsOverAtFiveCarsWhoeverTheyAre) {
    RankingBoard all = startedBoard();
    for (int id = 1; id <= 4; ++id) all.opponentWrecked(id);
    EXPECT_FALSE(all.theMatchIsOver);
    all.opponentWrecked(5);
    EXPECT_TRUE(all.theMatchIsOver);
    EXPECT_EQ(all.rankPlayer, 1);

    // The player's wreck counts towards the five just as an opponent's does.
    RankingBoard withPlayer = startedBoard();
    for (int id = 1; id <= 4; ++id) withPlayer.opponentWrecked(id);
    EXPECT_TRUE(withPlayer.playerWrecked());
    EXPECT_TRUE(withPlayer.theMatchIsOver);
    EXPECT_EQ(withPlayer.rankPlayer, 2);  // last of the two cars still in play
}

TEST(RankingBoard, ACarReportedTwiceIsCountedOnce) {
    RankingBoard b = startedBoard();
    ASSERT_TRUE(b.opponentWrecked(2));
    const Order after = b.order();
    EXPECT_FALSE(b.opponentWrecked(2));
    EXPECT_EQ(b.order(), after);
    EXPECT_EQ(b.countCarDestroy, 1);
    // One wreck takes the rank from 6 to 4; counting car 2 again would have given 2.
    EXPECT_EQ(b.rankPlayer, 4);

    // The player's wreck reached twice (a fall-out and a crash) is one wreck, too.
    ASSERT_TRUE(b.playerWrecked());
    EXPECT_FALSE(b.playerWrecked());
    EXPECT_EQ(b.countCarDestroy, 2);
    EXPECT_EQ(b.rankPlayer, 5);

    // Numbers that are no card change nothing.
    EXPECT_FALSE(b.opponentWrecked(0));
    // Opponents are 1 to 5 here, and 0 is the player's card, which only playerWrecked reports.
    EXPECT_FALSE(b.opponentWrecked(6));
    EXPECT_FALSE(b.opponentWrecked(-3));
    EXPECT_EQ(b.countCarDestroy, 2);
}

TEST(OpponentNames, NoRepeatsWhileTheListAllowsIt) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // Seeding before the list is built makes each run repeatable, and the message names the
        // failing seed.
        engine::Random::seed(seed);
        OpponentNames names({"Vantor", "Mira", "Kodo", "Ilsa", "Brann", "Tesk"});
        std::set<std::string> seen;
        for (int i = 0; i < 5; ++i) seen.insert(names.next([] { return std::string("x"); }));
        EXPECT_EQ(seen.size(), 5u) << "seed " << seed;
        EXPECT_FALSE(seen.count("x"));
    }
}

TEST(OpponentNames, ShortListsRepeatOnlyOnceEveryNameWasUsed) {
    engine::Random::seed(7);
    // Duplicates and empty pieces of the comma list are not extra names.
    OpponentNames names({"Ada", "", "Bo", "Ada", "Cy", ""});
    std::vector<std::string> got;
    for (int i = 0; i < 5; ++i) got.push_back(names.next([] { return std::string("x"); }));
    EXPECT_EQ(std::set<std::string>(got.begin(), got.begin() + 3),
              (std::set<std::string>{"Ada", "Bo", "Cy"}));
    for (const auto& n : got) EXPECT_TRUE(n == "Ada" || n == "Bo" || n == "Cy") << n;
    // The second round starts after three picks, and its first two names must differ as well.
    EXPECT_NE(got[3], got[4]);

    OpponentNames none({"", ""});
    int asked = 0;
    // With no usable name left, the caller's function supplies one and is asked exactly once.
    EXPECT_EQ(none.next([&] {
        ++asked;
        return std::string("Player123");
    }),
              "Player123");
    EXPECT_EQ(asked, 1);
}

}  // namespace
