/*
 * Drives DealNewGame first through a scripted random source, to pin the order and range of its
 * draws, and then through seeded generators. The seeded runs cover repeatability, character lists
 * too small to deal, and the shape of accepted deals. A deal draws a background, picks 36 distinct
 * usable characters from the level line, and then places four copies of each, drawing again for a
 * repeat or a filled slot. With RequireSolvable set, accepted deals carry solver runs and a
 * clearing order, which the well-formed test replays pair by pair.
 */
#include "core/board/dealer.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace quorvel {
namespace {

// Returns length distinct characters starting at U+4E00, so a character's index in the line is its
// offset from that code point.
QString Line(std::int32_t length) {
    QString line;
    for (std::int32_t i = 0; i < length; ++i) line.append(QChar(0x4E00 + i));
    return line;
}

// Answers the scripted values first, then carries on from a seeded generator; notes every n asked.
class ScriptedRandom final : public RandomGenerator {
public:
    explicit ScriptedRandom(std::vector<std::int32_t> script) : script_(std::move(script)) {}
    // Records every range asked for and checks each scripted value lies in it; once the script
    // runs out, it answers from SeededRandom(99).
    std::int32_t Random(std::int32_t n) override {
        asked.push_back(n);
        if (next_ < script_.size()) {
            const std::int32_t v = script_[next_++];
            EXPECT_TRUE(v >= 0 && v < n) << "scripted " << v << " for Random(" << n << ")";
            return v;
        }
        return fallback_.Random(n);
    }
    std::vector<std::int32_t> asked;

private:
    std::vector<std::int32_t> script_;
    std::size_t next_ = 0;
    SeededRandom fallback_{99};
};

TEST(DealerTest, DrawsComeInTheDescribedOrder) {
    // The background draw comes first and asks for a value below 22.
    std::vector<std::int32_t> script{7};                        // background
    script.push_back(0);                                        // character 0
    // The second 0 repeats character 0 and is discarded, so 37 draws, each below 40, choose the 36
    // characters.
    for (std::int32_t i = 0; i < 36; ++i) script.push_back(i);  // a repeat of 0, then 1..35
    for (std::int32_t c = 0; c < 36; ++c) {
        // Each character's copies land on slots c, c+36, c+72 and c+108, so slot % 36 gives the
        // character; the extra 0 hits slot 0, already filled by character 0, and forces a redraw.
        if (c == 1) script.push_back(0);  // a filled slot: drawn again
        for (std::int32_t copy = 0; copy < 4; ++copy) script.push_back(c + 36 * copy);
    }
    ScriptedRandom random(script);
    DealRequest request;
    request.LevelLine = Line(40);
    // Character numbers are the 1-based position in the line plus this offset: the first character
    // gets 101.
    request.LevelCharOffset = 100;
    request.RequireSolvable = false;
    const DealResult deal = DealNewGame(request, random);

    ASSERT_TRUE(deal.Ok) << deal.Error.toStdString();
    EXPECT_EQ(deal.Attempts, 1);
    ASSERT_EQ(random.asked.size(), script.size());  // no draw beyond the script
    EXPECT_EQ(random.asked[0], 22);
    for (std::size_t n = 1; n <= 37; ++n) EXPECT_EQ(random.asked[n], 40) << n;
    for (std::size_t n = 38; n < script.size(); ++n) EXPECT_EQ(random.asked[n], 144) << n;

    EXPECT_EQ(deal.Background, 7);
    EXPECT_EQ(deal.Chosen, Line(36));
    for (std::int32_t slot = 0; slot < kSlotCount; ++slot) {
        const std::int32_t c = slot % 36;
        EXPECT_EQ(deal.Board.SlotChar[slot], QChar(0x4E00 + c)) << slot;
        EXPECT_EQ(deal.CharNumber[slot], c + 1 + 100) << slot;
        // The first nine chosen are group 3 (blue), the last nine group 0 (red).
        EXPECT_EQ(deal.Board.ColourGroup[slot], 3 - c / 9) << slot;
        EXPECT_FALSE(deal.Board.Gone[slot]);
    }
}

TEST(DealerTest, TraditionalTakesOnlyCharactersWithAGlyph) {
    const QString line = Line(60);
    const QChar noGlyph1 = line[1], noGlyph5 = line[5];
    std::vector<std::int32_t> script{3};
    for (std::int32_t i = 0; i < 38; ++i) script.push_back(i);
    ScriptedRandom random(script);
    DealRequest request;
    request.LevelLine = line;
    request.Traditional = true;
    request.HasGlyph = [&](QChar c) { return c != noGlyph1 && c != noGlyph5; };
    request.RequireSolvable = false;
    const DealResult deal = DealNewGame(request, random);
    ASSERT_TRUE(deal.Ok);
    for (QChar c : deal.Board.SlotChar) {
        EXPECT_NE(c, noGlyph1);
        EXPECT_NE(c, noGlyph5);
    }
    if (deal.Attempts == 1) {
        // Draws 0..37 with indexes 1 and 5 skipped leave the first 38 characters minus those two.
        // Index 5 is removed first so that index 1 still points at the right character. This is
        // only checked on a first-attempt deal, since later attempts draw from the fallback.
        QString expected = line.left(38);
        expected.remove(5, 1);
        expected.remove(1, 1);
        EXPECT_EQ(deal.Chosen, expected);
    }
}

TEST(DealerTest, TooFewUsableCharactersIsAnErrorNotAnEndlessDraw) {
    struct Case {
        const char* what;
        QString line;
        bool traditional;
        std::int32_t glyphless;  // the first this many characters have no glyph
    };
    // Usable distinct characters are 0, 35 and 35 in these cases: repeats do not count, and in
    // traditional mode glyphless ones do not count.
    const Case cases[] = {
        {"empty line", QString(), false, 0},
        {"35 characters, repeated", Line(35) + Line(20), false, 0},
        {"40 characters, 5 with a glyph missing", Line(40), true, 5},
    };
    for (const Case& c : cases) {
        ScriptedRandom random({});
        DealRequest request;
        request.LevelLine = c.line;
        request.Traditional = c.traditional;
        request.HasGlyph = [&c](QChar ch) { return ch.unicode() >= 0x4E00 + c.glyphless; };
        const DealResult deal = DealNewGame(request, random);
        EXPECT_FALSE(deal.Ok) << c.what;
        EXPECT_FALSE(deal.Error.isEmpty()) << c.what;
        // The shortage is found before any draw, so the generator's sequence is left where it was.
        EXPECT_TRUE(random.asked.empty()) << c.what;  // nothing drawn, the generator's sequence kept
    }
    // Exactly 36 usable characters are enough.
    SeededRandom random(5);
    DealRequest request;
    request.LevelLine = Line(36);
    request.RequireSolvable = false;
    EXPECT_TRUE(DealNewGame(request, random).Ok);
}

TEST(DealerTest, SameSeedSameDeal) {
    DealRequest request;
    request.LevelLine = Line(300);
    SeededRandom first(42), second(42), other(43);
    const DealResult a = DealNewGame(request, first);
    const DealResult b = DealNewGame(request, second);
    const DealResult c = DealNewGame(request, other);
    EXPECT_EQ(a.Background, b.Background);
    EXPECT_EQ(a.Board.SlotChar, b.Board.SlotChar);
    EXPECT_EQ(a.ClearingOrder, b.ClearingOrder);
    EXPECT_EQ(a.Attempts, b.Attempts);
    EXPECT_NE(a.Board.SlotChar, c.Board.SlotChar);
}

// Every deal: four tiles of each of 36 characters, nine characters per colour group, the seven
// checks passed, and a clearing order that really clears the board.
TEST(DealerTest, AcceptedDealsAreWellFormedAndClearable) {
    DealRequest request;
    request.LevelLine = Line(500);
    request.LevelCharOffset = 12;
    SeededRandom random(7);
    for (std::int32_t n = 0; n < 40; ++n) {
        SCOPED_TRACE(n);
        const DealResult deal = DealNewGame(request, random);
        ASSERT_TRUE(deal.Ok);
        EXPECT_GE(deal.Background, 0);
        EXPECT_LT(deal.Background, kBackgroundCount);
        // The solver runs once for each attempt that passed the seven checks, and the last run
        // must have solved the board.
        EXPECT_GE(deal.Attempts, deal.PassedSevenChecks);
        EXPECT_EQ(static_cast<std::int32_t>(deal.SolverRuns.size()), deal.PassedSevenChecks);
        EXPECT_EQ(deal.SolverRuns.back().Outcome, SolveOutcome::Solved);
        EXPECT_EQ(FirstRejectingCheck(StandardDealPatterns(), deal.Board.SlotChar), 0);

        std::map<QChar, std::int32_t> count;
        std::map<std::int32_t, std::vector<QChar>> groups;
        for (std::int32_t s = 0; s < kSlotCount; ++s) {
            const QChar c = deal.Board.SlotChar[s];
            if (count[c]++ == 0) groups[deal.Board.ColourGroup[s]].push_back(c);
            // indexOf finds the first occurrence, which is the character's position because Line
            // repeats nothing.
            EXPECT_EQ(deal.CharNumber[s], request.LevelLine.indexOf(c) + 1 + 12);
        }
        EXPECT_EQ(count.size(), 36U);
        for (const auto& [c, n4] : count) EXPECT_EQ(n4, 4);
        for (std::int32_t g = 0; g < 4; ++g) EXPECT_EQ(groups[g].size(), 9U) << "group " << g;

        GoneSlots gone{};
        ASSERT_EQ(deal.ClearingOrder.size(), 144U);
        // Replays the order two slots at a time: both slots present, both free before removal,
        // same character, then both marked gone.
        for (std::size_t i = 0; i < deal.ClearingOrder.size(); i += 2) {
            const std::int32_t a = deal.ClearingOrder[i], b = deal.ClearingOrder[i + 1];
            ASSERT_FALSE(gone[a] || gone[b]);
            ASSERT_TRUE(IsSlotFree(gone, a) && IsSlotFree(gone, b)) << "move " << i / 2;
            ASSERT_EQ(deal.Board.SlotChar[a], deal.Board.SlotChar[b]);
            gone[a] = gone[b] = true;
        }
    }
}

TEST(DealerTest, WithoutTheSolvabilityCheckTheFirstAttemptPassingSevenIsTaken) {
    DealRequest request;
    request.LevelLine = Line(200);
    request.RequireSolvable = false;
    SeededRandom random(11);
    for (std::int32_t n = 0; n < 20; ++n) {
        const DealResult deal = DealNewGame(request, random);
        // Without the solvability check, the first attempt passing the seven checks ends the deal,
        // with no solver run or clearing order.
        EXPECT_EQ(deal.PassedSevenChecks, 1);
        EXPECT_TRUE(deal.SolverRuns.empty());
        EXPECT_TRUE(deal.ClearingOrder.empty());
    }
}

}  // namespace
}  // namespace quorvel
