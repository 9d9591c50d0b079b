/*
 * Builds, at compile time, the fixed tables of the 144-slot board: each slot's place in the stack,
 * its freedom rule and the pair search order. IsSlotFree reads only the rule table and the gone
 * flags, and FindFreePair runs it over the slots in PairSearchOrder before comparing tiles with
 * TilesMatch.
 */
#include "core/board/slot_model.h"

namespace quorvel {

namespace {

// One run of consecutive slots on the same layer and half row, where slot first + i lies 2 x i
// half columns right of the first; so {12, 8, 1, 2, 4} puts slots 12..19 on layer 1, half row 2,
// half columns 4, 6, .. 18.
struct RowRun {
    std::int32_t first;
    std::int32_t count;
    std::int32_t layer;
    std::int32_t halfRow;
    std::int32_t halfColumn;  // of the first slot; the run goes right in whole columns
};

constexpr RowRun kRuns[] = {
    {0, 12, 1, 0, 0},     {12, 8, 1, 2, 4},     {20, 10, 1, 4, 2},    {30, 1, 1, 7, -2},
    {31, 12, 1, 6, 0},    {43, 12, 1, 8, 0},    {55, 2, 1, 7, 24},    {57, 10, 1, 10, 2},
    {67, 8, 1, 12, 4},    {75, 12, 1, 14, 0},   {87, 6, 2, 2, 6},     {93, 6, 2, 4, 6},
    {99, 6, 2, 6, 6},     {105, 6, 2, 8, 6},    {111, 6, 2, 10, 6},   {117, 6, 2, 12, 6},
    {123, 4, 3, 4, 8},    {127, 4, 3, 6, 8},    {131, 4, 3, 8, 8},    {135, 4, 3, 10, 8},
    {139, 2, 4, 6, 10},   {141, 2, 4, 8, 10},   {143, 1, 5, 7, 11},
};

constexpr std::array<SlotPlace, kSlotCount> MakePlaces() {
    std::array<SlotPlace, kSlotCount> places{};
    for (const RowRun& run : kRuns)
        for (std::int32_t i = 0; i < run.count; ++i)
            places[run.first + i] = {run.layer, run.halfRow, run.halfColumn + 2 * i};
    return places;
}

// Slots first..last are each covered by the slot a fixed offset higher. With offset 74, slot 13 is
// covered by slot 87, which kRuns places on layer 2 at the same half row 2 and half column 6 as
// slot 13.
struct CoveredRun {
    std::int32_t first;
    std::int32_t last;
    std::int32_t coverOffset;  // the tile directly above slot n is n + coverOffset
};

constexpr CoveredRun kCovered[] = {
    {13, 18, 74},  {22, 27, 71},  {34, 39, 65},   {46, 51, 59},   {59, 64, 52},
    {68, 73, 49},  {94, 97, 29},  {100, 103, 27}, {106, 109, 25}, {112, 115, 23},
    {128, 129, 11}, {132, 133, 9},
};

constexpr std::int32_t kAlwaysFree[] = {0,   11,  12,  19,  20,  29,  30,  56,  57,  66,  67,
                                        74,  75,  86,  87,  92,  93,  98,  99,  104, 105, 110,
                                        111, 116, 117, 122, 123, 126, 127, 130, 131, 134, 135,
                                        138, 143};

// Later steps overwrite earlier ones, so their order matters. The always-free list comes last and
// clears any cover or neighbour set before it. Slots 0 and 143, whose defaults would point at -1
// and 144, are in that list.
constexpr std::array<SlotFreedomRule, kSlotCount> MakeRules() {
    std::array<SlotFreedomRule, kSlotCount> rules{};
    // Default: the two row neighbours, nothing on top.
    for (std::int32_t n = 0; n < kSlotCount; ++n)
        rules[n] = {-1, static_cast<std::int16_t>(n - 1), static_cast<std::int16_t>(n + 1), false};
    for (const CoveredRun& run : kCovered)
        for (std::int32_t n = run.first; n <= run.last; ++n)
            rules[n].Cover = static_cast<std::int16_t>(n + run.coverOffset);
    // The end tiles join rows 3 and 4: slot 30 on the left, slot 55 on the right.
    rules[42] = {-1, 41, 55, false};
    rules[43] = {-1, 30, 44, false};
    // These four slots need no free side, only the top tile 143 gone.
    for (std::int32_t n = 139; n <= 142; ++n) rules[n] = {143, -1, -1, true};
    for (std::int32_t n : kAlwaysFree) rules[n] = {-1, -1, -1, true};
    return rules;
}

constexpr std::array<SlotPlace, kSlotCount> kPlaces = MakePlaces();
constexpr std::array<SlotFreedomRule, kSlotCount> kRules = MakeRules();

}  // namespace

const std::array<SlotPlace, kSlotCount>& SlotPlaces() { return kPlaces; }

const std::array<SlotFreedomRule, kSlotCount>& SlotFreedomRules() { return kRules; }

const std::array<std::int32_t, kSlotCount> PairSearchOrder{
    139, 140, 141, 142, 143, 0,   1,   10,  11,  30,  31,  55,  56,  75,  76,  85,  86,  123,
    124, 125, 126, 135, 136, 137, 138, 2,   3,   8,   9,   77,  78,  83,  84,  127, 128, 129,
    130, 131, 132, 133, 134, 87,  88,  89,  90,  91,  92,  117, 118, 119, 120, 121, 122, 93,
    98,  99,  104, 105, 110, 111, 116, 29,  43,  42,  54,  57,  66,  94,  97,  100, 103, 106,
    109, 112, 115, 95,  96,  113, 114, 4,   5,   6,   7,   79,  80,  81,  82,  12,  19,  20,
    21,  28,  32,  33,  44,  45,  58,  40,  41,  52,  53,  65,  67,  74,  101, 102, 107, 108,
    13,  14,  17,  18,  68,  69,  72,  73,  15,  16,  70,  71,  22,  23,  26,  27,  24,  25,
    34,  39,  46,  51,  59,  64,  60,  63,  61,  62,  35,  38,  47,  50,  36,  37,  48,  49};

// The slot's own gone flag is not read; FindFreePair skips gone slots itself.
std::int32_t IsSlotFree(const GoneSlots& gone, std::int32_t slot) {
    // Compared unsigned, so a negative slot is out of range as well.
    if (static_cast<std::uint32_t>(slot) >= static_cast<std::uint32_t>(kSlotCount)) return 0;
    const SlotFreedomRule& rule = kRules[slot];
    if (rule.Cover >= 0 && !gone[rule.Cover]) return 0;
    if (rule.AlwaysSideFree || gone[rule.Left] || gone[rule.Right]) return -1;
    return 0;
}

std::int32_t FindFreePair(BoardState& board) {
    board.PairSlotA = 0;
    board.PairSlotB = 0;
    // Freedom does not change during the search, so each slot is tested once; the pairs are
    // then visited in exactly the order of PairSearchOrder.
    std::array<std::int32_t, kSlotCount> freeSlots;
    std::int32_t freeCount = 0;
    for (std::int32_t slot : PairSearchOrder)
        if (!board.Gone[slot] && IsSlotFree(board.Gone, slot)) freeSlots[freeCount++] = slot;
    // Pairs are tried with p before q in search order, so the earliest free slot that has any
    // match is paired with its own earliest match.
    for (std::int32_t p = 0; p < freeCount; ++p) {
        for (std::int32_t q = p + 1; q < freeCount; ++q) {
            if (TilesMatch(board, freeSlots[p], freeSlots[q])) {
                board.PairSlotA = freeSlots[p];
                board.PairSlotB = freeSlots[q];
                return -1;
            }
        }
    }
    return 0;
}

}  // namespace quorvel
