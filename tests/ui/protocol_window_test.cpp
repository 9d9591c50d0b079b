/*
 * Tests the protocol window that the fixture's main window opens: how learned characters fill the
 * grid twenty to a row under each level's label, what clicks and arrow keys on cells do, the
 * header row that stays fixed over scrolled rows, the about box on F1, and how controls are handed
 * back on closing, Go Home or a rebuild. Each test sets fields of `record_`, calls `Open`, usually
 * switches to the grid with `ShowProtocolGridView`, and then checks `SharedGridState`, cell texts,
 * the host calls written to `events`, or painted pixels.
 */
#include "protocol_fixture.h"

#include "achieve/protocol_chart.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QScrollBar>

using namespace quorvel;
using namespace quorvel::test;

namespace {

class ProtocolWindow : public ProtocolFixture {};

// Returns the colour three pixels inside a cell's top-left corner, which keeps the grid line out
// of the sample. `CellRect` is in viewport coordinates, as in `ClickCell`, so the point is mapped
// into the grabbed grid widget, whose picture also holds the frame and the fixed header row.
QColor PixelInside(ProtocolGrid* grid, int column, int row)
{
    // The whole grid, with the fixed row over the scrolled ones.
    const QImage picture = grid->grab().toImage();
    return picture.pixelColor(grid->viewport()->mapTo(grid, grid->CellRect(column, row).topLeft() + QPoint(3, 3)));
}

}  // namespace

// With nothing learned, every level still gets one label row, so there are six rows plus the
// header: seven in all. The header's first cell shows the rounds and its other cells show column
// numbers.
TEST_F(ProtocolWindow, NothingCollectedShowsSixLabelRowsAndTheRounds)
{
    form->record_.Rounds = 7;
    TForm2* protocol = Open();
    ASSERT_NE(protocol, nullptr);
    EXPECT_EQ(SharedGridState().rows.TotalRows, 6);
    ProtocolGrid* grid = protocol->StringGrid1;
    EXPECT_EQ(grid->rowCount(), 7);
    EXPECT_EQ(grid->CellText(0, 0), "7");
    EXPECT_EQ(grid->CellText(20, 0), "20");
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(grid->CellText(0, r), QStringLiteral("HSK%1").arg(r));
        for (int c = 1; c <= 20; ++c)
            EXPECT_TRUE(grid->CellText(c, r).isEmpty());
    }
    // The window takes the main window's place and opens in the chart view.
    EXPECT_TRUE(protocol->isVisible());
    EXPECT_FALSE(form->isVisible());
    // The window takes the fixture's main-window geometry, (120, 80) and 964 x 751.
    EXPECT_EQ(protocol->pos(), QPoint(120, 80));
    EXPECT_EQ(protocol->size(), QSize(964, 751));
    EXPECT_EQ(protocol->windowTitle(), "    Quorvel          Protocol");
    EXPECT_TRUE(protocol->ChartViewShowing());
    // Opening turns Image5 into Go Home and moves Image5 and Image20 onto the chart.
    EXPECT_EQ(form->Image5->toolTip(), "Go Home");
    EXPECT_EQ(form->Image5->parentWidget(), protocol->Chart());
    EXPECT_EQ(form->Image20->parentWidget(), protocol->Chart());
    EXPECT_FALSE(form->Image20->isHidden());
}

// Twenty HSK1 characters fill row 1 exactly. The 21 HSK2 characters take rows 2 and 3, and the
// 21st sits in column 1 of row 3 under an empty label cell. That makes 1 + 2 + 1 + 1 + 1 + 1 = 7
// rows.
TEST_F(ProtocolWindow, TwentyCharactersTakeOneRowTwentyOneTwo)
{
    form->record_.LearnedChars[0] = form->data.LevelChars[0].left(20);
    form->record_.LearnedChars[1] = form->data.LevelChars[1].left(21);
    ProtocolGrid* grid = Open()->StringGrid1;
    EXPECT_EQ(SharedGridState().rows.TotalRows, 7);
    EXPECT_EQ(grid->CellText(20, 1), LevelChar(0, 19));
    EXPECT_EQ(grid->CellText(0, 2), "HSK2");
    EXPECT_EQ(grid->CellText(1, 2), LevelChar(1, 0));
    EXPECT_EQ(grid->CellText(0, 3), "");
    EXPECT_EQ(grid->CellText(1, 3), LevelChar(1, 20));
    EXPECT_EQ(grid->CellText(2, 3), "");
    EXPECT_EQ(grid->CellText(0, 4), "HSK3");
}

// Opening clears a fully learned level and marks it done, and a done level shows every character.
// HSK3's 276 characters need ceil(276 / 20) = 14 rows, and index 275 lands in column 275 - 13 * 20
// + 1 = 16 of the last row. HSK4's 450 learned characters need ceil(450 / 20) = 23 rows.
TEST_F(ProtocolWindow, CompletedLevelIsResetAndShownWhole)
{
    form->record_.LearnedChars[2] = form->data.LevelChars[2];
    form->record_.LearnedChars[3] = form->data.LevelChars[3].left(450);
    ProtocolGrid* grid = Open()->StringGrid1;
    EXPECT_TRUE(form->record_.LearnedChars[2].isEmpty());
    EXPECT_TRUE(form->record_.LevelDone[2]);
    EXPECT_FALSE(form->record_.LevelDone[3]);
    const GridRows& rows = SharedGridState().rows;
    EXPECT_EQ(rows.LevelRowCount[2], 14);  // all 276 characters of HSK3
    EXPECT_EQ(rows.LevelRowCount[3], 23);
    EXPECT_EQ(grid->CellText(16, rows.LevelLastRow[2]), LevelChar(2, 275));
}

// Setting boxes 0, 1 and 2 are pinyin, meaning and voice. Voice alone decides whether the pinyin
// is spoken. When both pinyin and meaning are on, the hint shows the meaning.
TEST_F(ProtocolWindow, ClickSpeaksThenShowsWhatTheSettingsAsk)
{
    struct Case {
        bool pinyin, meaning, voice;
        bool speaks;
        QString shown;  // "pinyin", "meaning" or empty
    };
    const Case cases[] = {
        {false, false, false, false, ""},        {true, false, false, false, "pinyin"},
        {false, true, false, false, "meaning"},  {true, true, false, false, "meaning"},
        {false, false, true, true, ""},          {true, false, true, true, "pinyin"},
        {false, true, true, true, "meaning"},    {true, true, true, true, "meaning"},
    };
    // Twenty-five HSK2 characters fill row 2 and the first five cells of row 3, so cell (3, 3)
    // holds the 23rd character.
    form->record_.LearnedChars[1] = form->data.LevelChars[1].left(25);
    TForm2* protocol = Open();
    ShowProtocolGridView(*form);
    ProtocolGrid* grid = protocol->StringGrid1;
    // The 23rd character of HSK2 is character number 178 + 23 = 201.
    const QString pinyin = form->data.CharPinyin[200];
    const QString meaning = form->data.CharMeanings[200];
    // The synthetic container names its meanings by character number. This assertion ties the
    // index 200 to the cell's character.
    ASSERT_EQ(meaning, "meaning 201");
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("pinyin %1 meaning %2 voice %3").arg(k.pinyin).arg(k.meaning).arg(k.voice).toStdString());
        Check(0, k.pinyin);
        Check(1, k.meaning);
        Check(2, k.voice);
        // Events and the label are reset for each case, so each case is judged by its own click
        // alone.
        events.clear();
        form->Label4->clear();
        ClickCell(grid, 3, 3);
        EXPECT_EQ(SharedGridState().markedCell, QPoint(3, 3));
        QStringList expected;
        if (k.speaks)
            expected << "speak " + pinyin;
        if (!k.shown.isEmpty())
            expected << "hint " + (k.shown == "meaning" ? meaning : pinyin);
        // Only speak and hint calls are compared, so other host calls such as hiding the about box
        // are ignored. When both happen, speaking comes first.
        EXPECT_EQ(events.filter(QRegularExpression("^(speak|hint)")), expected);
        // `mid(5)` drops the five characters of "hint ", so the label must hold exactly the shown
        // text.
        EXPECT_EQ(form->Label4->text(), k.shown.isEmpty() ? QString() : expected.last().mid(5));
    }
    // The marked cell is painted yellow.
    EXPECT_EQ(PixelInside(grid, 3, 3), QColor(255, 255, 0));
    EXPECT_EQ(PixelInside(grid, 4, 3), QColor(255, 255, 255));
}

// All three settings are on here, so any click that did count would speak or hint.
TEST_F(ProtocolWindow, HeaderLabelAndEmptyCellsOnlyMoveTheMark)
{
    Check(0, true);
    Check(1, true);
    Check(2, true);
    form->record_.LearnedChars[0] = form->data.LevelChars[0].left(5);
    TForm2* protocol = Open();
    ShowProtocolGridView(*form);
    ProtocolGrid* grid = protocol->StringGrid1;
    ClickCell(grid, 2, 1);
    ASSERT_EQ(SharedGridState().markedCell, QPoint(2, 1));
    events.clear();
    form->Label4->clear();
    ClickCell(grid, 5, 0);  // header
    ClickCell(grid, 0, 2);  // label of HSK2
    // Both fixed-cell clicks happen after the mark was set at (2, 1), and the mark is still there.
    EXPECT_EQ(SharedGridState().markedCell, QPoint(2, 1));  // fixed cells take no selection
    ClickCell(grid, 2, 1, Qt::RightButton);
    ClickCell(grid, 9, 1);  // empty
    // After a right click on the marked cell and a left click on an empty cell, no cell is marked.
    EXPECT_EQ(SharedGridState().markedCell, QPoint(-1, -1));
    EXPECT_TRUE(events.filter(QRegularExpression("^(speak|hint)")).isEmpty()) << events.join(", ").toStdString();
    EXPECT_TRUE(form->Label4->text().isEmpty());
    // Nothing is yellow; the label band keeps its level colour, the header its own.
    EXPECT_EQ(PixelInside(grid, 2, 1), QColor(255, 255, 255));
    // Label colours differ by level: red for HSK1's row and grey for HSK6's row.
    EXPECT_EQ(PixelInside(grid, 0, 1), QColor(255, 0, 0));
    EXPECT_EQ(PixelInside(grid, 0, 6), QColor(105, 105, 105));
    EXPECT_EQ(PixelInside(grid, 4, 0), QColor(240, 255, 255));
}

// Voice is on, yet moving the mark with the right arrow only hides the about box and speaks
// nothing.
TEST_F(ProtocolWindow, ArrowKeysMoveTheMarkWithoutSpeaking)
{
    Check(2, true);
    form->record_.LearnedChars[0] = form->data.LevelChars[0].left(5);
    TForm2* protocol = Open();
    ShowProtocolGridView(*form);
    ProtocolGrid* grid = protocol->StringGrid1;
    ClickCell(grid, 2, 1);
    events.clear();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(grid, &right);
    EXPECT_EQ(SharedGridState().markedCell, QPoint(3, 1));
    EXPECT_EQ(events, QStringList{"about hidden"});
}

// With every level done, the levels take 134 rows, plus the header makes 135. From row 1, forty
// steps down reach row 41 and thirty steps up reach row 11.
TEST_F(ProtocolWindow, RowZeroStaysOnTopAndCoversNoSelectedRow)
{
    form->record_.LevelDone.fill(true);  // every level shown whole: 134 rows
    TForm2* protocol = Open();
    ShowProtocolGridView(*form);
    ProtocolGrid* grid = protocol->StringGrid1;
    ASSERT_EQ(grid->rowCount(), 135);
    EXPECT_TRUE(grid->ScrollBarShown());
    ClickCell(grid, 1, 1);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    for (int i = 0; i < 40; ++i)
        QApplication::sendEvent(grid, &down);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    for (int i = 0; i < 30; ++i)
        QApplication::sendEvent(grid, &up);
    EXPECT_EQ(SharedGridState().markedCell, QPoint(1, 11));
    // Row 11 starts at or below the header's height, so the fixed header row covers none of the
    // marked row.
    EXPECT_GE(grid->rowViewportPosition(11), grid->rowHeight(0));
    // The header row still answers at the top, whatever has scrolled under it.
    EXPECT_GT(grid->verticalScrollBar()->value(), 0);
    // A point two pixels below the viewport top still hits header row 0, although the view has
    // scrolled.
    EXPECT_EQ(grid->CellAt(QPoint(grid->columnViewportPosition(3) + 2, 2)), QPoint(3, 0));
    EXPECT_EQ(PixelInside(grid, 4, 0), QColor(240, 255, 255));
}

// F1 shows the about box, while any other key and the pointer entering Panel1 hide it.
TEST_F(ProtocolWindow, F1ShowsTheAboutBoxOtherKeysAndThePointerHideIt)
{
    TForm2* protocol = Open();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(protocol, &f1);
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(protocol, &a);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(protocol->Panel1, &enter);
    EXPECT_EQ(events, (QStringList{"about shown", "about hidden", "about hidden"}));
    // Keys in the grid reach the same handler once.
    events.clear();
    ShowProtocolGridView(*form);
    // The same two keys sent to the grid give one event each, not one from the grid and one from
    // the window.
    QApplication::sendEvent(protocol->StringGrid1, &f1);
    QApplication::sendEvent(protocol->StringGrid1, &a);
    EXPECT_EQ(events, (QStringList{"about shown", "about hidden"}));
}

// In the grid view Label4 sits on Panel2 in black. Closing puts the main window back at the place
// it had when the protocol opened, not where it was moved to, and returns Label4's colour and
// parent.
TEST_F(ProtocolWindow, ClosingByTheTitleBarHandsEverythingBack)
{
    const QColor boardColour = form->Label4->palette().color(QPalette::WindowText);
    TForm2* protocol = Open();
    ShowProtocolGridView(*form);
    EXPECT_EQ(form->Label4->parentWidget(), protocol->Panel2);
    EXPECT_EQ(form->Label4->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    form->move(500, 400);  // wherever the hidden window went meanwhile
    form->Label6Tag = 2;
    protocol->close();
    EXPECT_EQ(form->Form2, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->pos(), QPoint(120, 80));
    EXPECT_EQ(form->Image5->toolTip(), "Withdraw");
    // Image4 ends at Image6's old position, (190, 690).
    EXPECT_EQ(form->Image5->pos(), QPoint(70, 690));  // Image2's left, Image6's top
    EXPECT_EQ(form->Image4->pos(), QPoint(190, 690));
    for (QWidget* control : {static_cast<QWidget*>(form->Image1), static_cast<QWidget*>(form->Image4),
                             static_cast<QWidget*>(form->Image5), static_cast<QWidget*>(form->Label4)})
        EXPECT_EQ(control->parentWidget(), form->Panel1);
    EXPECT_EQ(form->Image20->parentWidget(), form.get());
    EXPECT_EQ(form->Label4->palette().color(QPalette::WindowText), boardColour);
    // Closing also resets `Label6Tag` to 0.
    EXPECT_EQ(form->Label6Tag, 0);
    // The window is deleted later, not in `close`. Only `Flush` runs the deferred delete, and the
    // controls reparented before it outlive it.
    QPointer<TForm2> gone = protocol;
    Flush();
    EXPECT_TRUE(gone.isNull());
    EXPECT_FALSE(form->Image1->isHidden());  // the controls survived the window
}

// Go Home returns true while a protocol window exists. It hides the window, restores the main
// window and places Image5 at y = 8 + 5, where 8 is the host's `layerStepY`. It then moves the
// pointer and ends by calling the host's Image8 enter handler.
TEST_F(ProtocolWindow, GoHomeHandsEverythingBackAndPointsAtWithdraw)
{
    TForm2* protocol = Open();
    form->move(500, 400);
    // The corner of Go Home, read in the main window's client area where it lies now.
    const QPoint pointer = form->mapToGlobal(form->Image5->pos() - QPoint(3, 3));
    EXPECT_TRUE(GoHomeFromProtocol(*form));
    EXPECT_EQ(form->Form2, nullptr);
    EXPECT_FALSE(protocol->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->pos(), QPoint(120, 80));
    EXPECT_EQ(form->Image5->toolTip(), "Withdraw");
    EXPECT_EQ(form->Image5->pos(), QPoint(70, 8 + 5));
    EXPECT_EQ(form->Image5->parentWidget(), form->Panel1);
    EXPECT_EQ(system.cursor, pointer);
    EXPECT_EQ(events.last(), "image8");
    QPointer<TForm2> gone = protocol;
    Flush();
    EXPECT_TRUE(gone.isNull());
    EXPECT_FALSE(form->Image5->isHidden());
    // Without a protocol window the click is a withdraw: Go Home does nothing.
    events.clear();
    // Once `Form2` is null, Go Home returns false and calls nothing on the host.
    EXPECT_FALSE(GoHomeFromProtocol(*form));
    EXPECT_TRUE(events.isEmpty());
}

// Switching to the grid moves Image4 and Image5 onto Panel2 and puts the pointer three pixels up
// and left of Image20's corner. Opening again reuses the same window and returns it to the chart
// view.
TEST_F(ProtocolWindow, RecordButtonSwitchesBackToTheChartAndTheGridButtonToTheGrid)
{
    TForm2* protocol = Open();
    ShowProtocolGridView(*form);
    EXPECT_FALSE(protocol->ChartViewShowing());
    EXPECT_EQ(form->Image4->parentWidget(), protocol->Panel2);
    EXPECT_EQ(form->Image4->pos(), QPoint(190, 690));
    EXPECT_EQ(form->Image5->parentWidget(), protocol->Panel2);
    EXPECT_EQ(system.cursor, form->mapToGlobal(form->Image20->pos() - QPoint(3, 3)));
    OpenProtocolWindow(*form, host);
    EXPECT_EQ(form->Form2, protocol);  // the same window
    EXPECT_TRUE(protocol->ChartViewShowing());
    EXPECT_EQ(form->Image5->parentWidget(), protocol->Chart());
    EXPECT_EQ(form->Image5->y(), 8 + 5);
    EXPECT_FALSE(form->isVisible());
}

// A rebuild keeps whichever view is showing and centres the window on the 1600 x 1000 screen:
// ((1600 - 964) / 2, (1000 - 751) / 2) = (318, 124). The 30th HSK1 character is in column 10 of
// row 2.
TEST_F(ProtocolWindow, RebuildKeepsTheGridViewAndCentresTheWindow)
{
    form->record_.LearnedChars[0] = form->data.LevelChars[0].left(30);
    TForm2* protocol = Open();
    ShowProtocolGridView(*form);
    RebuildProtocolWindow(*form);
    EXPECT_FALSE(protocol->ChartViewShowing());
    EXPECT_EQ(form->Label4->parentWidget(), protocol->Panel2);
    EXPECT_EQ(protocol->pos(), QPoint((1600 - 964) / 2, (1000 - 751) / 2));
    EXPECT_EQ(protocol->StringGrid1->CellText(10, 2), LevelChar(0, 29));
    RebuildProtocolWindow(*form);  // from the grid view again, then from the chart view
    OpenProtocolWindow(*form, host);
    RebuildProtocolWindow(*form);
    EXPECT_TRUE(protocol->ChartViewShowing());
    EXPECT_EQ(form->Image1->parentWidget(), protocol->Chart());
}

// Both runs must size the columns to fill the viewport exactly, with or without the scroll bar.
// `processEvents` lets the layout settle before the widths are read.
TEST_F(ProtocolWindow, GridColumnsEndAtTheClientEdge)
{
    for (bool everyLevelDone : {false, true}) {
        SCOPED_TRACE(everyLevelDone ? "with the scroll bar" : "without the scroll bar");
        form->record_.LevelDone.fill(everyLevelDone);
        TForm2* protocol = Open();
        ShowProtocolGridView(*form);
        ProtocolGrid* grid = protocol->StringGrid1;
        QApplication::processEvents();
        EXPECT_EQ(grid->ScrollBarShown(), everyLevelDone);
        int total = 0;
        for (int c = 0; c < grid->columnCount(); ++c)
            total += grid->columnWidth(c);
        EXPECT_EQ(total, grid->viewport()->width());
        EXPECT_EQ(grid->columnWidth(1), grid->rowHeight(1));  // square character cells
        // The font is sized from the window width: (964 + 2) / 24 = 40 pixels.
        EXPECT_EQ(grid->font().pixelSize(), (964 + 2) / 24);
        // A grid lower than the logo's top less 9 gets 4 pixels more and a taller header row.
        EXPECT_EQ(grid->height(), 751 + 2 - form->Image1->height() - 2 * 8 + 4);
        EXPECT_EQ(grid->rowHeight(0), grid->rowHeight(1) + 6);
        // The window is closed and flushed so that the next run's `Open` builds a new one.
        protocol->close();
        Flush();
    }
}

// The protocol window does not outlive the main window: destroying the form also destroys it.
TEST_F(ProtocolWindow, MainWindowGoingFirstTakesTheProtocolWindowAlong)
{
    QPointer<TForm2> protocol = Open();
    form.reset();
    EXPECT_TRUE(protocol.isNull());
}
