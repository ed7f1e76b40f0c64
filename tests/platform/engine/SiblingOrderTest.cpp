// Moving an object among its siblings: the order boards and lists are drawn in.
#include <string>

#include "EngineFixture.h"

using engine::GameObject;

namespace {

std::string order(GameObject* parent) {
    std::string s;
    for (int i = 0; i < parent->childCount(); ++i) s += parent->child(i)->name();
    return s;
}

TEST_F(EngineTest, SetSiblingIndexMovesOneChildAndKeepsTheOthersInOrder) {
    GameObject* board = GameObject::create("Board");
    for (const char* n : {"A", "B", "C", "D"}) GameObject::create(n, board);
    board->findChild("A")->setSiblingIndex(3);
    EXPECT_EQ(order(board), "BCDA");
    board->findChild("D")->setSiblingIndex(0);
    EXPECT_EQ(order(board), "DBCA");
    board->findChild("C")->setSiblingIndex(99);  // clamped to the last place
    EXPECT_EQ(order(board), "DBAC");
    board->findChild("B")->setSiblingIndex(-5);  // and to the first
    EXPECT_EQ(board->findChild("B")->siblingIndex(), 0);
    EXPECT_EQ(order(board), "BDAC");
    engine::LogCapture log;
    board->setSiblingIndex(0);  // a root keeps its place
    EXPECT_TRUE(log.contains("root object"));
}

}  // namespace
