/*
 * Builds the standard slot patterns from the tile geometry at many client heights and requires the
 * same lists each time. It then runs the seven deal checks on small tile layouts placed over a
 * board of all-different characters. Each case lists the checks that must reject.
 * FirstRejectingCheck must report the lowest of them, or 0 when there are none, and each check's
 * own function must agree with the list, case by case.
 */
#include "core/board/deal_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace quorvel {
namespace {

// The window layout's tile sizes for a client height (the helper that lays the window out
// computes the same).
DealPatterns PatternsAt(std::int32_t clientHeight) {
    // Integer arithmetic truncates; at 751 the tile is 87 high and 67 wide, with stepY 12 and
    // stepX 7.
    const std::int32_t tileHeight = clientHeight * 116 / 1000;
    const std::int32_t tileWidth = tileHeight * 78 / 100;
    const std::int32_t stepY = tileHeight * 15 / 100 - 1;
    const std::int32_t stepX = tileWidth * 13 / 100 - 1;
    // The slot table is computed from these sizes, so any rounding change at some height would
    // show up as a different pattern list.
    return BuildDealPatterns(ComputeSlotTable(clientHeight, tileWidth, tileHeight, stepX, stepY), stepX, stepY);
}

// Collects each stack's j slot in order, so whole stack lists can be compared as one vector.
std::vector<std::int32_t> Bottoms(const std::vector<StackOfThree>& stacks) {
    std::vector<std::int32_t> j;
    for (const auto& s : stacks) j.push_back(s.j);
    return j;
}

void ExpectListedPatterns(const DealPatterns& p, std::int32_t clientHeight) {
    SCOPED_TRACE(clientHeight);
    // Start slots of the eight-slot windows that check 1 scans.
    EXPECT_EQ(p.RowWindows, (std::vector<std::int32_t>{0,  1,  2,  3,  4,  12, 20, 21, 22, 30, 31, 32, 33, 34, 35, 43,
                                                       44, 45, 46, 47, 48, 49, 57, 58, 59, 67, 75, 76, 77, 78, 79}));
    // Each triple is j, k, i of a three-high stack from bottom up, as the stack cases use them.
    const std::vector<std::array<std::int32_t, 3>> three{
        {23, 94, 123}, {24, 95, 124}, {25, 96, 125}, {26, 97, 126}, {35, 100, 127}, {36, 101, 128},
        {37, 102, 129}, {38, 103, 130}, {47, 106, 131}, {48, 107, 132}, {49, 108, 133}, {50, 109, 134},
        {60, 112, 135}, {61, 113, 136}, {62, 114, 137}, {63, 115, 138}};
    ASSERT_EQ(p.ThreeHigh.size(), three.size());
    for (std::size_t n = 0; n < three.size(); ++n) {
        EXPECT_EQ(p.ThreeHigh[n].j, three[n][0]);
        EXPECT_EQ(p.ThreeHigh[n].k, three[n][1]);
        EXPECT_EQ(p.ThreeHigh[n].i, three[n][2]);
    }
    const std::vector<std::array<std::int32_t, 4>> four{
        {36, 101, 128, 139}, {37, 102, 129, 140}, {48, 107, 132, 141}, {49, 108, 133, 142}};
    ASSERT_EQ(p.FourHigh.size(), four.size());
    for (std::size_t n = 0; n < four.size(); ++n) {
        EXPECT_EQ(p.FourHigh[n].j, four[n][0]);
        EXPECT_EQ(p.FourHigh[n].k, four[n][1]);
        EXPECT_EQ(p.FourHigh[n].i, four[n][2]);
        EXPECT_EQ(p.FourHigh[n].m, four[n][3]);
    }
    // Each entry starts a pair of neighbouring three-high stacks: 23 pairs with 24, 24 with 25 and
    // 25 with 26.
    EXPECT_EQ(Bottoms(p.ThreeHighPairs), (std::vector<std::int32_t>{23, 24, 25, 35, 36, 37, 47, 48, 49, 60, 61, 62}));
    ASSERT_EQ(p.FourHighPairs.size(), 2U);
    // The two four-high pairs start at 36 and 48, pairing them with the stacks at 37 and 49.
    EXPECT_EQ(p.FourHighPairs[0].j, 36);
    EXPECT_EQ(p.FourHighPairs[1].j, 48);
    // Each pair gives the first slot of a row of four and of the row of four above it: 13..16
    // under 87..90.
    const std::vector<std::pair<std::int32_t, std::int32_t>> rows{
        {13, 87},  {14, 88},  {15, 89},  {22, 93},  {23, 94},  {24, 95},  {34, 99},  {35, 100}, {36, 101},
        {46, 105}, {47, 106}, {48, 107}, {59, 111}, {60, 112}, {61, 113}, {68, 117}, {69, 118}, {70, 119}};
    ASSERT_EQ(p.RowsUnderRows.size(), rows.size());
    for (std::size_t n = 0; n < rows.size(); ++n) {
        EXPECT_EQ(p.RowsUnderRows[n].j, rows[n].first);
        EXPECT_EQ(p.RowsUnderRows[n].k, rows[n].second);
    }
}

// Found from the tile places, the patterns are the listed ones at every usual window size.
TEST(DealPatternsTest, SameAtEveryUsualWindowSize) {
    ExpectListedPatterns(StandardDealPatterns(), 751);
    // Heights 300 to 2400 in steps of 7; the loop stops at the first height that fails, so one
    // mismatch does not flood the output.
    for (std::int32_t h = 300; h <= 2400; h += 7) {
        ExpectListedPatterns(PatternsAt(h), h);
        if (HasFailure()) return;
    }
}

// A board on which no check can trigger: every slot its own character.
SlotChars AllDifferent() {
    SlotChars chars;
    // Consecutive code points from U+4E00 make every slot distinct, so only the placed tiles can
    // trigger a check.
    for (std::int32_t s = 0; s < kSlotCount; ++s) chars[s] = QChar(0x4E00 + s);
    return chars;
}

const QChar A(u'A');
const QChar B(u'B');

struct CheckCase {
    const char* what;
    std::map<std::int32_t, QChar> tiles;  // over a board of all different characters
    // A case may trip several checks: the top tile case also trips check 4, because 36, 101 and
    // 139 are the bottom and two upper slots of a four-high stack.
    std::vector<std::int32_t> rejecting;  // the checks that reject, in order; none: passes
};

TEST(DealChecksTest, AcceptsAndRejectsTheExamples) {
    const CheckCase cases[] = {
        {"nothing equal", {}, {}},
        // 1. rows of eight
        {"AABBAABB on slots 0..7", {{0, A}, {1, A}, {2, B}, {3, B}, {4, A}, {5, A}, {6, B}, {7, B}}, {1}},
        {"ABBAABBA on slots 0..7", {{0, A}, {1, B}, {2, B}, {3, A}, {4, A}, {5, B}, {6, B}, {7, A}}, {}},
        {"three characters in the window", {{0, A}, {1, A}, {2, B}, {3, B}, {4, A}, {5, A}, {6, B}}, {}},
        {"window 48 takes in the end tile 55", {{48, A}, {49, A}, {50, B}, {51, B}, {52, A}, {53, A}, {54, B}, {55, B}}, {1}},
        {"window 49 takes in both end tiles", {{49, A}, {50, A}, {51, B}, {52, B}, {53, A}, {54, A}, {55, B}, {56, B}}, {1}},
        {"window 30 joins the left end tile to row 3", {{30, A}, {31, A}, {32, B}, {33, B}, {34, A}, {35, A}, {36, B}, {37, B}}, {1}},
        {"slots 50..57 are not one row", {{50, A}, {51, A}, {52, B}, {53, B}, {54, A}, {55, A}, {56, B}, {57, B}}, {}},
        {"slots 8..15 are not one row", {{8, A}, {9, A}, {10, B}, {11, B}, {12, A}, {13, A}, {14, B}, {15, B}}, {}},
        // 2. under the top tile
        {"top tile over its three partners", {{143, A}, {36, A}, {101, A}, {139, A}}, {2, 4}},
        {"one partner elsewhere", {{143, A}, {0, A}, {101, A}, {139, A}}, {}},
        // 3. three-high stacks
        {"stack 23, 94, 123", {{23, A}, {94, A}, {123, A}}, {3}},
        {"stack 63, 115, 138", {{63, A}, {115, A}, {138, A}}, {3}},
        {"two of a stack", {{23, A}, {94, A}, {123, B}}, {}},
        // 4. four-high stacks
        {"bottom and two above", {{49, A}, {108, A}, {142, A}}, {4}},
        {"bottom and one above", {{49, A}, {133, A}}, {}},
        {"three above but not the bottom", {{49, B}, {108, A}, {133, A}, {142, A}}, {}},
        // 5. two three-high stacks side by side
        {"crossed stacks at 23 and 24", {{23, A}, {24, B}, {94, A}, {124, A}, {95, B}, {123, B}}, {5}},
        {"only one of them twice", {{23, A}, {24, B}, {94, A}, {124, A}, {95, B}}, {}},
        // 6. two four-high stacks side by side
        {"crossed stacks at 36 and 37", {{36, A}, {37, B}, {129, A}, {140, A}, {128, B}, {139, B}}, {6}},
        {"one upper B only", {{36, A}, {37, B}, {129, A}, {140, A}, {139, B}}, {}},
        // 7. a row of four under a row of four
        {"ABAB under BABA", {{13, A}, {14, B}, {15, A}, {16, B}, {87, B}, {88, A}, {89, B}, {90, A}}, {7}},
        {"ABAB under ABAB", {{68, A}, {69, B}, {70, A}, {71, B}, {117, A}, {118, B}, {119, A}, {120, B}}, {7}},
        {"ABAB under ABBA", {{13, A}, {14, B}, {15, A}, {16, B}, {87, A}, {88, B}, {89, B}, {90, A}}, {}},
        {"not one layer apart", {{23, A}, {24, B}, {25, A}, {26, B}, {123, B}, {124, A}, {125, B}, {126, A}}, {}},
    };
    // Indexed by check number minus one; check 2 needs no pattern lists.
    const std::function<bool(const SlotChars&)> checks[] = {
        [](const SlotChars& c) { return PassesRowsOfEight(StandardDealPatterns(), c); },
        [](const SlotChars& c) { return PassesUnderTopTile(c); },
        [](const SlotChars& c) { return PassesThreeHighStacks(StandardDealPatterns(), c); },
        [](const SlotChars& c) { return PassesFourHighStacks(StandardDealPatterns(), c); },
        [](const SlotChars& c) { return PassesThreeHighPairs(StandardDealPatterns(), c); },
        [](const SlotChars& c) { return PassesFourHighPairs(StandardDealPatterns(), c); },
        [](const SlotChars& c) { return PassesRowsUnderRows(StandardDealPatterns(), c); },
    };
    for (const CheckCase& c : cases) {
        SlotChars chars = AllDifferent();
        for (const auto& [slot, ch] : c.tiles) chars[slot] = ch;
        // The expected value is the lowest rejecting check, which relies on each case listing its
        // checks in ascending order.
        EXPECT_EQ(FirstRejectingCheck(StandardDealPatterns(), chars), c.rejecting.empty() ? 0 : c.rejecting.front())
            << c.what;
        for (std::int32_t n = 1; n <= 7; ++n) {
            const bool rejects = std::find(c.rejecting.begin(), c.rejecting.end(), n) != c.rejecting.end();
            // The check functions return true on pass, so the expected result is the opposite of
            // being listed.
            EXPECT_EQ(checks[n - 1](chars), !rejects) << c.what << ", check " << n;
        }
    }
}

}  // namespace
}  // namespace quorvel
