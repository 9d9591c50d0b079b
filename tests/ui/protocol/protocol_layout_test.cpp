// The protocol window's readable layout: grid header numbers that fit their cells, the grid-view
// button clear of the chart's date labels, value marks large enough to read.
#include "protocol_fixture.h"

#include "ui/protocol/grid_delegate.h"
#include "ui/protocol/protocol_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QValueAxis>

using namespace quorvel;
using namespace quorvel::test;

namespace {

class ProtocolLayout : public ProtocolFixture {
protected:
    // The main window at a size a player has, the toolbar where the layout puts it.
    void MainWindowOf(QSize size)
    {
        ProtocolPlaces& places = setup.places;
        places.mainWindow = QRect(QPoint(0, 0), size);
        places.logo = QRect(4, size.height() - 68, 64, 64);
        places.settings = QRect(size.width() - 84, size.height() - 51, 48, 48);
        places.record = places.settings.translated(-80, 0);
        places.withdraw = QRect(size.width() - 84, 13, 48, 48);
    }
};

}  // namespace

TEST_F(ProtocolLayout, HeaderNumbersFitTheirCellsWithRoomBetween)
{
    for (const QSize size : {QSize(964, 751), QSize(1366, 740), QSize(1920, 1040), QSize(700, 560)}) {
        SCOPED_TRACE(size.width());
        MainWindowOf(size);
        ProtocolGrid* grid = Open()->grid();
        const QFont header = SharedGridState().headerFont;
        ASSERT_GT(header.pixelSize(), 0);
        const QFontMetrics metrics(header);
        for (int column = 1; column <= kGridCharColumns; ++column) {
            const QRect cell = grid->CellRect(column, 0);
            const QString number = grid->CellText(column, 0);
            ASSERT_EQ(number, QString::number(column));
            // A blank's width at least is left on either side, so neighbours never touch.
            EXPECT_LE(metrics.horizontalAdvance(number) + 2 * metrics.horizontalAdvance(u' '), cell.width() - 1)
                << "column " << column;
            EXPECT_LE(metrics.height(), cell.height()) << "column " << column;
        }
        // Still a size to read: at least a third of the cell's height.
        EXPECT_GE(header.pixelSize() * 3, grid->CellRect(1, 0).height() - 1);
    }
}

TEST(ProtocolHeaderFont, ShrinksUntilTwentyFits)
{
    for (const int width : {12, 20, 30, 46, 80}) {
        SCOPED_TRACE(width);
        const QFont font = GridDelegate::HeaderFont(width, 80);
        const QFontMetrics metrics(font);
        EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("20")) + 2 * metrics.horizontalAdvance(u' '), width - 1);
    }
    EXPECT_GT(GridDelegate::HeaderFont(80, 80).pixelSize(), GridDelegate::HeaderFont(20, 80).pixelSize());
}

TEST_F(ProtocolLayout, GridViewButtonLeavesTodaysDateLabelFree)
{
    state().DayStats[0][29] = DayRecord{40, 0, DaysAgo(0)};
    for (const QSize size : {QSize(964, 751), QSize(1920, 1040)}) {
        SCOPED_TRACE(size.width());
        MainWindowOf(size);
        ProtocolWindow* protocol = Open();
        QApplication::processEvents();
        ProtocolChart* chart = protocol->chart();
        // Today's label stands upright on the plot's right edge, below the plot.
        const QPointF today = chart->chart()->mapToPosition(
            QPointF(chart->BottomAxis->max(), 0), chart->LevelSeries[0]);
        const QFontMetrics labels(chart->BottomAxis->labelsFont());
        const QRect label(QPoint(int(today.x()) - labels.height(), int(chart->chart()->plotArea().bottom())),
                          QSize(2 * labels.height(), labels.horizontalAdvance(QStringLiteral("15 03 24")) + 8));
        const QRect onWindow(chart->mapTo(protocol, label.topLeft()), label.size());
        EXPECT_FALSE(onWindow.intersects(protocol->gridViewButton()->geometry()))
            << "label " << onWindow.x() << "," << onWindow.y() << " button " << protocol->gridViewButton()->x();
    }
}

// Each count stands in bold figures above its dot, clear of it, centred over it.
TEST_F(ProtocolLayout, ValueMarksAreLargeEnoughToReadAndClearOfTheirDots)
{
    state().DayStats[2][28] = DayRecord{12, 0, DaysAgo(3)};
    state().DayStats[2][29] = DayRecord{40, 0, DaysAgo(0)};
    ProtocolChart* chart = Open()->chart();
    QApplication::processEvents();
    const QVector<QPointF> points = chart->DataPoints(2);
    ASSERT_EQ(points.size(), 2);
    ASSERT_EQ(chart->ValueLabels[2].size(), 2);
    for (qsizetype k = 0; k < points.size(); ++k) {
        SCOPED_TRACE(k);
        QGraphicsSimpleTextItem* label = chart->ValueLabels[2][k];
        EXPECT_EQ(label->text(), QString::number(int(points[k].y())));
        EXPECT_GE(QFontInfo(label->font()).pixelSize(), 12);
        EXPECT_TRUE(label->font().bold());
        EXPECT_TRUE(label->isVisible());
        const QPointF dot = chart->chart()->mapToPosition(points[k], chart->LevelSeries[2]);
        const QRectF box = label->mapRectToScene(label->boundingRect());
        EXPECT_LE(box.bottom(), dot.y() - ProtocolChart::kMarkerSize / 2.0) << "the figure covers its dot";
        EXPECT_NEAR(box.center().x(), dot.x(), 1);
    }
    for (QLineSeries* series : chart->LevelSeries)
        EXPECT_FALSE(series->pointLabelsVisible()) << "Qt's own labels sit on the dots";
}
