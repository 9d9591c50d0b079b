#include "protocol_fixture.h"
#include "ui/protocol/grid_delegate.h"

#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>

#include <algorithm>

using namespace quorvel;
using namespace quorvel::test;

namespace {

class ProtocolGridTest : public ProtocolFixture {
protected:
    QStringList Speech() const { return events.filter(QRegularExpression("^speak")); }
};

QColor PixelInside(ProtocolGrid* grid, int column, int row)
{
    // The whole grid, with the fixed row over the scrolled ones.
    const QImage picture = grid->grab().toImage();
    return picture.pixelColor(grid->viewport()->mapTo(grid, grid->CellRect(column, row).topLeft() + QPoint(3, 3)));
}

}  // namespace

TEST_F(ProtocolGridTest, NothingCollectedShowsSixLabelRowsAndTheRounds)
{
    state().Rounds = 7;
    ProtocolWindow* protocol = Open();
    EXPECT_EQ(SharedGridState().rows.TotalRows, 6);
    ProtocolGrid* grid = protocol->grid();
    EXPECT_EQ(grid->rowCount(), 7);
    EXPECT_EQ(grid->CellText(0, 0), "7 games");
    EXPECT_EQ(grid->CellText(20, 0), "20");
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(grid->CellText(0, r), QStringLiteral("HSK%1").arg(r));
        for (int c = 1; c <= 20; ++c)
            EXPECT_TRUE(grid->CellText(c, r).isEmpty());
    }
    // The window takes the main window's place and opens in the chart view.
    EXPECT_TRUE(protocol->isVisible());
    EXPECT_EQ(protocol->geometry(), QRect(120, 80, 964, 751));
    EXPECT_EQ(protocol->windowTitle(), "    Quorvel          Record");
    EXPECT_TRUE(protocol->ChartViewShowing());
}

TEST_F(ProtocolGridTest, TwentyCharactersTakeOneRowTwentyOneTwo)
{
    state().LearnedChars[0] = lists.LevelChars[0].left(20);
    state().LearnedChars[1] = lists.LevelChars[1].left(21);
    ProtocolGrid* grid = Open()->grid();
    EXPECT_EQ(SharedGridState().rows.TotalRows, 7);
    EXPECT_EQ(grid->CellText(20, 1), LevelChar(0, 19));
    EXPECT_EQ(grid->CellText(0, 2), "HSK2");
    EXPECT_EQ(grid->CellText(1, 2), LevelChar(1, 0));
    EXPECT_EQ(grid->CellText(0, 3), "");
    EXPECT_EQ(grid->CellText(1, 3), LevelChar(1, 20));
    EXPECT_EQ(grid->CellText(2, 3), "");
    EXPECT_EQ(grid->CellText(0, 4), "HSK3");
}

TEST_F(ProtocolGridTest, CompletedLevelIsShownWholeAndTheRecordOnlyRead)
{
    QString collected = lists.LevelChars[2];  // every character, in the order they were taken
    std::reverse(collected.begin(), collected.end());
    state().LearnedChars[2] = collected;
    state().LearnedChars[3] = lists.LevelChars[3].left(450);
    state().LevelDone[4] = true;  // reset at an earlier opening, collecting again
    state().LearnedChars[4] = lists.LevelChars[4].left(3);
    ProtocolGrid* grid = Open()->grid();
    const GridRows& rows = SharedGridState().rows;
    EXPECT_EQ(rows.LevelRowCount[2], 14);  // all 276 characters of HSK3
    EXPECT_EQ(rows.LevelRowCount[3], 23);  // 450 of 451 collected
    EXPECT_EQ(rows.LevelRowCount[4], 32);  // all 640 of HSK5
    // A whole level shows in the level's own order.
    EXPECT_EQ(grid->CellText(1, rows.FirstRowOfLevel(2)), LevelChar(2, 0));
    EXPECT_EQ(grid->CellText(16, rows.LevelLastRow[2]), LevelChar(2, 275));
    EXPECT_EQ(grid->CellText(1, rows.FirstRowOfLevel(4)), LevelChar(4, 0));
    // Resetting the record is its owner's business.
    EXPECT_EQ(state().LearnedChars[2], collected);
    EXPECT_FALSE(state().LevelDone[2]);
}

TEST_F(ProtocolGridTest, ClickSpeaksThenShowsWhatTheSettingsAsk)
{
    struct Case {
        bool pinyin, meaning, voice;
        bool speaks;
        QString shown;  // "pinyin", "meaning", "both" or empty
    };
    // Both on: the board shows the pinyin beside the tile and the meaning below; here both go below.
    const Case cases[] = {
        {false, false, false, false, ""},        {true, false, false, false, "pinyin"},
        {false, true, false, false, "meaning"},  {true, true, false, false, "both"},
        {false, false, true, true, ""},          {true, false, true, true, "pinyin"},
        {false, true, true, true, "meaning"},    {true, true, true, true, "both"},
    };
    state().LearnedChars[1] = lists.LevelChars[1].left(25);
    ProtocolWindow* protocol = Open();
    protocol->ShowGridView();
    ProtocolGrid* grid = protocol->grid();
    QLabel* panel = protocol->characterPanel();
    // The 23rd character of HSK2 is character number 178 + 23 = 201.
    const QString pinyin = lists.CharPinyin[200];
    const QString meaning = lists.CharMeanings[200];
    ASSERT_EQ(meaning, "meaning 201");
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("pinyin %1 meaning %2 voice %3").arg(k.pinyin).arg(k.meaning).arg(k.voice).toStdString());
        Settings settings;
        settings.pinyin = k.pinyin;
        settings.meaning = k.meaning;
        settings.voice = k.voice;
        protocol->ShowLearning(settings, false);
        protocol->ShowChartView();
        protocol->ShowGridView();  // an empty panel again
        events.clear();
        ClickCell(grid, 3, 3);
        EXPECT_EQ(SharedGridState().markedCell, QPoint(3, 3));
        EXPECT_EQ(Speech(), k.speaks ? QStringList{"speak " + pinyin} : QStringList{});
        const QString expected = k.shown.isEmpty()      ? QString()
                                 : k.shown == "meaning" ? meaning
                                 : k.shown == "pinyin"  ? pinyin
                                                        : pinyin + "   " + meaning;
        EXPECT_EQ(panel->text(), expected);
        EXPECT_EQ(Shown(protocol, panel), !expected.isEmpty());
    }
    // The panel stands in the strip below the grid, in the middle of the window.
    EXPECT_GE(OnBoardPanel(protocol, panel).center().y(), grid->height());
    EXPECT_NEAR(OnBoardPanel(protocol, panel).center().x(), (964 + 2) / 2, 1);
    // The marked cell is painted yellow.
    EXPECT_EQ(PixelInside(grid, 3, 3), QColor(255, 255, 0));
    EXPECT_EQ(PixelInside(grid, 4, 3), QColor(255, 255, 255));
}

TEST_F(ProtocolGridTest, HeaderLabelAndEmptyCellsOnlyMoveTheMark)
{
    setup.settings = Settings{true, true, true};
    state().LearnedChars[0] = lists.LevelChars[0].left(5);
    ProtocolWindow* protocol = Open();
    protocol->ShowGridView();
    ProtocolGrid* grid = protocol->grid();
    ClickCell(grid, 2, 1);
    ASSERT_EQ(SharedGridState().markedCell, QPoint(2, 1));
    ASSERT_FALSE(protocol->characterPanel()->text().isEmpty());
    protocol->ShowChartView();
    protocol->ShowGridView();
    events.clear();
    ClickCell(grid, 5, 0);  // header
    ClickCell(grid, 0, 2);  // label of HSK2
    EXPECT_EQ(SharedGridState().markedCell, QPoint(2, 1));  // fixed cells take no selection
    ClickCell(grid, 2, 1, Qt::RightButton);
    ClickCell(grid, 9, 1);  // empty
    EXPECT_EQ(SharedGridState().markedCell, QPoint(-1, -1));
    EXPECT_TRUE(Speech().isEmpty()) << events.join(", ").toStdString();
    EXPECT_TRUE(protocol->characterPanel()->text().isEmpty());
    // Nothing is yellow; the label band keeps its level colour, the header its own.
    EXPECT_EQ(PixelInside(grid, 2, 1), QColor(255, 255, 255));
    EXPECT_EQ(PixelInside(grid, 0, 1), GridDelegate::LevelColour(0));
    EXPECT_EQ(PixelInside(grid, 0, 6), QColor(105, 105, 105));
    EXPECT_EQ(PixelInside(grid, 4, 0), QColor(240, 255, 255));
}

TEST_F(ProtocolGridTest, ArrowKeysMoveTheMarkWithoutSpeaking)
{
    setup.settings.voice = true;
    state().LearnedChars[0] = lists.LevelChars[0].left(5);
    ProtocolWindow* protocol = Open();
    protocol->ShowGridView();
    ProtocolGrid* grid = protocol->grid();
    ClickCell(grid, 2, 1);
    events.clear();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(grid, &right);
    EXPECT_EQ(SharedGridState().markedCell, QPoint(3, 1));
    EXPECT_EQ(events, QStringList{"about hidden"});
}

TEST_F(ProtocolGridTest, RowZeroStaysOnTopAndCoversNoSelectedRow)
{
    state().LevelDone.fill(true);  // every level shown whole: 134 rows
    ProtocolWindow* protocol = Open();
    protocol->ShowGridView();
    ProtocolGrid* grid = protocol->grid();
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
    EXPECT_GE(grid->rowViewportPosition(11), grid->rowHeight(0));
    // The header row still answers at the top, whatever has scrolled under it.
    EXPECT_GT(grid->verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid->CellAt(QPoint(grid->columnViewportPosition(3) + 2, 2)), QPoint(3, 0));
    EXPECT_EQ(PixelInside(grid, 4, 0), QColor(240, 255, 255));
}

TEST_F(ProtocolGridTest, GridColumnsEndAtTheClientEdge)
{
    for (bool everyLevelDone : {false, true}) {
        SCOPED_TRACE(everyLevelDone ? "with the scroll bar" : "without the scroll bar");
        state().LevelDone.fill(everyLevelDone);
        ProtocolWindow* protocol = Open();
        protocol->ShowGridView();
        ProtocolGrid* grid = protocol->grid();
        QApplication::processEvents();
        EXPECT_EQ(grid->ScrollBarShown(), everyLevelDone);
        int total = 0;
        for (int c = 0; c < grid->columnCount(); ++c)
            total += grid->columnWidth(c);
        EXPECT_EQ(total, grid->viewport()->width());
        EXPECT_EQ(grid->columnWidth(1), grid->rowHeight(1));  // square character cells
        EXPECT_EQ(grid->font().pixelSize(), GridDelegate::CharacterPixelSize(grid->columnWidth(1) - 1));
        // A grid lower than the logo's top less 9 gets 4 pixels more and a taller header row.
        EXPECT_EQ(grid->height(), 751 + 2 - 64 - 2 * 8 + 4);
        EXPECT_EQ(grid->rowHeight(0), grid->rowHeight(1) + 6);
    }
}

// The characters keep a margin from the grid lines on every side, and a collected character
// carries no mark but the due dot.
TEST_F(ProtocolGridTest, CharactersKeepAMarginFromTheirCellBorders)
{
    state().LearnedChars[0] = lists.LevelChars[0].left(20);
    ProtocolWindow* protocol = Open();
    protocol->ShowGridView();
    ProtocolGrid* grid = protocol->grid();
    QApplication::processEvents();
    const QImage picture = grid->grab().toImage();
    int ink = 0;
    for (int column = 1; column <= 20; ++column) {
        SCOPED_TRACE(column);
        const QRect cell(grid->viewport()->mapTo(grid, grid->CellRect(column, 1).topLeft()), grid->CellRect(column, 1).size());
        // The cell less its grid line on the right and at the bottom, and the margin inside it.
        const QRect fill = cell.adjusted(0, 0, -1, -1);
        const QRect inner = fill.adjusted(2, 2, -2, -2);
        for (int y = fill.top(); y <= fill.bottom(); ++y)
            for (int x = fill.left(); x <= fill.right(); ++x) {
                const bool white = picture.pixelColor(x, y) == QColor(255, 255, 255);
                if (!white && inner.contains(x, y))
                    ++ink;
                else if (!white)
                    ADD_FAILURE() << "ink at " << x - fill.left() << "," << y - fill.top() << " of a cell "
                                  << fill.width() << " wide";
            }
    }
    EXPECT_GT(ink, 20 * 10) << "no characters were drawn";
}
