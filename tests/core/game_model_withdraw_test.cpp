// Withdraw and redo on the game model, and what the play does with the tiles they bring back.
#include "game_model_fixture.h"

namespace quorvel::test {
namespace {

using Look = GameModel::TileLook;

// What withdraw and redo may change, taken as a whole. The lists are copied into std::vector:
// Qt 6.4's comparison of two empty lists hands memcmp a null pointer, which UBSan rejects.
struct BoardSnapshot {
    // The set of gone slots, compared whole.
    GoneSlots gone;
    std::vector<std::int32_t> history;
    std::vector<std::int32_t> redo;
    QString rounds;
    // One look per slot, in slot order. Board() fills it after building the rest of the snapshot.
    std::vector<Look> looks;

    // The defaulted comparison checks every field in turn, so any difference in slots, lists, text
    // or looks makes two snapshots unequal.
    bool operator==(const BoardSnapshot&) const = default;
};

// What withdraw and redo must not change.
struct RecordSnapshot {
    QStringList learned;
    // These two fields are taken from DayStats[0][29], the one day entry this test watches.
    std::int32_t count;
    double date;
    std::int32_t rounds;
    // The level line carries the collected count, so an undone collection would show here too.
    QString levelLine;

    bool operator==(const RecordSnapshot&) const = default;
};

class Withdraw : public ModelTest {
protected:
    BoardSnapshot Board() const
    {
        BoardSnapshot s{model.board().Gone,
                        {model.MoveHistory().begin(), model.MoveHistory().end()},
                        {model.RedoList().begin(), model.RedoList().end()},
                        model.RoundsText(),
                        {}};
        for (int k = 0; k < kSlotCount; ++k)
            s.looks.push_back(model.Look(k));
        return s;
    }
    RecordSnapshot Record() const
    {
        // A withdraw or redo that changed learned characters, day statistics or the rounds would
        // make this snapshot differ.
        return {record.state().LearnedChars, record.state().DayStats[0][29].count, record.state().DayStats[0][29].date,
                record.rounds(), model.LevelLine()};
    }

    // A free pair whose removal frees a tile that was not free before: {a, b, freed}, or -1s.
    std::array<int, 3> PairThatFreesAnother() const
    {
        // The search goes through slot pairs p < q in order. It keeps only pairs of one character
        // with both tiles free, marks them gone in a copy, and returns the first slot that is
        // still on the board, covered now and free in the copy.
        const BoardState& b = model.board();
        for (int p = 0; p < kSlotCount; ++p)
            for (int q = p + 1; q < kSlotCount; ++q) {
                if (b.SlotChar[p] != b.SlotChar[q] || !IsSlotFree(b, p) || !IsSlotFree(b, q))
                    continue;
                GoneSlots after = b.Gone;
                after[p] = after[q] = true;
                for (int k = 0; k < kSlotCount; ++k)
                    if (!after[k] && !IsSlotFree(b, k) && IsSlotFree(after, k))
                        return {p, q, k};
            }
        return {-1, -1, -1};
    }
};

// Without any move, both calls must leave the board untouched and log nothing.
TEST_F(Withdraw, NothingToWithdrawOrRedoChangesNothing)
{
    const BoardSnapshot fresh = Board();
    EXPECT_FALSE(model.CanWithdraw());
    EXPECT_FALSE(model.CanRedo());
    model.Withdraw();
    model.Redo();
    EXPECT_EQ(Board(), fresh);
    EXPECT_TRUE(log.events.empty());
}

// Two pairs are removed 90 seconds apart. Both are withdrawn, then both are redone, and the board
// must match the played snapshot while the record never changes.
TEST_F(Withdraw, WithdrawTwiceThenRedoTwiceRestoresTheBoard)
{
    const auto first = FreePair();
    RemoveByClicks(first);
    const auto second = FreePair();
    ASSERT_NE(second.first, -1);
    now = now.addSecs(90);
    RemoveByClicks(second);
    const BoardSnapshot played = Board();
    const RecordSnapshot recorded = Record();

    log.Clear();
    model.Withdraw();
    // One withdraw logs a single change holding the two slots in ascending order.
    EXPECT_EQ(log.changes, (std::vector<std::vector<int>>{{std::min(second.first, second.second),
                                                          std::max(second.first, second.second)}}));
    model.Withdraw();
    EXPECT_TRUE(model.MoveHistory().isEmpty());
    // Each withdraw appends its pair to the redo list, so the later move comes first: second pair,
    // then first pair.
    EXPECT_EQ(std::vector<std::int32_t>(model.RedoList().begin(), model.RedoList().end()),
              (std::vector<std::int32_t>{second.first, second.second, first.first, first.second}));
    // All 144 tiles are back, but the game count stays at 1 because withdrawing does not un-start
    // a game.
    EXPECT_EQ(model.RoundsText(), QStringLiteral("Games 1 · Tiles 144"));
    for (int k : {first.first, first.second, second.first, second.second}) {
        EXPECT_FALSE(model.IsGone(k));
        // A restored tile looks like one that was never removed, and the pointer must find it again.
        EXPECT_EQ(model.Look(k), Look::Normal);
        EXPECT_FALSE(model.IsFreeMarked(k));
    }
    EXPECT_EQ(Record(), recorded);

    model.Redo();
    model.Redo();
    EXPECT_EQ(Board(), played);
    EXPECT_FALSE(model.CanRedo());
    EXPECT_EQ(Record(), recorded);

    log.Clear();
    // With the redo list empty, this call changes nothing and logs nothing.
    model.Redo();  // nothing left to redo
    EXPECT_EQ(Board(), played);
    EXPECT_TRUE(log.events.empty());
}

// After a withdraw, removing a pair again empties the redo list. The history then holds only the
// new move, and Redo has nothing to bring back.
TEST_F(Withdraw, RemovalAfterWithdrawEmptiesTheRedoList)
{
    const auto pair = FreePair();
    RemoveByClicks(pair);
    model.Withdraw();
    ASSERT_EQ(model.RedoList().size(), 2);

    // The withdrawn tiles are free again once the pointer finds them.
    RemoveByClicks(pair);
    EXPECT_EQ(std::vector<std::int32_t>(model.MoveHistory().begin(), model.MoveHistory().end()),
              (std::vector<std::int32_t>{pair.first, pair.second}));
    EXPECT_TRUE(model.RedoList().isEmpty());
    const BoardSnapshot after = Board();
    model.Redo();
    EXPECT_EQ(Board(), after);
}

// The first pass selects a tile and then withdraws. The second pass removes a pair, withdraws it,
// selects a tile and then redoes. The selected tile is taken from outside the redo list so that
// the redo does not remove it.
TEST_F(Withdraw, WithdrawAndRedoEndTheSelection)
{
    Use(false, true, true);
    for (const bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "redo" : "withdraw");
        RemoveByClicks(FreePair());
        if (redo)
            model.Withdraw();
        int selected = -1;
        for (int k = 0; k < kSlotCount && selected < 0; ++k)
            if (!model.IsGone(k) && IsSlotFree(model.board(), k) && !model.RedoList().contains(k))
                selected = k;
        EnterAndClick(selected);
        ASSERT_EQ(model.selectedSlot(), selected);
        ASSERT_FALSE(model.panelText().isEmpty());

        // Either call must drop the selection, restore the tile's normal look and clear the panel.
        redo ? model.Redo() : model.Withdraw();
        EXPECT_EQ(model.selectedSlot(), -1);
        EXPECT_EQ(model.Look(selected), Look::Normal);
        EXPECT_TRUE(model.panelText().isEmpty());
        // Its hover mark went too: leaving it changes nothing more.
        log.Clear();
        // The hover mark was cleared along with the selection, so leaving the tile sends no
        // further change.
        model.PointerLeft(selected);
        EXPECT_TRUE(log.changes.empty());
    }
}

// After the withdraw the freed tile is covered again, but its free mark stays. Clicking it selects
// nothing and adds no move.
TEST_F(Withdraw, TileCoveredAgainByAWithdrawCannotBeSelected)
{
    const auto [a, b, freed] = PairThatFreesAnother();
    ASSERT_NE(a, -1) << "the deal offers no pair that frees another tile";
    RemoveByClicks({a, b});
    model.PointerEntered(freed);
    ASSERT_TRUE(model.IsFreeMarked(freed));

    model.Withdraw();
    ASSERT_FALSE(IsSlotFree(model.board(), freed));
    EXPECT_TRUE(model.IsFreeMarked(freed)) << "the mark stays; the click asks afresh";
    model.Click(freed);
    EXPECT_EQ(model.selectedSlot(), -1);
    EXPECT_TRUE(model.MoveHistory().isEmpty());
}

TEST_F(Withdraw, BlockedGameGoesOnAfterAWithdraw)
{
    const std::vector<int> free = FourteenLeftOnePairFree();
    ASSERT_GE(free.size(), 3u);
    record.state().Rounds = 6;
    const QDateTime started = now;
    RemoveByClicks({free[0], free[1]});
    // With 6 earlier games, the first selection starts game 7. Removing one pair from 14 tiles
    // leaves 12, and the board is blocked.
    ASSERT_EQ(model.RoundsText(), QStringLiteral("Games 7 · Blocked: 12"));
    ASSERT_FALSE(model.clockRunning());

    now = now.addSecs(45);  // waiting on the blocked board
    model.Withdraw();
    // The history holds 130 slots, because 144 - 14 = 130: every removal except the withdrawn
    // pair.
    EXPECT_EQ(model.MoveHistory().size(), 130);
    EXPECT_EQ(model.RoundsText(), QStringLiteral("Games 7 · Tiles 14"));
    EXPECT_EQ(model.outcome(), GameModel::Outcome::Playing);
    EXPECT_TRUE(model.clockRunning()) << "the game goes on, and its clock with it";

    now = now.addSecs(60);
    EnterAndClick(free[2]);
    EXPECT_EQ(model.selectedSlot(), free[2]);
    EXPECT_TRUE(model.clockRunning());
    EXPECT_EQ(record.rounds(), 7);
    model.ClockTick();
    // The 45 seconds spent waiting on the blocked board are not counted, so the clock shows the
    // time since started plus 45 s.
    EXPECT_EQ(model.ClockText(), ElapsedText(started.addSecs(45))) << "from the deal's first selection, the blocked time left out";
}

// CanWithdraw follows whether the history has moves, and CanRedo follows whether the redo list has
// any.
TEST_F(Withdraw, WhatCanBeDoneFollowsTheLists)
{
    EXPECT_FALSE(model.CanWithdraw());
    EXPECT_FALSE(model.CanRedo());
    RemoveByClicks(FreePair());
    EXPECT_TRUE(model.CanWithdraw());
    EXPECT_FALSE(model.CanRedo());
    model.Withdraw();
    EXPECT_FALSE(model.CanWithdraw());
    EXPECT_TRUE(model.CanRedo());
}

}  // namespace
}  // namespace quorvel::test
