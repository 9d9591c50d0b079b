/*
 * Builds the protocol window's chart view: one line per level of collected characters over a range
 * of days ending now, read against two matching count axes. ProtocolChart owns a date category
 * axis, two value axes, a title item and a legend placed by hand. TForm2::Chart1Init builds a
 * fresh view on each run. PlaceRoundsLabel then lays the rounds label over it, and FillChart feeds
 * each level's points and sizes the count axes to them. Bottom-axis dates and series x values
 * share one unit, milliseconds since the epoch.
 */
#include "achieve/protocol_chart.h"

#include "achieve/grid_delegate.h"
#include "achieve/protocol_navigation.h"
#include "achieve/protocol_window.h"
#include "mahjong/form1.h"
#include "mahjong/image_control.h"
#include "mahjong/model/ole_date.h"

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
const QColor kLime(0, 255, 0);
constexpr int kLegendGap = 12;

// Returns a copy of the font with the given pixel height, raised to 1 when the computed height is
// zero or negative.
QFont WithPixelHeight(QFont font, int height)
{
    font.setPixelSize(std::max(1, height));
    return font;
}
}  // namespace

// The chart takes ownership of the three axes added here; Chart1Init attaches every series to all
// three later.
ProtocolChart::ProtocolChart(QWidget* parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    QChart* c = chart();
    c->legend()->setAlignment(Qt::AlignLeft);
    BottomAxis = new QCategoryAxis;
    LeftAxis = new QValueAxis;
    RightAxis = new QValueAxis;
    c->addAxis(BottomAxis, Qt::AlignBottom);
    c->addAxis(LeftAxis, Qt::AlignLeft);
    c->addAxis(RightAxis, Qt::AlignRight);
}

// The bottom axis categories and every series x value both use this unit, so a day's midnight
// lands exactly on its category line.
double ProtocolChart::DayValue(const QDateTime& day)
{
    return static_cast<double>(day.toMSecsSinceEpoch());
}

// Old category labels are removed first so a rebuilt range keeps no stale days. Each following day
// then ends a category at its own midnight, where Chart1Init's label position puts its label. For
// example, first 10 March 14:00 and last 12 March 09:00 give labels at 11 March 00:00 and 12 March
// 00:00, and none for the first day.
void ProtocolChart::SetDateRange(const QDateTime& first, const QDateTime& last)
{
    for (const QString& label : BottomAxis->categoriesLabels())
        BottomAxis->remove(label);
    BottomAxis->setStartValue(DayValue(first));
    BottomAxis->setRange(DayValue(first), DayValue(last));
    for (QDate day = first.date().addDays(1); day <= last.date(); day = day.addDays(1))
        BottomAxis->append(day.toString(QStringLiteral("dd MM yy")), DayValue(day.startOfDay()));
}

// Points whose day FromOleDate cannot convert are dropped before StairPath builds the path. Every
// path vertex becomes a point at its day's midnight. Vertices not at a data point keep the line's
// shape, but their marker and value label are hidden through a per-index point configuration,
// which DataPoints reads back. Returns how many points were kept.
int ProtocolChart::SetLevelPoints(int level, const QVector<ChartPoint>& points)
{
    QLineSeries* series = LevelSeries[level];
    series->clear();
    QVector<ChartPoint> dated;
    for (const ChartPoint& point : points)
        if (FromOleDate(point.day))
            dated.append(point);
    const QVector<StairVertex> path = StairPath(dated);
    QList<QPointF> line;
    QHash<int, QHash<QXYSeries::PointConfiguration, QVariant>> corners;
    for (qsizetype k = 0; k < path.size(); ++k) {
        line.append(QPointF(DayValue(FromOleDate(path[k].x)->date().startOfDay()), path[k].y));
        if (!path[k].atPoint)
            corners[static_cast<int>(k)] = {{QXYSeries::PointConfiguration::Visibility, false},
                                            {QXYSeries::PointConfiguration::LabelVisibility, false}};
    }
    series->replace(line);
    series->setPointsConfiguration(corners);
    return static_cast<int>(dated.size());
}

// Recovers the real data points by skipping every index that carries a point configuration, which
// SetLevelPoints gives only to the hidden vertices.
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
    // Both sides get the same range from 0 to the scale's maximum, with ticks anchored at 0 every
    // step, so their labels line up.
    for (QValueAxis* axis : {LeftAxis, RightAxis}) {
        axis->setRange(0, scale.maximum);
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(0);
        axis->setTickInterval(scale.step);
    }
}

void ProtocolChart::SetTitle(const QString& text, const QFont& font)
{
    // The title item is created once, as a child of the chart, and reused by later calls.
    if (Title == nullptr)
        Title = new QGraphicsSimpleTextItem(chart());
    Title->setText(text);
    Title->setFont(font);
    // Centred with its trailing blanks, so the visible title stands left of the middle.
    const int textWidth = QFontMetrics(font).horizontalAdvance(text);
    Title->setPos((width() - textWidth) / 2, 2);
    QMargins margins = chart()->margins();
    // A top margin of twice the title's font height keeps the plot below the title;
    // TitleFontHeight must be set before this call.
    margins.setTop(TitleFontHeight * 2);
    chart()->setMargins(margins);
}

// Sizes the detached legend to its contents: the widest of the legend title and each series name
// plus two text heights for its marker, and one row of text height plus 8 per level under the
// title. With text height 14 and title height 12, titleHeight is 16 and each level row takes 22
// pixels. LegendTitle and LevelSeries must exist beforehand.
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
    // The top contents margin leaves room for LegendTitle, which is drawn as the legend's child
    // above the markers.
    legend->layout()->setContentsMargins(6, titleHeight, 6, 6);
    legend->setGeometry(QRectF(left, top, width, height));
    LegendTitle->setPos((width - title.horizontalAdvance(LegendTitle->text())) / 2, 2);
    legend->update();
    // The plot begins right of the legend.
    QMargins margins = chart()->margins();
    margins.setLeft(left + width + kLegendGap);
    chart()->setMargins(margins);
}

void TForm2::Chart1Init()
{
    // The title's blanks follow the rounds label as it stands before this run places it.
    const bool roundsLabelShown = !Label1->isHidden();
    // The old view goes first, with the controls it carries moved back to Panel1.
    DiscardChart();
    // 1.
    auto* view = new ProtocolChart(Panel1);
    view->setGeometry(0, 0, Panel1->width(), Panel1->height());
    chart_ = view;
    QChart* chart = view->chart();
    // In object mode 0 and 1 span the chart's own box, so the gradient runs from white at the top
    // to light grey at the bottom at any size.
    QLinearGradient background(0, 0, 0, 1);
    background.setCoordinateMode(QGradient::ObjectMode);
    background.setColorAt(0, QColor(255, 255, 255));
    background.setColorAt(1, QColor(216, 216, 216));
    chart->setBackgroundBrush(background);
    chart->setBackgroundRoundness(0);
    // 2.-3.
    QFont titleFont(host_.KaitiFace());
    titleFont.setBold(true);
    // One twenty-first of the view's height, at least 1: a 630 pixel view gives a 30 pixel title.
    view->TitleFontHeight = std::max(1, view->height() / 21);
    titleFont.setPixelSize(view->TitleFontHeight);
    view->SetTitle(ChartTitle(roundsLabelShown), titleFont);
    // 4. The last 30 days, a line and a label at every day, labels upright.
    QCategoryAxis* bottom = view->BottomAxis;
    bottom->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    bottom->setLabelsAngle(-90);
    bottom->setGridLineVisible(true);
    bottom->setMinorTickCount(0);
    const QDateTime now = host_.now();
    const ChartRange range = ChartRangeAt(ToOleDate(now));
    // The range starts at the converted first day of ChartRangeAt, or kChartDays before now when
    // that day does not convert, and ends at the current moment rather than at a midnight.
    view->SetDateRange(FromOleDate(range.first).value_or(now.addDays(-kChartDays)), now);
    // 5. Walls: a plain plot area over the gradient.
    chart->setPlotAreaBackgroundVisible(true);
    chart->setPlotAreaBackgroundBrush(QColor(255, 255, 255, 160));
    chart->setPlotAreaBackgroundPen(QPen(QColor(128, 128, 128), 1));
    // 6. Whole numbers on both sides.
    for (QValueAxis* axis : {view->LeftAxis, view->RightAxis})
        axis->setLabelFormat(QStringLiteral("%d"));
    // A first scale before any data; FillChart sets the real one.
    view->SetCountScale(0);
    // 7.-8. One line per level in its colour.
    for (int i = 0; i < kLevelCount; ++i) {
        auto* series = new QLineSeries;
        // Without the main window, the names come from an empty list of level characters.
        series->setName(SeriesTitle(i, form_ ? form_->data.LevelChars : QStringList()));
        QPen pen(GridDelegate::LevelColour(i), 2);
        series->setPen(pen);
        series->setPointsVisible(true);
        series->setMarkerSize(7);
        series->setPointLabelsVisible(true);
        // Each visible point's label shows its count, the y value.
        series->setPointLabelsFormat(QStringLiteral("@yPoint"));
        series->setPointLabelsColor(GridDelegate::LevelColour(i));
        chart->addSeries(series);
        series->attachAxis(bottom);
        series->attachAxis(view->LeftAxis);
        series->attachAxis(view->RightAxis);
        // PlaceLegend and FillChart find the lines through LevelSeries.
        view->LevelSeries[i] = series;
    }
    // 9. The left axis title.
    view->LeftAxis->setMinorTickCount(4);
    view->LeftAxis->setTitleText(QStringLiteral("汉 字"));
    view->LeftAxis->setTitleFont(WithPixelHeight(titleFont, view->height() / 26));
    // 10. Legend: lime, its gradient from white, titled "水平".
    QLegend* legend = chart->legend();
    // Detached, the legend takes the geometry PlaceLegend gives it instead of a place in the
    // chart's layout.
    legend->detachFromChart();
    QLinearGradient lime(0, 0, 0, 1);
    lime.setCoordinateMode(QGradient::ObjectMode);
    lime.setColorAt(0, QColor(255, 255, 255));
    lime.setColorAt(1, kLime);
    legend->setBackgroundVisible(true);
    legend->setBrush(lime);
    legend->setPen(QPen(kLime.darker(140)));
    // The title is a child of the legend, so the position PlaceLegend gives it is relative to the
    // legend's corner.
    view->LegendTitle = new QGraphicsSimpleTextItem(QStringLiteral("水平"), legend);
    view->LegendTitle->setFont(WithPixelHeight(titleFont, view->TitleFontHeight * 6 / 10));
    // 11. Near the top left corner.
    const int corner = view->TitleFontHeight - 3 - 1500 / std::max(1, view->height());
    view->PlaceLegend(std::max(0, corner), std::max(0, corner));
    // 12. The chart view.
    view->show();
    Panel1->show();
    Panel2->hide();
}

void TForm2::PlaceRoundsLabel()
{
    // Whether Label1 is left shown here is what the next Chart1Init reads to choose the title's
    // blanks.
    if (!form_ || !chart_ || !RoundsLabelDue(form_->record_.Fulfilments)) {
        Label1->hide();
        return;
    }
    MoveControl(Label1, chart_);
    SetLabelColour(Label1, QColor(255, 0, 0));
    QFont font = Label1->font();
    font.setPixelSize(std::max(1, form_->Image1->width() / 4));
    Label1->setFont(font);
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label1->setAutoFillBackground(false);
    Label1->setText(RoundsCaption(form_->record_.Rounds, form_->record_.Fulfilments));
    Label1->adjustSize();
    // Its left edge lies one font size right of the middle, and its top just under the title,
    // which starts at y 2.
    Label1->move(font.pixelSize() + chart_->width() / 2, chart_->TitleFontHeight + 2);
    Label1->show();
    Label1->raise();
}

void TForm2::FillChart()
{
    if (!form_ || !chart_)
        return;
    const LevelChartPoints points = ChartPointsOf(form_->record_.DayStats);
    // The count axes reach the highest count drawn in the range, the line that enters the range
    // from an earlier day of play included.
    const double first = chart_->BottomAxis->min();
    int highest = 0;
    for (int i = 0; i < kLevelCount; ++i) {
        chart_->SetLevelPoints(i, points[i]);
        double entering = 0;
        // Points are read in series order, so entering ends as the count of the last earlier
        // point. With a range starting at day -30, points at day -40 with 5, day -35 with 8 and
        // day -10 with 3 give entering 8 and an in-range highest of 3, so the axes reach 8.
        for (const QPointF& point : chart_->DataPoints(i)) {
            if (point.x() >= first)
                highest = std::max(highest, static_cast<int>(point.y()));
            else
                entering = point.y();
        }
        highest = std::max(highest, static_cast<int>(entering));
    }
    chart_->SetCountScale(highest);
}

}  // namespace quorvel
