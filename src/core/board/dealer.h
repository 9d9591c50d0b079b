#pragma once
// Dealing a new game without drawing it: background, 36 characters, four tiles each, and the
// checks that send a deal back.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/board/background_table.h"
#include "core/board/board_solver.h"
#include "core/board/deal_checks.h"
#include "core/board/deal_random.h"
#include "core/board/slot_model.h"
#include "core/content/text_lines.h"

namespace quorvel {

// kBackgroundCount (22) comes from the background table.
inline constexpr std::int32_t kDealCharCount = 36;

struct DealRequest {
    QString LevelLine;                   // the LevelChars line of the current level
    std::int32_t LevelCharOffset = 0;    // characters of all lower levels
    bool Traditional = false;            // "Traditional" checked: every character needs a glyph
    std::function<bool(QChar)> HasGlyph; // asked only when Traditional
    const DealPatterns* Patterns = nullptr;  // from the current layout; null: StandardDealPatterns()
    bool RequireSolvable = true;             // the check after the seven: the board can be cleared
    std::int64_t SolverNodeBudget = kDealSolverNodeBudget;
    // Character and pinyin pairs: two of each character's tiles show its main reading (the first
    // reading of its `Pinyin` line, indexed by character number - 1), and no two characters of
    // a deal have main readings spelled alike, so every pinyin tile has one partner character.
    PairRule Pairs = PairRule::SameCharacter;
    const TextLines* Pinyin = nullptr;
    // Characters the deal takes before any other, tier by tier, at random within a tier (the
    // review's due and not yet collected characters); the rest are drawn from the line as always.
    std::vector<QString> FirstChoices;
};

// One run of the solver on an attempt that passed the seven checks.
struct SolverRun {
    SolveOutcome Outcome;
    std::int64_t Nodes;
    std::int64_t Nanoseconds;
};

struct DealResult {
    bool Ok = false;
    QString Error;                 // why no deal was possible; the board is untouched then
    std::int32_t Background = 0;   // 0..21
    BoardState Board;              // SlotChar and ColourGroup filled, nothing gone
    std::array<std::int32_t, kSlotCount> CharNumber{};  // 1-based, across all levels
    QString Chosen;                // the 36 characters in the order they were chosen
    std::int32_t Attempts = 0;     // including the accepted one
    std::int32_t PassedSevenChecks = 0;
    std::vector<SolverRun> SolverRuns;
    std::vector<std::int32_t> ClearingOrder;  // pairs of slots, when RequireSolvable
};

// A character's main reading: the first reading of its pinyin line ("hǎo hào" gives "hǎo").
QString MainReading(const QString& pinyinLine);

// Draws the background, then repeats attempts (choose, place, check) until one passes every
// check. The draws from `random` come in this order: Random(22) for the background; then per
// attempt Random(n) per character tried, Random(144) per slot tried. First choices draw
// Random(size of what is left of their tier) before those. A character and pinyin deal that is
// checked for solvability ends with Random(2) per pair of the clearing order: which tile of the
// pair shows the pinyin.
DealResult DealNewGame(const DealRequest& request, RandomGenerator& random);

}  // namespace quorvel
