// Whether throwing the game on the board away needs the player's word first.
#include "game_model_fixture.h"

namespace quorvel::test {
namespace {

// Fixture whose helpers bring the board to the states that decide whether discarding asks first.
class Discard : public ModelTest {
protected:
    void RemoveOnePair()
    {
        const auto pair = FreePair();
        ASSERT_NE(pair.first, -1);
        RemoveByClicks(pair);
        // A single pair taken by clicks adds exactly two history entries.
        ASSERT_EQ(model.MoveHistory().size(), 2);
    }
    void ClearWithClicks()
    {
        const std::vector<std::int32_t> order = ClearingOrder();
        // The solver's order lists the slots two per move, so consecutive entries are clicked as
        // one pair.
        for (std::size_t i = 0; i + 1 < order.size(); i += 2)
            RemoveByClicks({order[i], order[i + 1]});
        ASSERT_EQ(model.outcome(), GameModel::Outcome::Cleared);
    }
};

// Asking is needed only while at least one of the player's pairs is off a board that is not
// cleared.
TEST_F(Discard, AsksOnlyWhileAPairOfThePlayersIsOffAnUnclearedBoard)
{
    EXPECT_FALSE(model.MustAskBeforeDiscard()) << "a fresh deal";
    const auto pair = FreePair();
    EnterAndClick(pair.first);
    EXPECT_FALSE(model.MustAskBeforeDiscard()) << "a selection alone loses nothing";
    EnterAndClick(pair.second);
    EXPECT_TRUE(model.MustAskBeforeDiscard()) << "one pair removed";

    // Withdrawing empties the history, which returns the board to its dealt state.
    model.Withdraw();
    EXPECT_FALSE(model.MustAskBeforeDiscard()) << "withdrawn back to the dealt board";
    model.Redo();
    EXPECT_TRUE(model.MustAskBeforeDiscard());

    ASSERT_TRUE(model.Deal());
    EXPECT_FALSE(model.MustAskBeforeDiscard()) << "the new deal is untouched";
}

TEST_F(Discard, SwitchedOffNeverAsks)
{
    RemoveOnePair();
    ASSERT_TRUE(model.MustAskBeforeDiscard());
    // Switching the setting off only suppresses the question; the game is still reported as in
    // progress.
    model.SetAskBeforeDiscard(false);
    EXPECT_FALSE(model.MustAskBeforeDiscard());
    EXPECT_TRUE(model.GameInProgress()) << "the game is still in progress; only the question is off";
    model.SetAskBeforeDiscard(true);
    EXPECT_TRUE(model.MustAskBeforeDiscard());
}

TEST_F(Discard, ABlockedBoardAsksForWithdrawCouldSaveIt)
{
    // Fourteen tiles remain, and the helper returns the free ones with the free pair first. Taking
    // that pair leaves 12 tiles and no move.
    const std::vector<int> free = FourteenLeftOnePairFree();
    RemoveByClicks({free[0], free[1]});
    ASSERT_EQ(model.outcome(), GameModel::Outcome::Blocked);
    // A blocked board still asks, because a withdraw could lead it to a clear.
    EXPECT_TRUE(model.MustAskBeforeDiscard());
}

TEST_F(Discard, AClearedBoardDoesNotAsk)
{
    ClearWithClicks();
    EXPECT_FALSE(model.MustAskBeforeDiscard());
}

TEST_F(Discard, ABoardTheDemonstrationPlayedDoesNotAsk)
{
    RemoveOnePair();
    ASSERT_TRUE(model.StartDemo());
    // Once the demonstration has started on this deal, discarding does not ask.
    EXPECT_FALSE(model.MustAskBeforeDiscard()) << "while it runs";
    model.DemoStep();
    model.StopDemo();
    ASSERT_TRUE(model.DemoPlayedThisDeal());
    EXPECT_FALSE(model.MustAskBeforeDiscard()) << "after it took a pair";
}

TEST_F(Discard, AStoppedDemonstrationSaysItsPairsWereNotCollected)
{
    ASSERT_TRUE(model.StartDemo());
    model.StopDemo();
    // A stop before any pair was taken leaves the panel empty.
    EXPECT_EQ(model.panelText(), QString()) << "stopped before it took a pair: nothing to say";

    ASSERT_TRUE(model.StartDemo());
    model.DemoStep();
    model.StopDemo();
    EXPECT_EQ(model.panelText(), GameModel::DemoStoppedText());
    EXPECT_TRUE(model.panelText().contains(QStringLiteral("not collected")));
    // A second stop keeps the same text.
    model.StopDemo();
    EXPECT_EQ(model.panelText(), GameModel::DemoStoppedText()) << "a second stop changes nothing";
}

}  // namespace
}  // namespace quorvel::test
