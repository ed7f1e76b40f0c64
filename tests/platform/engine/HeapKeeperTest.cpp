// The heap keeper hands freed memory back once a scene has loaded, not every frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/engine/EngineFixture.h"
#include "platform/engine/HeapKeeper.h"

using namespace engine;

using HeapKeeperTest = EngineTest;

TEST_F(HeapKeeperTest, TrimsAFewFramesAfterEachSceneLoadAndNotInBetween) {
    SceneManager::registerScene(0, "First", [](Scene&) {});
    SceneManager::registerScene(1, "Second", [](Scene&) {});
    HeapKeeper::install();
    frames(10);
    const int atStart = HeapKeeper::trims();

    ASSERT_TRUE(SceneManager::loadScene("First"));
    frames(2);
    EXPECT_EQ(HeapKeeper::trims(), atStart);  // the load's buffers may still be in use
    frames(2);
    EXPECT_EQ(HeapKeeper::trims(), atStart + 1);
    frames(50);
    EXPECT_EQ(HeapKeeper::trims(), atStart + 1);  // nothing changed since

    ASSERT_TRUE(SceneManager::loadScene("Second"));
    frames(5);
    EXPECT_EQ(HeapKeeper::trims(), atStart + 2);
    HeapKeeper::uninstall();
    ASSERT_TRUE(SceneManager::loadScene("First"));
    frames(5);
    EXPECT_EQ(HeapKeeper::trims(), atStart + 2);  // uninstalled: no more
}

// A big block freed goes back to the system at once, with no trim: the resident size comes
// down by about its size.
TEST(HeapKeeper, ABigFreedBlockLeavesTheResidentSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator holds freed blocks in its quarantine";
#endif
    HeapKeeper::configure();
    ASSERT_GT(HeapKeeper::resident(), 0u);
    const size_t before = HeapKeeper::resident();
    constexpr size_t kBig = 64u << 20;
    {
        std::vector<char> big(kBig, 1);  // touched: resident
        EXPECT_GE(HeapKeeper::resident(), before + kBig / 2);
        EXPECT_GE(HeapKeeper::peakResident(), HeapKeeper::resident());
    }
    EXPECT_LT(HeapKeeper::resident(), before + kBig / 2);
}
