// The player's mouse on the board reaches the model: the pointer over tiles, clicks, the right
// press that peeks or asks for the menu (never both), the pinyin tooltip and the cursor.
#include "board_fixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QToolTip>

namespace quorvel::test {
namespace {

constexpr int kTop = 143;      // the single top tile: free from the deal on
constexpr int kPeeking = 87;   // a second-layer tile, which a right press slides aside
constexpr int kBlocked = 1;    // a bottom tile with both neighbours in its row

class BoardInput : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        ASSERT_TRUE(IsSlotFree(model.board(), kTop));
        ASSERT_FALSE(IsSlotFree(model.board(), kBlocked));
    }
    QPoint Bare() const { return QPoint(2, 2); }
};

TEST_F(BoardInput, AClickOnAFreeTileSelectsItInTheModel)
{
    ClickAt(VisiblePoint(kTop));
    EXPECT_EQ(model.selectedSlot(), kTop);
    EXPECT_EQ(model.Look(kTop), GameModel::TileLook::Highlighted);
}

TEST_F(BoardInput, APressReleasedOffTheTileOrOnTheBackgroundClicksNothing)
{
    MoveTo(VisiblePoint(kTop));
    QTest::mousePress(&board, Qt::LeftButton, Qt::NoModifier, VisiblePoint(kTop));
    QTest::mouseRelease(&board, Qt::LeftButton, Qt::NoModifier, Bare());
    EXPECT_EQ(model.selectedSlot(), -1);

    ClickAt(Bare());
    EXPECT_EQ(model.selectedSlot(), -1);
    EXPECT_EQ(model.hoveredSlot(), -1);
}

TEST_F(BoardInput, TheTopmostTileUnderThePointerTakesTheClick)
{
    // The top tile lies over four third-layer tiles; a click on it is its own.
    const QPoint middle = board.slotRect(kTop).center();
    ASSERT_EQ(board.SlotAt(middle), kTop);
    ClickAt(middle);
    EXPECT_EQ(model.selectedSlot(), kTop);
}

TEST_F(BoardInput, ARightPressOnATileLyingOnOthersPeeksWhileHeldAndOpensNoMenu)
{
    board.show();
    QSignalSpy menu(&board, &BoardWidget::contextMenuRequested);
    const QPoint at = VisiblePoint(kPeeking);
    QTest::mousePress(&board, Qt::RightButton, Qt::NoModifier, at);
    EXPECT_EQ(model.peekSlot(), kPeeking);
    // The window system follows a right press with a context menu event; it opens nothing either.
    QContextMenuEvent follow(QContextMenuEvent::Mouse, at, board.mapToGlobal(at));
    QApplication::sendEvent(&board, &follow);
    EXPECT_EQ(menu.count(), 0);

    QTest::qWait(GameModel::kPeekMs * 4);
    EXPECT_EQ(model.peekSlot(), kPeeking) << "aside while the button is held";
    QTest::mouseRelease(&board, Qt::RightButton, Qt::NoModifier, at);
    EXPECT_EQ(model.peekSlot(), -1) << "back when it is released";
}

TEST_F(BoardInput, AQuickRightClickStillPeeksForTheShortestTime)
{
    board.show();
    const QPoint at = VisiblePoint(kTop);
    QTest::mousePress(&board, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(&board, Qt::RightButton, Qt::NoModifier, at);
    EXPECT_EQ(model.peekSlot(), kTop) << "the top tile lies on four and peeks too";
    QTest::qWait(GameModel::kPeekMs + 100);
    EXPECT_EQ(model.peekSlot(), -1);
}

TEST_F(BoardInput, ARightPressThatPeeksNothingAsksForTheMenuOnce)
{
    struct Case {
        const char* what;
        QPoint at;
    };
    const std::vector<Case> cases = {
        {"the bare background", Bare()},
        {"a bottom tile", VisiblePoint(0)},
    };
    for (const Case& c : cases) {
        QSignalSpy menu(&board, &BoardWidget::contextMenuRequested);
        QTest::mousePress(&board, Qt::RightButton, Qt::NoModifier, c.at);
        QTest::mouseRelease(&board, Qt::RightButton, Qt::NoModifier, c.at);
        EXPECT_EQ(model.peekSlot(), -1) << c.what;
        ASSERT_EQ(menu.count(), 1) << c.what;
        EXPECT_EQ(menu.at(0).at(0).toPoint(), board.mapToGlobal(c.at)) << c.what;
    }
}

TEST_F(BoardInput, ARightPressDuringAPeekDoesNothing)
{
    QSignalSpy menu(&board, &BoardWidget::contextMenuRequested);
    QTest::mousePress(&board, Qt::RightButton, Qt::NoModifier, VisiblePoint(kPeeking));
    QTest::mousePress(&board, Qt::RightButton, Qt::NoModifier, VisiblePoint(kPeeking + 1));
    EXPECT_EQ(model.peekSlot(), kPeeking) << "one peek at a time";
    EXPECT_EQ(menu.count(), 0);
    QTest::mouseRelease(&board, Qt::RightButton, Qt::NoModifier, VisiblePoint(kPeeking + 1));
}

TEST_F(BoardInput, TheMenuKeyAsksForTheMenu)
{
    QSignalSpy menu(&board, &BoardWidget::contextMenuRequested);
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 6), board.mapToGlobal(QPoint(5, 6)));
    QApplication::sendEvent(&board, &key);
    EXPECT_EQ(menu.count(), 1);
}

TEST_F(BoardInput, ThePointerLightsAFreeTileAndShowsTheHandOnlyThere)
{
    MoveTo(VisiblePoint(kTop));
    EXPECT_EQ(model.hoveredSlot(), kTop);
    EXPECT_EQ(model.Look(kTop), GameModel::TileLook::Highlighted);
    EXPECT_EQ(board.cursor().shape(), Qt::PointingHandCursor);

    MoveTo(VisiblePoint(kBlocked));
    EXPECT_EQ(model.hoveredSlot(), kBlocked);
    EXPECT_EQ(model.Look(kTop), GameModel::TileLook::Normal) << "left";
    EXPECT_EQ(model.Look(kBlocked), GameModel::TileLook::Normal) << "a blocked tile is not lit";
    EXPECT_EQ(board.cursor().shape(), Qt::ArrowCursor);

    QSignalSpy background(&board, &BoardWidget::backgroundEntered);
    MoveTo(Bare());
    EXPECT_EQ(model.hoveredSlot(), -1);
    EXPECT_EQ(background.count(), 1);
    EXPECT_EQ(board.cursor().shape(), Qt::ArrowCursor);

    // The free mark stays: back over the top tile the hand shows again.
    MoveTo(VisiblePoint(kTop));
    EXPECT_EQ(board.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(BoardInput, MovingWithinOneTileTellsTheModelNothing)
{
    MoveTo(VisiblePoint(kTop));
    QSignalSpy changes(&model, &GameModel::slotsChanged);
    MoveTo(VisiblePoint(kTop) + QPoint(3, 2));
    MoveTo(VisiblePoint(kTop) - QPoint(2, 4));
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(BoardInput, LeavingTheBoardLeavesTheTile)
{
    MoveTo(VisiblePoint(kTop));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&board, &leave);
    EXPECT_EQ(model.hoveredSlot(), -1);
    EXPECT_EQ(model.Look(kTop), GameModel::TileLook::Normal);
}

// The tooltip is the model's pinyin tip of the tile under the pointer, shown only while it has one.
TEST_F(BoardInput, TheTooltipShowsThePinyinTipOfTheTileUnderThePointer)
{
    board.show();
    Settings settings = model.settings();
    settings.pinyin = true;
    model.SetSettings(settings);
    const QPoint at = VisiblePoint(kTop);
    MoveTo(at);
    ASSERT_FALSE(model.PinyinTip(kTop).isEmpty());
    QHelpEvent help(QEvent::ToolTip, at, board.mapToGlobal(at));
    QApplication::sendEvent(&board, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), model.PinyinTip(kTop));

    settings.pinyin = false;
    model.SetSettings(settings);
    ASSERT_TRUE(model.PinyinTip(kTop).isEmpty());
    QHelpEvent again(QEvent::ToolTip, at, board.mapToGlobal(at));
    QApplication::sendEvent(&board, &again);
    // The tip fades out after a moment.
    for (int waited = 0; waited < 2000 && QToolTip::isVisible(); waited += 20)
        QTest::qWait(20);
    EXPECT_FALSE(QToolTip::isVisible());
}

// A removed tile shows what lay beneath it; a pointer resting there now rests on that tile.
TEST_F(BoardInput, ATileRemovedUnderTheRestingPointerHandsItToTheTileBeneath)
{
    for (const auto& move : ClearingMoves()) {
        const QPoint at = VisiblePoint(move.second);
        RemoveByClicks(move);
        const int beneath = board.SlotAt(at);
        if (beneath == -1)
            continue;
        QApplication::processEvents();
        EXPECT_EQ(model.hoveredSlot(), beneath);
        EXPECT_EQ(model.IsFreeMarked(beneath), IsSlotFree(model.board(), beneath) != 0);
        return;
    }
    FAIL() << "no removal uncovered a tile beneath the pointer";
}

}  // namespace
}  // namespace quorvel::test
