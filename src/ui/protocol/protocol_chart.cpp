/*
 * Draws the protocol chart: a bottom category axis with one label per day, two count axes, and one
 * line series per level that is laid out as a stair path. SetLevelPoints fills a series and
 * creates one figure item for each real data point. PlaceValueLabels positions those figures, and
 * it runs again on every plotAreaChanged, so they follow resizes and margin changes. Stair corners
 * carry a point configuration, and DataPoints uses that to tell them apart from real points.
 * LevelSeries must be filled before SetLevelPoints, DataPoints or PlaceValueLabels run, and
 * LegendTitle must be set before PlaceLegend.
 */
#include "ui/protocol/protocol_chart.h"

#include "core/record/ole_date.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

namespace quorvel {

namespace {
// Pixels between the legend's right edge and the plot's left margin.
constexpr int kLegendGap = 12;
}  // namespace

ProtocolChart::ProtocolChart(QWidget* parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    QChart* c = chart();
    c->legend()->setAlignment(Qt::AlignLeft);
    // The three axes are handed to the chart with addAxis, which takes ownership; the series
    // attach to them later.
    BottomAxis = new QCategoryAxis;
    LeftAxis = new QValueAxis;
    RightAxis = new QValueAxis;
    c->addAxis(BottomAxis, Qt::AlignBottom);
    c->addAxis(LeftAxis, Qt::AlignLeft);
    c->addAxis(RightAxis, Qt::AlignRight);
    // SetTitle and PlaceLegend change margins, which moves the plot area and so places the figures
    // again.
    connect(c, &QChart::plotAreaChanged, this, &ProtocolChart::PlaceValueLabels);
}

double ProtocolChart::DayValue(const QDateTime& day)
{
    // The instant is used as given; callers pass a day's startOfDay() to get midnight. A double
    // holds millisecond counts of this size exactly.
    return static_cast<double>(day.toMSecsSinceEpoch());
}

void ProtocolChart::SetDateRange(const QDateTime& first, const QDateTime& last)
{
    // categoriesLabels() returns a copy, so removing labels inside the loop is sound; without this
    // a second call would stack labels.
    for (const QString& label : BottomAxis->categoriesLabels())
        BottomAxis->remove(label);
    // Never more than the 30 days the chart shows, whatever the two ends say: a label per day.
    const QDateTime start = first.isValid() && first <= last && first.daysTo(last) <= kChartDays
                                ? first
                                : last.addDays(-kChartDays);
    // Example: start 1 June 10:00 and last 3 June 15:00 give labels at the midnights of 2 and 3
    // June.
    BottomAxis->setStartValue(DayValue(start));
    BottomAxis->setRange(DayValue(start), DayValue(last));
    // The counter ends the loop after kChartDays + 1 labels at most, whatever the dates.
    int labels = 0;
    for (QDate day = start.date().addDays(1); day <= last.date() && labels <= kChartDays;
         day = day.addDays(1), ++labels)
        BottomAxis->append(DayLabel(day), DayValue(day.startOfDay()));
}

int ProtocolChart::SetLevelPoints(int level, const QVector<ChartPoint>& points)
{
    // The series must already be set for this level.
    QLineSeries* series = LevelSeries[level];
    series->clear();
    QVector<ChartPoint> dated;
    // Points whose OLE date converts to no date are dropped before the stairs are built.
    for (const ChartPoint& point : points)
        if (FromOleDate(point.day))
            dated.append(point);
    const QVector<StairVertex> path = StairPath(dated);
    QList<QPointF> line;
    QHash<int, QHash<QXYSeries::PointConfiguration, QVariant>> corners;
    for (qsizetype k = 0; k < path.size(); ++k) {
        line.append(QPointF(DayValue(FromOleDate(path[k].x)->date().startOfDay()), path[k].y));
        // A configuration that hides both marker and label marks a vertex as a stair corner;
        // DataPoints treats any configured index this way.
        if (!path[k].atPoint)
            corners[static_cast<int>(k)] = {{QXYSeries::PointConfiguration::Visibility, false},
                                            {QXYSeries::PointConfiguration::LabelVisibility, false}};
    }
    // replace() swaps all points at once, so indices match the corners map that follows.
    series->replace(line);
    series->setPointsConfiguration(corners);

    // The old figures are deleted and the list emptied before new ones are made, so repeated calls
    // leave no strays.
    qDeleteAll(ValueLabels[level]);
    ValueLabels[level].clear();
    for (const QPointF& point : DataPoints(level)) {
        // Parented to the chart, so it lies in the chart's coordinates and is deleted with it.
        auto* label = new QGraphicsSimpleTextItem(QString::number(static_cast<int>(point.y())), chart());
        label->setFont(valueFont_);
        label->setBrush(series->pen().color());
        label->setZValue(chart()->zValue() + 10);
        ValueLabels[level].append(label);
    }
    // Placed at once, since the plot area may not change and so no signal would come.
    PlaceValueLabels();
    // The count is of dated input points, not of path vertices.
    return static_cast<int>(dated.size());
}

QVector<QPointF> ProtocolChart::DataPoints(int level) const
{
    const QLineSeries* series = LevelSeries[level];
    const auto corners = series->pointsConfiguration();
    QVector<QPointF> points;
    for (int k = 0; k < series->count(); ++k)
        if (!corners.contains(k))
            points.append(series->at(k));
    return points;
}

void ProtocolChart::SetCountScale(int highestCount)
{
    const CountScale scale = CountScaleFor(highestCount);
    for (QValueAxis* axis : {LeftAxis, RightAxis}) {
        // Both axes get the same scale, so the right-hand figures mirror the left.
        axis->setRange(0, scale.maximum);
        axis->setTickType(QValueAxis::TicksDynamic);
        // Ticks fall on multiples of the step from 0.
        axis->setTickAnchor(0);
        axis->setTickInterval(scale.step);
    }
}

void ProtocolChart::SetTitle(const QString& text, const QFont& font, bool subtitleLine)
{
    // Created once and reused on later calls.
    if (Title == nullptr)
        Title = new QGraphicsSimpleTextItem(chart());
    Title->setText(text);
    Title->setFont(font);
    const int textWidth = QFontMetrics(font).horizontalAdvance(text);
    // Centred on the view's width at this moment only; a later resize does not move it by itself.
    Title->setPos((width() - textWidth) / 2, 2);
    QMargins margins = chart()->margins();
    // Example: TitleFontHeight 20 gives a top margin of 40, or 60 with the subtitle line.
    margins.setTop(TitleFontHeight * (subtitleLine ? 3 : 2));
    chart()->setMargins(margins);
}

void ProtocolChart::SetValueFont(const QFont& font) { valueFont_ = font; }

void ProtocolChart::PlaceValueLabels()
{
    const QRectF plot = chart()->plotArea();
    for (int level = 0; level < kLevelCount; ++level) {
        const QVector<QPointF> points = DataPoints(level);
        const QList<QGraphicsSimpleTextItem*>& labels = ValueLabels[level];
        // Stops at the shorter of the two lists.
        for (qsizetype k = 0; k < labels.size() && k < points.size(); ++k) {
            const QPointF at = chart()->mapToPosition(points[k], LevelSeries[level]);
            const QRectF box = labels[k]->boundingRect();
            // The figure's bottom a few pixels above the dot's top.
            labels[k]->setPos(at.x() - box.width() / 2, at.y() - kMarkerSize / 2.0 - 3 - box.height());
            // The one-pixel slack keeps figures on dots that lie exactly on the plot's edge.
            labels[k]->setVisible(plot.adjusted(-1, -1, 1, 1).contains(at));
        }
    }
}

void ProtocolChart::PlaceLegend(int top, int left)
{
    QLegend* legend = chart()->legend();
    const QFontMetrics text(legend->font());
    const QFontMetrics title(LegendTitle->font());
    int widest = title.horizontalAdvance(LegendTitle->text());
    for (QLineSeries* series : LevelSeries)
        widest = std::max(widest, text.horizontalAdvance(series->name()) + text.height() * 2);
    const int titleHeight = title.height() + 4;
    const int width = widest + 24;
    const int height = titleHeight + kLevelCount * (text.height() + 8) + 12;
    // The top contents margin equals the title's height, so the entries start below the title.
    legend->layout()->setContentsMargins(6, titleHeight, 6, 6);
    legend->setGeometry(QRectF(left, top, width, height));
    // LegendTitle is a child of the legend, so this position is relative to the legend.
    LegendTitle->setPos((width - title.horizontalAdvance(LegendTitle->text())) / 2, 2);
    legend->update();
    // The plot begins right of the legend.
    QMargins margins = chart()->margins();
    // Example: left 10 and width 120 put the plot's left margin at 142.
    margins.setLeft(left + width + kLegendGap);
    chart()->setMargins(margins);
}

}  // namespace quorvel
