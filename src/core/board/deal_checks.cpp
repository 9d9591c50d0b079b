/*
 * Finds, from the computed tile places, the groups of slots where the seven rejecting patterns can
 * occur, then tests a deal's characters against those groups. BuildDealPatterns depends only on
 * the layout geometry, not on any deal. StandardDealPatterns builds it once for the fixed layout
 * and keeps it. The Passes checks only read slot characters and return false at the first matching
 * group. FirstRejectingCheck runs them in order 1 to 7 and stops at the first failure, so later
 * checks never run once one rejects.
 */
#include "core/board/deal_checks.h"

#include <algorithm>
#include <initializer_list>

namespace quorvel {

namespace {

using Places = std::array<SlotPos, kSlotCount>;

// Pixel offset of one layer: a tile one layer up sits this many pixels further left and further
// up.
struct Steps {
    std::int32_t x, y;
};

// Whether `upper` lies `layers` layers directly above `lower`.
bool LiesAbove(const Places& p, Steps steps, std::int32_t upper, std::int32_t lower, std::int32_t layers) {
    // Example with steps 7 and 12: a tile two layers above one at (100, 200) must sit at exactly
    // (86, 176). Any other offset, even by one pixel, does not count as above.
    return p[upper].left == p[lower].left - layers * steps.x &&
           p[upper].top == p[lower].top - layers * steps.y;
}

// Slots 55 and 56 are left out of the same-height test, so a window that contains them can still
// count as one row.
bool IsEndTile(std::int32_t slot) { return slot == 55 || slot == 56; }

// Each start slot j from 0 to 79 whose next seven slots share j's top coordinate gives a window of
// eight consecutive slot numbers. Start slot 30 is accepted without the test. Every qualifying j
// is listed, so windows may overlap.
std::vector<std::int32_t> FindRowWindows(const Places& p) {
    std::vector<std::int32_t> windows;
    for (std::int32_t j = 0; j <= 79; ++j) {
        bool inOneRow = true;
        if (j != 30) {  // the left end tile joins row 3 by rule, not by its height
            for (std::int32_t s = j + 1; s <= j + 7 && inOneRow; ++s)
                if (!IsEndTile(s) && p[s].top != p[j].top) inOneRow = false;
        }
        if (inOneRow) windows.push_back(j);
    }
    return windows;
}

// Counts how many of the listed slots hold c; a slot listed twice counts twice.
std::int32_t CountHolding(const SlotChars& chars, QChar c, std::initializer_list<std::int32_t> among) {
    std::int32_t count = 0;
    for (std::int32_t s : among)
        if (chars[s] == c) ++count;
    return count;
}

}  // namespace

// Scans fixed slot ranges layer by layer and keeps only combinations whose places stack exactly.
// The cost is the product of the range sizes, paid once per layout.
DealPatterns BuildDealPatterns(const Places& p, std::int32_t layerStepX, std::int32_t layerStepY) {
    const Steps steps{layerStepX, layerStepY};
    DealPatterns out;
    out.RowWindows = FindRowWindows(p);

    for (std::int32_t i = 123; i <= 138; ++i)
        for (std::int32_t k = 94; k <= 115; ++k)
            if (LiesAbove(p, steps, i, k, 1))
                for (std::int32_t j = 23; j <= 63; ++j)
                    if (LiesAbove(p, steps, k, j, 1)) out.ThreeHigh.push_back({j, k, i});

    for (std::int32_t m = 139; m <= 142; ++m)
        for (std::int32_t i = 128; i <= 133; ++i)
            if (LiesAbove(p, steps, m, i, 1))
                for (std::int32_t k = 101; k <= 108; ++k)
                    if (LiesAbove(p, steps, i, k, 1))
                        for (std::int32_t j = 36; j <= 49; ++j)
                            if (LiesAbove(p, steps, k, j, 1)) out.FourHigh.push_back({j, k, i, m});

    // Sorts by the bottom slot only. Stacks with equal j keep an unspecified order, which no check
    // depends on, since each check only asks whether any entry matches.
    auto byBottom = [](const auto& a, const auto& b) { return a.j < b.j; };
    std::sort(out.ThreeHigh.begin(), out.ThreeHigh.end(), byBottom);
    std::sort(out.FourHigh.begin(), out.FourHigh.end(), byBottom);

    for (const StackOfThree& s : out.ThreeHigh) {
        // These bounds keep every slot + 1 inside its scanned range. The partner must itself be a
        // found stack, with each of its slots one higher.
        if (s.j > 62 || s.k > 114 || s.i > 137) continue;
        const bool partner = std::any_of(out.ThreeHigh.begin(), out.ThreeHigh.end(), [&](const StackOfThree& t) {
            return t.j == s.j + 1 && t.k == s.k + 1 && t.i == s.i + 1;
        });
        if (partner) out.ThreeHighPairs.push_back(s);
    }
    for (const StackOfFour& s : out.FourHigh) {
        if (s.j > 48 || s.k > 107 || s.i > 132 || s.m > 141) continue;
        const bool partner = std::any_of(out.FourHigh.begin(), out.FourHigh.end(), [&](const StackOfFour& t) {
            return t.j == s.j + 1 && t.k == s.k + 1 && t.i == s.i + 1 && t.m == s.m + 1;
        });
        if (partner) out.FourHighPairs.push_back(s);
    }

    // Four consecutive layer 1 slots j..j+3 must each lie directly under k..k+3. The inner loop
    // stops at the first pair that does not.
    for (std::int32_t j = 13; j <= 70; ++j)
        for (std::int32_t k = 87; k <= 135; ++k) {
            bool beneath = true;
            for (std::int32_t t = 0; t < 4 && beneath; ++t) beneath = LiesAbove(p, steps, k + t, j + t, 1);
            if (beneath) out.RowsUnderRows.push_back({j, k});
        }
    return out;
}

const DealPatterns& StandardDealPatterns() {
    // Built on the first call and kept for the program's life; C++ makes the initialisation of a
    // function-local static thread-safe.
    static const DealPatterns patterns = BuildDealPatterns(ComputeSlotTable(751, 67, 87, 7, 12), 7, 12);
    return patterns;
}

bool PassesRowsOfEight(const DealPatterns& patterns, const SlotChars& chars) {
    // A window holding exactly two distinct characters must not read the same both ways. A B B A A
    // B B A is rejected, because chars[j+t] equals chars[j+7-t] for t = 0..3, while A A B B A A B
    // B passes. Windows with one character, or with three or more, are skipped.
    for (std::int32_t j : patterns.RowWindows) {
        const QChar first = chars[j];
        QChar second;
        bool twoOnly = true;
        bool haveSecond = false;
        for (std::int32_t s = j + 1; s <= j + 7 && twoOnly; ++s) {
            if (chars[s] == first) continue;
            if (!haveSecond) {
                second = chars[s];
                haveSecond = true;
            } else if (chars[s] != second) {
                twoOnly = false;
            }
        }
        if (!twoOnly || !haveSecond) continue;
        for (std::int32_t t = 0; t < 4; ++t)
            if (chars[j + t] != chars[j + 7 - t]) return false;
    }
    return true;
}

bool PassesUnderTopTile(const SlotChars& chars) {
    // Rejects only when exactly three of the sixteen slots hold slot 143's character; two or four
    // pass.
    std::int32_t count = 0;
    for (std::int32_t s : kColumnUnderTopTile)
        if (chars[s] == chars[143]) ++count;
    return count != 3;
}

bool PassesThreeHighStacks(const DealPatterns& patterns, const SlotChars& chars) {
    for (const StackOfThree& s : patterns.ThreeHigh)
        if (chars[s.j] == chars[s.k] && chars[s.k] == chars[s.i]) return false;
    return true;
}

bool PassesFourHighStacks(const DealPatterns& patterns, const SlotChars& chars) {
    // Rejects when at least two of the three upper slots repeat the bottom slot's character.
    for (const StackOfFour& s : patterns.FourHigh)
        if (CountHolding(chars, chars[s.j], {s.k, s.i, s.m}) >= 2) return false;
    return true;
}

bool PassesThreeHighPairs(const DealPatterns& patterns, const SlotChars& chars) {
    for (const StackOfThree& s : patterns.ThreeHighPairs) {
        // Covers two neighbouring stacks: a deal is rejected when each bottom character appears at
        // least twice among the pair's four upper slots. If both bottoms hold one character, the
        // same two matches satisfy both counts.
        const std::initializer_list<std::int32_t> upper{s.k, s.i, s.k + 1, s.i + 1};
        if (CountHolding(chars, chars[s.j], upper) >= 2 && CountHolding(chars, chars[s.j + 1], upper) >= 2)
            return false;
    }
    return true;
}

bool PassesFourHighPairs(const DealPatterns& patterns, const SlotChars& chars) {
    for (const StackOfFour& s : patterns.FourHighPairs) {
        const std::initializer_list<std::int32_t> upper{s.k, s.i, s.m, s.k + 1, s.i + 1, s.m + 1};
        if (CountHolding(chars, chars[s.j], upper) >= 2 && CountHolding(chars, chars[s.j + 1], upper) >= 2)
            return false;
    }
    return true;
}

bool PassesRowsUnderRows(const DealPatterns& patterns, const SlotChars& chars) {
    // Only a lower row of the form a b a b is examined. It is rejected when the row above is a b a
    // b or b a b a. When a equals b, an upper row of four a's matches.
    for (const RowUnderRow& r : patterns.RowsUnderRows) {
        const QChar a = chars[r.j];
        const QChar b = chars[r.j + 1];
        if (chars[r.j + 2] != a || chars[r.j + 3] != b) continue;
        const bool abab = chars[r.k] == a && chars[r.k + 1] == b && chars[r.k + 2] == a && chars[r.k + 3] == b;
        const bool baba = chars[r.k] == b && chars[r.k + 1] == a && chars[r.k + 2] == b && chars[r.k + 3] == a;
        if (abab || baba) return false;
    }
    return true;
}

// Because it returns at the first failure, the number names one failing check even when several
// would fail.
std::int32_t FirstRejectingCheck(const DealPatterns& patterns, const SlotChars& chars) {
    if (!PassesRowsOfEight(patterns, chars)) return 1;
    if (!PassesUnderTopTile(chars)) return 2;
    if (!PassesThreeHighStacks(patterns, chars)) return 3;
    if (!PassesFourHighStacks(patterns, chars)) return 4;
    if (!PassesThreeHighPairs(patterns, chars)) return 5;
    if (!PassesFourHighPairs(patterns, chars)) return 6;
    if (!PassesRowsUnderRows(patterns, chars)) return 7;
    return 0;
}

}  // namespace quorvel
