/*
 * Tests the protocol window's chart, built from the DayStats of the ProtocolFixture state when the
 * window is opened. Each test fills the state through the fixture and Played, calls Open, and then
 * checks the chart's six level series, its axes, labels and layout. Dates are counted back from
 * the fixed FixedNow clock, and days are placed on the x axis by ProtocolChart::DayValue of their
 * midnight.
 */
#include "protocol_fixture.h"

#include "ui/protocol/protocol_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>

using namespace quorvel;
using namespace quorvel::test;

namespace {

class ProtocolChartView : public ProtocolFixture {
protected:
    // Stores count as entry `entry` of level `level`, dated daysAgo days before the fixed clock,
    // with DayRecord's middle field left 0.
    void Played(int level, int entry, int count, int daysAgo)
    {
        state().DayStats[level][entry] = DayRecord{count, 0, DaysAgo(daysAgo)};
    }
    // Gives the x value of the start of the day daysAgo days before FixedNow, so tests can name
    // expected points by day.
    static double Midnight(int daysAgo) { return ProtocolChart::DayValue(FixedNow().addDays(-daysAgo).date().startOfDay()); }
};

}  // namespace

TEST_F(ProtocolChartView, NothingCollectedGivesSixTitledEmptyLines)
{
    ProtocolWindow* protocol = Open();
    ProtocolChart* chart = protocol->chart();
    ASSERT_NE(chart, nullptr);
    // One size and one colour per level, HSK1 to HSK6 in order; the size follows a slash in each
    // series name.
    const int sizes[] = {178, 163, 276, 451, 640, 924};
    const QColor colours[] = {{210, 0, 0}, {0, 128, 0}, {0, 0, 255}, {190, 0, 190}, {0, 110, 200}, {105, 105, 105}};
    ASSERT_EQ(chart->chart()->series().size(), 6);
    for (int i = 0; i < 6; ++i) {
        QLineSeries* series = chart->LevelSeries[i];
        EXPECT_EQ(series->name(), QStringLiteral("HSK%1 / %2").arg(i + 1).arg(sizes[i]));
        EXPECT_EQ(series->count(), 0);
        EXPECT_EQ(series->pen().color(), colours[i]);
        EXPECT_EQ(series->attachedAxes().size(), 3);  // dates, left and right counts
    }
    // English like the rest of the window, and nothing written sideways.
    EXPECT_EQ(chart->Title->text(), "Characters collected");
    EXPECT_FALSE(protocol->roundsLabel()->isVisibleTo(protocol));
    EXPECT_EQ(chart->LegendTitle->text(), "Level");
    EXPECT_TRUE(chart->LeftAxis->titleText().isEmpty());
    EXPECT_TRUE(chart->RightAxis->titleText().isEmpty());
    // Integer division: a 420-pixel chart gives a title 20 pixels high.
    EXPECT_EQ(chart->TitleFontHeight, chart->height() / 21);
    EXPECT_EQ(chart->Title->font().pixelSize(), chart->height() / 21);
    EXPECT_TRUE(chart->Title->font().bold());
}

TEST_F(ProtocolChartView, RoundsLabelAfterAClearedBoard)
{
    state().Rounds = 7;
    state().Fulfilments = 3;
    ProtocolWindow* protocol = Open();
    ProtocolChart* chart = protocol->chart();
    QLabel* label = protocol->roundsLabel();
    EXPECT_EQ(label->text(), "7 games, 3 boards cleared");
    EXPECT_TRUE(label->isVisibleTo(protocol));
    // A quarter of the logo width, e.g. 16 pixels for a 64-pixel logo.
    EXPECT_EQ(label->font().pixelSize(), MainWindowPlaces().logo.width() / 4);
    // Title and subtitle centred over the chart, the subtitle below the title, the plot below both.
    const QRectF title = chart->Title->mapRectToScene(chart->Title->boundingRect());
    const QRect subtitle(label->mapTo(chart, QPoint(0, 0)), label->size());
    // Two pixels of tolerance for rounding when centring.
    EXPECT_NEAR(title.center().x(), chart->width() / 2.0, 2);
    EXPECT_NEAR(subtitle.center().x(), chart->width() / 2.0, 2);
    EXPECT_GE(subtitle.top(), title.bottom() - 2);
    EXPECT_LE(subtitle.bottom(), chart->chart()->plotArea().top());
}

TEST_F(ProtocolChartView, ThreeDaysOfPlayMakeThreeSteps)
{
    // Index 3 is HSK4, entries 27 to 29 oldest to newest; index 1 gets one day of play.
    Played(3, 27, 12, 9);
    Played(3, 28, 30, 4);
    Played(3, 29, 41, 0);
    Played(1, 29, 5, 2);
    ProtocolChart* chart = Open()->chart();
    EXPECT_EQ(chart->DataPoints(3),
              (QVector<QPointF>{{Midnight(9), 12}, {Midnight(4), 30}, {Midnight(0), 41}}));
    // Each count holds until the next day of play: two corners between three points.
    const QList<QPointF> line = chart->LevelSeries[3]->points();
    // Steps: each count runs flat to the next day's x and then rises, so n points give 2n - 1
    // vertices, 5 for 3.
    EXPECT_EQ(line, (QList<QPointF>{{Midnight(9), 12}, {Midnight(4), 12}, {Midnight(4), 30},
                                    {Midnight(0), 30}, {Midnight(0), 41}}));
    EXPECT_EQ(chart->DataPoints(1), (QVector<QPointF>{{Midnight(2), 5}}));
    EXPECT_EQ(chart->LevelSeries[0]->count(), 0);
    // The left axis leaves room above the highest count, 41, and the right axis mirrors it.
    EXPECT_GT(chart->LeftAxis->max(), 41);
    EXPECT_EQ(chart->LeftAxis->max(), chart->RightAxis->max());
}

TEST_F(ProtocolChartView, EntriesOlderThanThirtyDaysLieBeforeTheAxis)
{
    // 31 days ago lies before the axis minimum of 30 days back, yet it stays in DataPoints.
    Played(0, 28, 20, 31);
    Played(0, 29, 25, 29);
    ProtocolChart* chart = Open()->chart();
    const QVector<QPointF> points = chart->DataPoints(0);
    ASSERT_EQ(points.size(), 2);
    EXPECT_LT(points[0].x(), chart->BottomAxis->min());
    EXPECT_GE(points[1].x(), chart->BottomAxis->min());
    EXPECT_DOUBLE_EQ(chart->BottomAxis->max(), ProtocolChart::DayValue(FixedNow()));
    EXPECT_DOUBLE_EQ(chart->BottomAxis->min(), ProtocolChart::DayValue(FixedNow().addDays(-30)));
}

TEST_F(ProtocolChartView, DayLabelsAlongTheBottomTurnedUpright)
{
    ProtocolChart* chart = Open()->chart();
    const QStringList labels = chart->BottomAxis->categoriesLabels();
    ASSERT_EQ(labels.size(), 30);  // every midnight of the last 30 days
    // Day and month in words, as readable as a date gets in little room.
    EXPECT_EQ(labels.first(), "15 Feb");
    EXPECT_EQ(labels.last(), "15 Mar");
    // The last category ends at today's midnight.
    EXPECT_DOUBLE_EQ(chart->BottomAxis->endValue(labels.last()), Midnight(0));
    EXPECT_EQ(chart->BottomAxis->labelsAngle(), -90);
    EXPECT_EQ(chart->LeftAxis->labelFormat(), "%d");
    EXPECT_EQ(chart->RightAxis->labelFormat(), "%d");
}

TEST_F(ProtocolChartView, LegendStaysLeftOfThePlot)
{
    Played(0, 29, 100, 0);
    ProtocolChart* chart = Open()->chart();
    // Lets the chart's layout run before the legend's geometry is read.
    QApplication::processEvents();
    const QRectF legend = chart->chart()->legend()->geometry();
    EXPECT_GT(legend.width(), 0);
    EXPECT_LT(legend.right(), chart->chart()->plotArea().left());
    // Offset from the title font height: with a 500-pixel chart the title is 23, so the corner is
    // 23 - 3 - 3 = 17.
    const int corner = chart->TitleFontHeight - 3 - 1500 / chart->height();
    EXPECT_EQ(legend.topLeft(), QPointF(corner, corner));
}
