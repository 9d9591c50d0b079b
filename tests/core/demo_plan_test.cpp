#include "core/board/demo_plan.h"

#include <gtest/gtest.h>

#include <map>

namespace quorvel {
namespace {

BoardState OnlyTiles(const std::map<std::int32_t, char16_t>& tiles) {
    BoardState board;
    board.Gone.fill(true);
    for (const auto& [slot, c] : tiles) {
        board.Gone[slot] = false;
        board.SlotChar[slot] = QChar(c);
    }
    return board;
}

TEST(DemoPlanTest, StatusFollowsTheBoard) {
    struct Case {
        const char* name;
        BoardState board;
        DemoPlanStatus status;
    };
    const Case cases[] = {
        {"nothing left", OnlyTiles({}), DemoPlanStatus::Cleared},
        {"crossed row", OnlyTiles({{0, u'A'}, {1, u'B'}, {2, u'A'}, {3, u'B'}}), DemoPlanStatus::CannotClear},
        {"one tile on its partner", OnlyTiles({{139, u'A'}, {143, u'A'}}), DemoPlanStatus::CannotClear},
        {"six of a kind", OnlyTiles({{0, u'A'}, {11, u'A'}, {75, u'A'}, {86, u'A'}, {12, u'A'}, {19, u'A'}}),
         DemoPlanStatus::Undecided},
    };
    for (const Case& c : cases) {
        const DemoPlan plan = PlanDemo(c.board, 1000);
        EXPECT_EQ(plan.Status, c.status) << c.name;
        EXPECT_TRUE(plan.Pairs.empty()) << c.name;
    }
}

TEST(DemoPlanTest, ReadyPlanTakesEveryPairInTurn) {
    // Row 0: A B B A; row 7: C C. The Bs wait for an A to go.
    BoardState board = OnlyTiles({{0, u'A'}, {1, u'B'}, {2, u'B'}, {3, u'A'}, {75, u'C'}, {76, u'C'}});
    const DemoPlan plan = PlanDemo(board, 1000);
    ASSERT_EQ(plan.Status, DemoPlanStatus::Ready);
    ASSERT_EQ(plan.Pairs.size(), 3U);
    for (const auto& [a, b] : plan.Pairs) {
        ASSERT_TRUE(PairTakeable(board, a, b)) << a << " with " << b;
        board.Gone[a] = board.Gone[b] = true;
    }
    EXPECT_EQ(PlanDemo(board, 1000).Status, DemoPlanStatus::Cleared);
}

TEST(DemoPlanTest, PairTakeable) {
    // Row 0: A B B A, and an A on top of slot 13 (slot 87 covers it).
    const BoardState board = OnlyTiles({{0, u'A'}, {1, u'B'}, {2, u'B'}, {3, u'A'}, {13, u'A'}, {87, u'A'}});
    struct Case {
        std::int32_t a, b;
        bool takeable;
    };
    const Case cases[] = {
        {0, 3, true},     // both row ends
        {3, 0, true},
        {0, 87, true},    // the upper tile is free
        {0, 13, false},   // covered
        {1, 2, false},    // flanked on both sides
        {0, 0, false},    // one tile is no pair
        {0, 1, false},    // different characters
        {0, 4, false},    // slot 4 is gone
        {-1, 0, false},
        {0, 144, false},
    };
    for (const Case& c : cases) EXPECT_EQ(PairTakeable(board, c.a, c.b), c.takeable) << c.a << " with " << c.b;
}

}  // namespace
}  // namespace quorvel
