#pragma once
// The chart view of the protocol window: one stair line per HSK level over the last 30 days.
#include "core/protocol/chart_points.h"

#include <QChartView>
#include <QDateTime>
#include <array>

class QCategoryAxis;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QValueAxis;

namespace quorvel {

class ProtocolChart : public QChartView {
    Q_OBJECT
public:
    explicit ProtocolChart(QWidget* parent);

    // The bottom axis from `first` to `last`, labelled and lined at every midnight between them.
    void SetDateRange(const QDateTime& first, const QDateTime& last);
    // The level's points as stairs; dates that name no day are left out. Returns the points drawn.
    int SetLevelPoints(int level, const QVector<ChartPoint>& points);
    // Both count axes from 0 to a round maximum above `highestCount`.
    void SetCountScale(int highestCount);
    // The title centred over the whole chart; the plot starts below it, leaving a line for the
    // subtitle when `subtitleLine` is set.
    void SetTitle(const QString& text, const QFont& font, bool subtitleLine);
    // Each level's counts in bold figures of its colour, standing clear above their dots.
    void SetValueFont(const QFont& font);
    // Moves the figures to their dots; run whenever the plot area changes.
    void PlaceValueLabels();
    // The legend at a fixed place; the plot starts right of it, so it covers no line.
    void PlaceLegend(int top, int left);

    // The x value of a day: its local midnight in milliseconds since the epoch.
    static double DayValue(const QDateTime& day);
    // The points a level's line passes through at its days of play (no stair corners).
    QVector<QPointF> DataPoints(int level) const;

    std::array<QLineSeries*, kLevelCount> LevelSeries{};
    QCategoryAxis* BottomAxis = nullptr;
    QValueAxis* LeftAxis = nullptr;
    QValueAxis* RightAxis = nullptr;
    QGraphicsSimpleTextItem* Title = nullptr;
    QGraphicsSimpleTextItem* LegendTitle = nullptr;
    // The figure above each data point, in DataPoints order.
    std::array<QList<QGraphicsSimpleTextItem*>, kLevelCount> ValueLabels;
    int TitleFontHeight = 1;

    static constexpr int kMarkerSize = 7;

private:
    QFont valueFont_;
};

}  // namespace quorvel
