// Withdraw and redo on the main window, and what the play does with the tiles they bring back.
#include "play_fixture.h"

namespace quorvel::test {
namespace {

// What withdraw and redo may change, taken as a whole. The lists are copied into std::vector:
// Qt 6.4's comparison of two empty lists hands memcmp a null pointer, which UBSan rejects.
struct BoardSnapshot {
    GoneSlots gone;
    std::vector<std::int32_t> history;
    std::vector<std::int32_t> redo;
    QString rounds;
    std::vector<bool> faceShown;

    bool operator==(const BoardSnapshot&) const = default;
};

// What withdraw and redo must not change.
struct RecordSnapshot {
    QStringList learned;
    std::int32_t count;
    double date;
    std::int32_t rounds;
    QString levelLine;
    QDateTime started;

    bool operator==(const RecordSnapshot&) const = default;
};

// Adds snapshot helpers to PlayForm's started, shown window; Image5 withdraws the last pair and
// Image6 redoes one, and the tests compare whole snapshots taken before and after those clicks.
class UndoForm : public PlayForm {
protected:
    BoardSnapshot Board() const
    {
        BoardSnapshot s{form->board.Gone,
                        {form->MoveHistory.begin(), form->MoveHistory.end()},
                        {form->RedoList.begin(), form->RedoList.end()},
                        form->Label3->text(),
                        {}};
        // A tile counts as shown only when both its face and its body are visible, so a
        // half-restored tile makes two snapshots differ.
        for (int k = 0; k < 144; ++k)
            s.faceShown.push_back(!form->ImgZ[k]->isHidden() && !form->TileBody[k]->isHidden());
        return s;
    }
    RecordSnapshot Record() const
    {
        // Only DayStats[0][29] of the day statistics is taken; withdraw and redo must leave it,
        // the learned characters, the rounds, Label2 and the start time alone.
        return {form->record_.LearnedChars, form->record_.DayStats[0][29].count, form->record_.DayStats[0][29].date,
                form->record_.Rounds, form->Label2->text(), form->GameStartTime};
    }

    // A free pair whose removal frees a tile that was not free before: {a, b, freed}, or -1s.
    std::array<int, 3> PairThatFreesAnother() const
    {
        // Pairs are tried in slot order, so the result is the first match by a, then b, then the
        // lowest freed slot.
        for (int a = 0; a < 144; ++a)
            for (int b = a + 1; b < 144; ++b) {
                if (form->board.SlotChar[a] != form->board.SlotChar[b] || !IsSlotFree(form->board, a) ||
                    !IsSlotFree(form->board, b))
                    continue;
                // after is Gone with the pair marked removed; slot k qualifies when it is still on
                // the board, not free now and free in after, e.g. {3, 4, 10} if removing 3 and 4
                // makes 10 free.
                GoneSlots after = form->board.Gone;
                after[a] = after[b] = true;
                for (int k = 0; k < 144; ++k)
                    if (!after[k] && !IsSlotFree(form->board, k) && IsSlotFree(after, k))
                        return {a, b, k};
            }
        return {-1, -1, -1};
    }
};

TEST_F(UndoForm, NothingToWithdrawOrRedoOnlyClosesThePanel)
{
    const BoardSnapshot fresh = Board();
    // Image2Click precedes each icon click so that there is a panel for the click to close.
    for (auto click : {&TForm1::Image5Click, &TForm1::Image6Click}) {
        form->Image2Click();
        (form.get()->*click)();
        EXPECT_EQ(Board(), fresh);
        EXPECT_TRUE(form->GroupBox1->isHidden());
        EXPECT_FALSE(form->Image2->isHidden());
    }
}

TEST_F(UndoForm, WithdrawTwiceThenRedoTwiceRestoresTheBoard)
{
    // The second pair is removed after `now` moves forward 90 seconds, so a withdraw that rewrote
    // time-based record fields would show in the RecordSnapshot comparison.
    const auto first = FreePair();
    RemoveByClicks(first);
    const auto second = FreePair();
    ASSERT_NE(second.first, -1);
    now = now.addSecs(90);
    RemoveByClicks(second);
    const BoardSnapshot played = Board();
    const RecordSnapshot record = Record();
    const QPixmap face = form->ImgZ[second.second]->Picture();

    form->Image5Click();
    form->Image5Click();
    EXPECT_TRUE(form->MoveHistory.isEmpty());
    // Withdrawn slots join the redo list latest pair first: pairs (p, q) then (r, s) give {r, s,
    // p, q}.
    EXPECT_EQ(form->RedoList,
              (QVector<std::int32_t>{second.first, second.second, first.first, first.second}));
    // Label3 holds the round number and the count of tiles on the board, all 144 again after both
    // withdraws.
    EXPECT_EQ(form->Label3->text(), QStringLiteral("1   144"));
    for (int k : {first.first, first.second, second.first, second.second}) {
        EXPECT_FALSE(form->board.Gone[k]);
        EXPECT_FALSE(form->ImgZ[k]->isHidden());
        EXPECT_FALSE(form->TileBody[k]->isHidden());
    }
    // A restored face looks like one that was never removed.
    EXPECT_EQ(form->ImgZ[second.second]->Picture().toImage(), face.toImage());
    EXPECT_EQ(Record(), record);

    form->Image6Click();
    form->Image6Click();
    EXPECT_EQ(Board(), played);
    EXPECT_TRUE(form->RedoList.isEmpty());
    EXPECT_EQ(Record(), record);

    form->Image6Click();  // nothing left to redo
    EXPECT_EQ(Board(), played);
}

TEST_F(UndoForm, RemovalAfterWithdrawEmptiesTheRedoList)
{
    const auto pair = FreePair();
    RemoveByClicks(pair);
    form->Image5Click();
    ASSERT_EQ(form->RedoList.size(), 2);

    // The withdrawn tiles are free again once the pointer finds them.
    RemoveByClicks(pair);
    // Removing the same pair again is a fresh move, so the history holds only it, the redo list is
    // cleared, and the later redo finds nothing to do.
    EXPECT_EQ(form->MoveHistory, (QVector<std::int32_t>{pair.first, pair.second}));
    EXPECT_TRUE(form->RedoList.isEmpty());
    const BoardSnapshot after = Board();
    form->Image6Click();
    EXPECT_EQ(Board(), after);
}

TEST_F(UndoForm, WithdrawAndRedoEndTheSelection)
{
    // For redo, a withdraw first fills the redo list so that Image6Click has something to act on.
    for (auto click : {&TForm1::Image5Click, &TForm1::Image6Click}) {
        RemoveByClicks(FreePair());
        if (click == &TForm1::Image6Click)
            form->Image5Click();
        // The tile to select must be on the board, free, and not one of the withdrawn slots that a
        // redo would take away.
        int selected = -1;
        for (int k = 0; k < 144 && selected < 0; ++k)
            if (!form->board.Gone[k] && IsSlotFree(form->board, k) && !form->RedoList.contains(k))
                selected = k;
        // These steps, checked by the assertions, give a selection to end, so the expectations
        // below test only the icon click.
        form->SettingBoxes[1]->setChecked(true);
        EnterAndClick(selected);
        ASSERT_EQ(form->SelectedSlot, selected);
        ASSERT_FALSE(form->Label4->text().isEmpty());

        (form.get()->*click)();
        EXPECT_EQ(form->SelectedSlot, -1);
        EXPECT_EQ(form->TileBody[selected]->Tag, 0);
        EXPECT_TRUE(Shows(selected, TileBodyKind::Normal));
        EXPECT_TRUE(form->Label4->text().isEmpty());
    }
}

TEST_F(UndoForm, TileCoveredAgainByAWithdrawCannotBeSelected)
{
    // Needs a pair whose removal frees another tile; if the deal has none, the test stops here.
    const auto [a, b, freed] = PairThatFreesAnother();
    ASSERT_NE(a, -1) << "the deal offers no pair that frees another tile";
    RemoveByClicks({a, b});
    Enter(freed);
    ASSERT_TRUE(HasFreeMark(freed));

    // Withdrawing covers freed again but leaves its cursor mark as it was, so the click has to
    // check freedom itself: nothing is selected and the history stays empty.
    form->Image5Click();
    ASSERT_FALSE(IsSlotFree(form->board, freed));
    EXPECT_TRUE(HasFreeMark(freed)) << "the mark stays; the click asks afresh";
    Click(freed);
    EXPECT_EQ(form->SelectedSlot, -1);
    EXPECT_TRUE(form->MoveHistory.isEmpty());
}

TEST_F(UndoForm, BlockedGameGoesOnAfterAWithdraw)
{
    const std::vector<int> free = FourteenLeftOnePairFree();
    // The pair and a third free tile, to click after the withdraw, are needed.
    ASSERT_GE(free.size(), 3u);
    form->record_.Rounds = 6;
    // Removing the pair leaves 12 tiles without a free pair: round 7, "Left: 12" and the clock
    // stopped.
    RemoveByClicks({free[0], free[1]});
    ASSERT_EQ(form->Label3->text(), QStringLiteral("7   Left: 12"));
    ASSERT_FALSE(form->Timer1->isActive());
    const QDateTime started = form->GameStartTime;

    form->Image5Click();
    // 130 entries is 144 minus the 14 kept tiles.
    EXPECT_EQ(form->MoveHistory.size(), 130);
    EXPECT_EQ(form->Label3->text(), QStringLiteral("7   14"));
    EXPECT_FALSE(form->Timer1->isActive());

    // A minute later, clicking a tile starts the clock again while the round and the start time
    // stay as they were, so the game goes on and does not start afresh.
    now = now.addSecs(60);
    EnterAndClick(free[2]);
    EXPECT_EQ(form->SelectedSlot, free[2]);
    EXPECT_TRUE(form->Timer1->isActive()) << "the clock runs again";
    EXPECT_EQ(form->record_.Rounds, 7);
    EXPECT_EQ(form->GameStartTime, started);
}

TEST_F(UndoForm, IconCursorsFollowTheLists)
{
    // Each icon shows the pointing hand only when its list has entries: neither at the start,
    // withdraw after a removal, and after the withdraw only redo.
    auto hand = [](ImageControl* image) { return image->cursor().shape() == Qt::PointingHandCursor; };
    form->Image5MouseEnter();
    form->Image6MouseEnter();
    EXPECT_FALSE(hand(form->Image5));
    EXPECT_FALSE(hand(form->Image6));
    RemoveByClicks(FreePair());
    form->Image5MouseEnter();
    EXPECT_TRUE(hand(form->Image5));
    form->Image5Click();
    form->Image5MouseEnter();
    form->Image6MouseEnter();
    EXPECT_FALSE(hand(form->Image5));
    EXPECT_TRUE(hand(form->Image6));
}

}  // namespace
}  // namespace quorvel::test
