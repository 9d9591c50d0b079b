// The hint on request never leads into a dead end: hinted pairs alone clear a board, also after
// the player's own moves, and a board no pair can save says so.
#include "game_model_fixture.h"

namespace quorvel::test {
namespace {

// Play by hints alone: H, then the two lit tiles, until the board ends. Returns the pairs taken.
int PlayHintsOnly(GameModel& model)
{
    int pairs = 0;
    while (model.outcome() == GameModel::Outcome::Playing && pairs < kSlotCount / 2) {
        if (!model.ShowHint()) {
            ADD_FAILURE() << "no hint after " << pairs << " pairs: " << model.panelText().toStdString();
            break;
        }
        EXPECT_NE(model.panelText(), GameModel::CannotClearText()) << "after " << pairs << " pairs";
        const auto [a, b] = *model.hintPair();
        for (int slot : {a, b}) {
            model.PointerEntered(slot);
            model.Click(slot);
        }
        if (!model.IsGone(a) || !model.IsGone(b)) {
            ADD_FAILURE() << "the hinted pair " << a << ", " << b << " could not be taken";
            break;
        }
        model.EndHint();
        ++pairs;
    }
    return pairs;
}

// The game's own deals: the first level as large as the container's HSK 1, so that a seed deals
// the board the game deals with --seed.
class HintsAlone : public ::testing::TestWithParam<std::uint64_t> {
protected:
    static constexpr int kLevelSizes[kLevelCount] = {178, 44, 48, 36, 52, 60};
    CharacterLists lists = MadeUpLists(kLevelSizes);
    QDateTime now = FixedStartTime();
    LearningRecord record{[this] { return now; }};
    SeededRandom random{GetParam()};
    GameModel model{lists, record, random, [this] { return now; }};
};

TEST_P(HintsAlone, ClearTheBoard)
{
    ASSERT_TRUE(model.Deal()) << model.panelText().toStdString();
    EXPECT_EQ(PlayHintsOnly(model), kSlotCount / 2);
    EXPECT_EQ(model.outcome(), GameModel::Outcome::Cleared);
}

// Seeds 7 and 11 ended blocked when the hint showed the first free pair in search order.
INSTANTIATE_TEST_SUITE_P(Seeds, HintsAlone, ::testing::Values(7, 11, 1, 2, 3, 5, 42, 2024));

class Hint : public ModelTest {};

// The player's own pairs leave the hint's plan; the hint plans again from the board as it stands.
TEST_F(Hint, HintsClearTheBoardAfterThePlayersOwnMoves)
{
    int own = 0;
    for (int tries = 0; tries < 40 && own < 8; ++tries) {
        BoardState probe = model.board();
        ASSERT_TRUE(FindFreePair(probe));
        const std::pair<int, int> pair{probe.PairSlotA, probe.PairSlotB};
        probe.Gone[pair.first] = probe.Gone[pair.second] = true;
        if (SolveBoard(probe, kDemoSolverNodeBudget).Outcome != SolveOutcome::Solved)
            break;  // the next pair in search order would block the board: hints from here
        RemoveByClicks(pair);
        ASSERT_TRUE(model.IsGone(pair.first));
        ++own;
        if (own % 3 == 0) {
            ASSERT_TRUE(model.ShowHint());  // a plan made midway, then left again
            model.EndHint();
        }
    }
    ASSERT_GT(own, 0);
    EXPECT_EQ(PlayHintsOnly(model), kSlotCount / 2 - own);
    EXPECT_EQ(model.outcome(), GameModel::Outcome::Cleared);
}

// A free pair is left, but its twin characters lie one on the other: no move clears the board.
TEST_F(Hint, ABoardNoPairCanSaveStillLightsAPairAndSaysSo)
{
    KeepOnly({0, 11, 13, 87}, QStringLiteral("\u4E00\u4E00\u4E01\u4E01"));
    ASSERT_TRUE(IsSlotFree(model.board(), 87));
    ASSERT_FALSE(IsSlotFree(model.board(), 13)) << "87 lies on 13";
    EXPECT_TRUE(model.ShowHint());
    EXPECT_EQ(model.hintPair(), std::make_pair(0, 11));
    EXPECT_EQ(model.panelText(), GameModel::CannotClearText());
    EXPECT_EQ(HighlightedTiles(), 2);
}

// A new deal forgets the old board's plan, even where its tiles would still fit it.
TEST_F(Hint, ANewDealIsPlannedAfresh)
{
    ASSERT_TRUE(model.ShowHint());
    model.EndHint();
    ASSERT_TRUE(model.Deal());
    EXPECT_EQ(PlayHintsOnly(model), kSlotCount / 2);
    EXPECT_EQ(model.outcome(), GameModel::Outcome::Cleared);
}

}  // namespace
}  // namespace quorvel::test
