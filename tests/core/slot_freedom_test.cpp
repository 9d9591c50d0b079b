/*
 * Checks the freedom rule of each board slot, the table of slot places, and the search for a free
 * matching pair. IsSlotFree answers -1 for a free slot and 0 otherwise, including for numbers
 * outside the board. FindFreePair answers -1 and writes the pair into PairSlotA and PairSlotB when
 * it finds one; otherwise it answers 0 and sets both to 0. The rule table is checked against
 * SlotPlaces, and the pair search is checked against a plain nested walk over PairSearchOrder on
 * random boards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <vector>

#include "core/board/slot_model.h"

namespace quorvel {
namespace {

// Gives every slot its own character, 0x4E00 plus the slot number, so no pair exists until a test
// copies one character onto another slot.
BoardState FullBoardAllDifferent() {
    BoardState board;
    for (std::int32_t s = 0; s < kSlotCount; ++s) board.SlotChar[s] = QChar(0x4E00 + s);
    return board;
}

GoneSlots GoneOf(std::initializer_list<std::int32_t> gone) {
    GoneSlots g{};
    for (std::int32_t s : gone) g[s] = true;
    return g;
}

// One freedom case: the slots taken away, the slot asked about, and the expected answer, -1 for
// free and 0 for not.
struct FreedomCase {
    const char* what;
    std::vector<std::int32_t> gone;
    std::int32_t slot;
    std::int32_t expected;
};

TEST(SlotFreedomTest, FreedomRuleCases) {
    // A slot is free when nothing covers it and a side neighbour is gone. The end tiles 30 and 55
    // act as side neighbours of 31, 43 and 42. Slots 42 and 43 look only outward, never at each
    // other, and the row ends of layer three are free at the side regardless.
    const FreedomCase cases[] = {
        {"31 between 30 and 32", {}, 31, 0},
        {"31 once the left end tile is gone", {30}, 31, -1},
        {"31 once 32 is gone", {32}, 31, -1},
        {"55 needs only 54 gone, 42 may stay", {54}, 55, -1},
        {"55 on a full board", {}, 55, 0},
        {"55 does not look at 42", {42}, 55, 0},
        {"42 joins the right end tile", {55}, 42, -1},
        {"42 with 41 gone", {41}, 42, -1},
        {"42 does not look at 43", {43}, 42, 0},
        {"43 joins the left end tile", {30}, 43, -1},
        {"43 does not look at 42", {42}, 43, 0},
        {"128 covered by 139 with both neighbours gone", {127, 129}, 128, 0},
        {"128 uncovered with a neighbour gone", {139, 127}, 128, -1},
        {"128 uncovered between neighbours", {139}, 128, 0},
        {"13 covered by 87", {12}, 13, 0},
        {"13 uncovered, neighbour gone", {87, 12}, 13, -1},
        {"13 uncovered between neighbours", {87}, 13, 0},
        {"36 covered by 101", {35, 37}, 36, 0},
        {"101 covered by 128", {100}, 101, 0},
        {"101 uncovered", {128, 100}, 101, -1},
        {"row end of layer 3 always", {}, 130, -1},
        {"row 1 of layer 2 is not covered", {88}, 89, -1},
        {"slot 144 does not exist", {}, 144, 0},
        {"nor does 1000", {}, 1000, 0},
        {"a negative slot is out of range", {}, -1, 0},
        {"the most negative slot too", {}, INT_MIN, 0},
    };
    // Each case builds its own mask from scratch, so no case depends on the one before.
    for (const FreedomCase& c : cases) {
        GoneSlots gone{};
        for (std::int32_t s : c.gone) gone[s] = true;
        EXPECT_EQ(IsSlotFree(gone, c.slot), c.expected) << c.what;
    }
}

// The four layer-four tiles are covered by 143 alone. Once 143 is gone each is free; while 143
// stays, each is blocked whatever else is marked gone.
TEST(SlotFreedomTest, LayerFourFreeExactlyWhenTopTileGone) {
    for (std::int32_t s = 139; s <= 142; ++s) {
        EXPECT_EQ(IsSlotFree(GoneOf({}), s), 0) << s;
        EXPECT_EQ(IsSlotFree(GoneOf({143}), s), -1) << s;
        EXPECT_EQ(IsSlotFree(GoneOf({139, 140, 141, 142}), s), 0) << s;
    }
}

// On a full board the free slots are the row ends of layers one to three, the end tiles 30 and 56,
// and the top tile 143: 35 in all.
TEST(SlotFreedomTest, FullBoardHasExactly35FreeSlots) {
    const std::vector<std::int32_t> expected{0,   11,  12,  19,  20,  29,  30,  56,  57,  66,  67,  74,
                                             75,  86,  87,  92,  93,  98,  99,  104, 105, 110, 111, 116,
                                             117, 122, 123, 126, 127, 130, 131, 134, 135, 138, 143};
    std::vector<std::int32_t> free;
    for (std::int32_t s = 0; s < kSlotCount; ++s)
        if (IsSlotFree(GoneOf({}), s)) free.push_back(s);
    EXPECT_EQ(free, expected);
}

// The freedom rules and the places are written down separately; they must tell the same story.
TEST(SlotFreedomTest, RulesAgreeWithThePlaces) {
    const auto& places = SlotPlaces();
    std::array<std::int32_t, 6> perLayer{};
    // Layers count from 1, so index 0 stays empty; 87 + 36 + 16 + 4 + 1 = 144 slots.
    for (std::int32_t s = 0; s < kSlotCount; ++s) ++perLayer[places[s].Layer];
    EXPECT_EQ(perLayer, (std::array<std::int32_t, 6>{0, 87, 36, 16, 4, 1}));

    for (std::int32_t s = 0; s < kSlotCount; ++s) {
        const SlotPlace& p = places[s];
        // The tile directly above, by place, is the cover of the rule.
        std::int32_t above = -1;
        for (std::int32_t t = 0; t < kSlotCount; ++t)
            if (places[t].Layer == p.Layer + 1 && places[t].HalfRow == p.HalfRow && places[t].HalfColumn == p.HalfColumn)
                above = t;
        // No tile sits at a layer-four tile's own point one layer up, so the cover 143 is set by
        // hand.
        if (p.Layer == 4) above = 143;  // the top tile lies centred over all four
        EXPECT_EQ(SlotFreedomRules()[s].Cover, above) << "slot " << s;
        const SlotFreedomRule& r = SlotFreedomRules()[s];
        // Slots free at the side whatever their neighbours, and slots 42 and 43, are left out of
        // the neighbour check; the cases above cover those.
        if (r.AlwaysSideFree || s == 42 || s == 43) continue;
        // Plain neighbours lie in the same row of the same layer, one column away (or are end tiles).
        for (std::int32_t n : {static_cast<std::int32_t>(r.Left), static_cast<std::int32_t>(r.Right)}) {
            EXPECT_EQ(places[n].Layer, p.Layer) << s << " / " << n;
            // End tiles 30 and 55 sit between two rows, and 55's own neighbours lie in rows, so
            // half rows differ in those pairs.
            if (n != 30 && n != 55 && s != 55) {
                EXPECT_EQ(places[n].HalfRow, p.HalfRow) << s << " / " << n;
            }
            // Columns are counted in halves, so one column away is a difference of 2.
            EXPECT_EQ(std::abs(places[n].HalfColumn - p.HalfColumn), 2) << s << " / " << n;
        }
    }
}

TEST(PairSearchTest, OrderIsAPermutationOfAllSlots) {
    // Only a permutation of 0 to 143 sorts into exactly 0 to 143.
    std::vector<std::int32_t> sorted(PairSearchOrder.begin(), PairSearchOrder.end());
    std::sort(sorted.begin(), sorted.end());
    for (std::int32_t i = 0; i < kSlotCount; ++i) EXPECT_EQ(sorted[i], i);
}

TEST(PairSearchTest, OnlyPairIsZeroAndEleven) {
    BoardState board = FullBoardAllDifferent();
    // Slots 0 and 11 are both free on a full board, so giving 11 slot 0's character makes the only
    // pair.
    board.SlotChar[11] = board.SlotChar[0];
    EXPECT_EQ(FindFreePair(board), -1);
    EXPECT_EQ(board.PairSlotA, 0);
    EXPECT_EQ(board.PairSlotB, 11);
}

TEST(PairSearchTest, NoPairClearsThePreviousResult) {
    BoardState board = FullBoardAllDifferent();
    // A leftover result must be cleared when no pair is found.
    board.PairSlotA = 5;
    board.PairSlotB = 7;
    board.SlotChar[31] = board.SlotChar[0];  // 31 is not free
    EXPECT_EQ(FindFreePair(board), 0);
    EXPECT_EQ(board.PairSlotA, 0);
    EXPECT_EQ(board.PairSlotB, 0);
}

TEST(PairSearchTest, FirstPairInSearchOrderWins) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> sameChar;  // all get the character of the first
        std::vector<std::int32_t> gone;
        std::int32_t a, b;
    };
    // Slot 143 comes before 86 in the search order, so it is reported first. Slot 31 is blocked on
    // a full board. With 143 gone, 139 and 140 become free.
    const Case cases[] = {
        {"partner is the first free one after in the order", {75, 0, 11}, {}, 0, 11},
        {"the earlier slot in the order comes first", {86, 143}, {}, 143, 86},
        {"a gone tile is skipped", {0, 11, 75}, {11}, 0, 75},
        {"a blocked tile is skipped", {0, 31, 86}, {}, 0, 86},
        {"layer four before the top tile once it is gone", {140, 0, 139}, {143}, 139, 140},
    };
    for (const Case& c : cases) {
        BoardState board = FullBoardAllDifferent();
        for (std::int32_t s : c.sameChar) board.SlotChar[s] = board.SlotChar[c.sameChar.front()];
        for (std::int32_t s : c.gone) board.Gone[s] = true;
        EXPECT_EQ(FindFreePair(board), -1) << c.what;
        EXPECT_EQ(board.PairSlotA, c.a) << c.what;
        EXPECT_EQ(board.PairSlotB, c.b) << c.what;
    }
}

// The search tests each slot's freedom once; it must find exactly the pair that the plain nested
// walk over the order finds.
TEST(PairSearchTest, SameResultAsThePlainNestedWalk) {
    std::mt19937 rng(2024);
    for (std::int32_t round = 0; round < 3000; ++round) {
        BoardState board;
        // From 2 to 61 different characters, so boards range from crowded with pairs to nearly
        // without them.
        const std::int32_t kinds = 2 + static_cast<std::int32_t>(rng() % 60);
        const std::uint32_t goneOneIn = 1 + rng() % 4;
        for (std::int32_t s = 0; s < kSlotCount; ++s) {
            board.SlotChar[s] = QChar(0x4E00 + static_cast<int>(rng() % kinds));
            // A tile is gone with chance (goneOneIn - 1) / 4: none, a quarter, a half or three
            // quarters of the board.
            board.Gone[s] = rng() % 4 < goneOneIn - 1;
        }
        // Reference answer: the first free slot in the order that has a later free slot with the
        // same character, paired with the first such slot. Setting want to -1 stops the outer
        // loop.
        std::int32_t wantA = 0, wantB = 0, want = 0;
        for (std::int32_t p = 0; p < kSlotCount && want == 0; ++p) {
            const std::int32_t a = PairSearchOrder[p];
            if (board.Gone[a] || !IsSlotFree(board, a)) continue;
            for (std::int32_t q = p + 1; q < kSlotCount; ++q) {
                const std::int32_t b = PairSearchOrder[q];
                if (!board.Gone[b] && IsSlotFree(board, b) && board.SlotChar[a] == board.SlotChar[b]) {
                    wantA = a;
                    wantB = b;
                    want = -1;
                    break;
                }
            }
        }
        // ASSERT stops at the first differing round, which the fixed seed lets a maintainer
        // rebuild.
        ASSERT_EQ(FindFreePair(board), want) << "round " << round;
        ASSERT_EQ(board.PairSlotA, wantA) << "round " << round;
        ASSERT_EQ(board.PairSlotB, wantB) << "round " << round;
    }
}

}  // namespace
}  // namespace quorvel
