// Play by keyboard alone: the focus marks a free tile as the pointer does, Enter clicks it,
// Escape drops the selection; the hint on request; the player's pause.
#include "game_model_fixture.h"
#include "core/board/demo_plan.h"

#include <map>
#include <queue>

namespace quorvel::test {
namespace {

class Keys : public ModelTest {
protected:
    // Steps the focus onto `slot` by arrows alone, along the shortest way the moves offer.
    void FocusOn(int slot)
    {
        // The walk starts from whatever slot FocusBoard leaves focused, so the start is read from
        // focusSlot() after that call rather than assumed to be slot 0.
        model.FocusBoard();
        const GoneSlots& gone = model.board().Gone;
        // Each reached slot maps to the slot and step that first reached it. The start's entry has
        // -1 as its predecessor, which ends the backward walk below; its step is never read.
        std::map<int, std::pair<int, FocusStep>> cameFrom;
        std::queue<int> next;
        next.push(model.focusSlot());
        cameFrom[model.focusSlot()] = {-1, FocusStep::Left};
        // Breadth-first order reaches each slot first along a path with the fewest arrow presses.
        // The loop stops as soon as the target has an entry, or when no slot is left to expand.
        while (!next.empty() && !cameFrom.count(slot)) {
            const int at = next.front();
            next.pop();
            for (FocusStep step : kSteps) {
                // FocusMove is given the gone flags, so the arrow rule this walk follows is the
                // one the model applies over a board with removed tiles.
                const int to = FocusMove(gone, at, step);
                // emplace inserts only slots not seen yet, so each slot is queued once. A step
                // that lands on a slot already reached, including the slot it started from, is
                // dropped.
                if (cameFrom.emplace(to, std::make_pair(at, step)).second)
                    next.push(to);
            }
        }
        // An ASSERT inside this helper returns only from the helper, not from the calling test, so
        // callers go on even when the target is out of reach.
        ASSERT_TRUE(cameFrom.count(slot)) << "slot " << slot << " out of the arrows' reach";
        std::vector<FocusStep> steps;
        // Follows predecessors back from the target and inserts each step at the front, so the
        // list ends in start-to-target order. When the target is the start, the list stays empty.
        for (int at = slot; cameFrom[at].first != -1; at = cameFrom[at].first)
            steps.insert(steps.begin(), cameFrom[at].second);
        // Replaying the steps through MoveFocus, and checking the end slot, tests that MoveFocus
        // moves as FocusMove predicts.
        for (FocusStep step : steps)
            model.MoveFocus(step);
        ASSERT_EQ(model.focusSlot(), slot);
    }

    // The order of these steps decides which of several equally short paths the walk takes.
    static constexpr FocusStep kSteps[] = {FocusStep::Left, FocusStep::Right, FocusStep::Up, FocusStep::Down};
};

TEST_F(Keys, TheBoardTakingTheFocusPutsItOnTheFirstTileAndMarksItFree)
{
    // No focus is shown as -1 until the board takes it.
    EXPECT_EQ(model.focusSlot(), -1);
    model.FocusBoard();
    EXPECT_EQ(model.focusSlot(), 0);
    EXPECT_TRUE(model.IsFreeMarked(0));
    EXPECT_EQ(log.ChangedSlots(), std::vector<int>{0}) << "the ring's tile is repainted";
    log.Clear();
    model.MoveFocus(FocusStep::Right);
    EXPECT_EQ(model.focusSlot(), 1);
    EXPECT_FALSE(model.IsFreeMarked(1)) << "slot 1 lies between two tiles";
    // A move repaints the slot the ring leaves and the slot it reaches, in that order.
    EXPECT_EQ(log.ChangedSlots(), (std::vector<int>{0, 1}));
}

TEST_F(Keys, EnterOnAFreeTileSelectsItAndOnABlockedOneDoesNothing)
{
    model.FocusBoard();
    model.MoveFocus(FocusStep::Right);  // slot 1: blocked
    model.ActivateFocus();
    // Enter on a blocked tile selects nothing and does not start the game.
    EXPECT_EQ(model.selectedSlot(), -1);
    EXPECT_FALSE(model.gameStarted());

    model.MoveFocus(FocusStep::Left);  // slot 0: free
    model.ActivateFocus();
    EXPECT_EQ(model.selectedSlot(), 0);
    EXPECT_EQ(model.Look(0), GameModel::TileLook::Highlighted);
    EXPECT_TRUE(model.gameStarted());
}

TEST_F(Keys, APairIsRemovedByKeysAloneAndTheFocusMovesOn)
{
    const auto [a, b] = FreePair();
    ASSERT_NE(a, -1);
    FocusOn(a);
    model.ActivateFocus();
    ASSERT_EQ(model.selectedSlot(), a);
    FocusOn(b);
    model.ActivateFocus();
    EXPECT_TRUE(model.IsGone(a));
    EXPECT_TRUE(model.IsGone(b));
    EXPECT_EQ(model.MoveHistory(), (QVector<std::int32_t>{a, b}));
    // After a removal the focus goes to the visible slot nearest to b, the second tile of the
    // pair.
    EXPECT_EQ(model.focusSlot(), NearestVisibleSlot(model.board().Gone, b));
    EXPECT_FALSE(model.IsGone(model.focusSlot()));
}

TEST_F(Keys, AWholeBoardIsClearedByKeysAlone)
{
    const std::vector<std::int32_t> order = ClearingOrder();
    // Each pair in the order takes two activations, one to select its first tile and one to take
    // it with the second.
    for (std::size_t k = 0; k < order.size(); ++k) {
        FocusOn(order[k]);
        model.ActivateFocus();
    }
    EXPECT_EQ(model.outcome(), GameModel::Outcome::Cleared);
    EXPECT_EQ(log.Count("cleared"), 1);
    EXPECT_EQ(model.focusSlot(), -1) << "an empty board holds no focus";
}

TEST_F(Keys, EscapeDropsTheSelection)
{
    model.FocusBoard();
    model.ActivateFocus();
    ASSERT_EQ(model.selectedSlot(), 0);
    log.Clear();
    model.DropSelection();
    EXPECT_EQ(model.selectedSlot(), -1);
    EXPECT_EQ(model.Look(0), GameModel::TileLook::Normal);
    EXPECT_EQ(log.ChangedSlots(), std::vector<int>{0});
    model.DropSelection();  // nothing selected: nothing happens
    // The second drop logs no "slots" event, so the count stays at the one logged by the first
    // drop.
    EXPECT_EQ(log.Count("slots"), 1);
}

TEST_F(Keys, AFocusedTileThatBecomesFreeTakesEnter)
{
    // Slot 1 lies between 0 and 2; once 0 is gone, Enter on 1 selects it without a new move.
    model.FocusBoard();
    model.MoveFocus(FocusStep::Right);
    ASSERT_EQ(model.focusSlot(), 1);
    ASSERT_FALSE(model.IsFreeMarked(1));
    // The tile is removed by writing the board directly, with no model call, so ActivateFocus has
    // to judge freedom at the moment Enter is pressed.
    board().Gone[0] = true;
    model.ActivateFocus();
    EXPECT_EQ(model.selectedSlot(), 1);
}

TEST_F(Keys, HintLightsAPairThatKeepsTheBoardClearableForAWhile)
{
    EXPECT_TRUE(model.ShowHint());
    ASSERT_TRUE(model.hintPair());
    const auto [a, b] = *model.hintPair();
    EXPECT_TRUE(PairTakeable(model.board(), a, b));
    BoardState after = model.board();
    after.Gone[a] = after.Gone[b] = true;
    // The board without the hinted pair has to be solvable within the demo solver's node budget.
    EXPECT_EQ(SolveBoard(after, kDemoSolverNodeBudget).Outcome, SolveOutcome::Solved);
    EXPECT_EQ(model.Look(a), GameModel::TileLook::Highlighted);
    EXPECT_EQ(model.Look(b), GameModel::TileLook::Highlighted);
    EXPECT_EQ(HighlightedTiles(), 2);
    model.EndHint();
    EXPECT_FALSE(model.hintPair());
    EXPECT_EQ(HighlightedTiles(), 0);
}

TEST_F(Keys, HintKeepsASelectedTileLitWhenItEnds)
{
    ASSERT_TRUE(model.ShowHint());
    const auto [a, b] = *model.hintPair();
    EnterAndClick(a);
    model.EndHint();
    EXPECT_EQ(model.Look(a), GameModel::TileLook::Highlighted) << "still selected";
    // When the hint ends, the tile that was not selected returns to the normal look.
    EXPECT_EQ(model.Look(b), GameModel::TileLook::Normal);
}

TEST_F(Keys, HintOnABlockedBoardSaysNoPairIsLeft)
{
    const std::vector<int> free = FourteenLeftOnePairFree();
    RemoveByClicks({free[0], free[1]});
    ASSERT_EQ(model.outcome(), GameModel::Outcome::Blocked);
    log.Clear();
    EXPECT_FALSE(model.ShowHint());
    // A failed hint puts the no-pair text in the panel and lights no tile.
    EXPECT_EQ(model.panelText(), GameModel::NoPairLeftText());
    EXPECT_EQ(HighlightedTiles(), 0);
    EXPECT_FALSE(model.hintPair());
}

TEST_F(Keys, PauseStopsTheClockAndBlocksThePlayUntilResumed)
{
    const QDateTime started = now;
    const auto pair = FreePair();
    EnterAndClick(pair.first);
    now = now.addSecs(30);
    model.ClockTick();
    int pauseSignals = 0;
    QObject::connect(&model, &GameModel::pausedChanged, &model, [&] { ++pauseSignals; });
    model.Pause();
    // A second Pause while already paused emits no pausedChanged.
    model.Pause();
    EXPECT_TRUE(model.paused());
    EXPECT_TRUE(model.clockPaused());
    EXPECT_EQ(pauseSignals, 1);

    now = now.addSecs(600);
    model.ClockTick();
    EnterAndClick(pair.second);
    // While paused, the click on the second tile of the pair does not remove it.
    EXPECT_FALSE(model.IsGone(pair.second)) << "a click on the cover only resumes";
    EXPECT_FALSE(model.ShowHint());

    // The protocol window opening and closing over a pause does not end it.
    model.PauseClock();
    model.ResumeClock();
    // A protocol-window pause and resume laid over a player pause leaves the clock paused.
    EXPECT_TRUE(model.clockPaused());

    model.Resume();
    EXPECT_FALSE(model.paused());
    EXPECT_FALSE(model.clockPaused());
    EXPECT_EQ(pauseSignals, 2);
    now = now.addSecs(5);
    model.ClockTick();
    // Worked numbers: 30 s of play, 600 s paused, then 5 s more, so now is 635 s after started.
    // Leaving the pause out gives 35 s, the same text ElapsedText gives for a start 600 s later.
    EXPECT_EQ(model.ClockText(), ElapsedText(started.addSecs(600))) << "35 s of play, the pause left out";
    EnterAndClick(pair.second);
    EXPECT_TRUE(model.IsGone(pair.second));
}

TEST_F(Keys, APauseWhileTheProtocolWindowIsOpenEndsWithTheLastOfTheTwo)
{
    // With both pause sources held, the clock runs again only once both are released.
    model.PauseClock();
    model.Pause();
    model.Resume();
    EXPECT_TRUE(model.clockPaused()) << "the protocol window still holds the clock";
    model.ResumeClock();
    EXPECT_FALSE(model.clockPaused());
}

}  // namespace
}  // namespace quorvel::test
