// The chart view of the protocol window: built anew at every opening from the daily counts, with
// the rounds label once a board has been cleared.
#include "ui/protocol/protocol_chart.h"
#include "ui/protocol/protocol_window.h"
#include "core/protocol/chart_points.h"
#include "core/record/learning_record.h"
#include "core/record/ole_date.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>

namespace quorvel {

namespace {
const QColor kLime(0, 255, 0);

QFont WithPixelHeight(QFont font, int height)
{
    font.setPixelSize(std::max(1, height));
    return font;
}
}  // namespace

void ProtocolWindow::BuildChart()
{
    delete chart_;  // takes the rounds label with it
    auto* view = new ProtocolChart(viewArea_);
    view->setGeometry(viewArea_->rect());
    view->installEventFilter(this);
    view->lower();  // under the buttons
    chart_ = view;
    roundsLabel_ = new QLabel(view);
    roundsLabel_->hide();

    QChart* chart = view->chart();
    QLinearGradient background(0, 0, 0, 1);
    background.setCoordinateMode(QGradient::ObjectMode);
    background.setColorAt(0, QColor(255, 255, 255));
    background.setColorAt(1, QColor(216, 216, 216));
    chart->setBackgroundBrush(background);
    chart->setBackgroundRoundness(0);

    // The title, with a line below it for the games and boards cleared when there are some.
    QFont titleFont(QStringLiteral("Tahoma"));
    titleFont.setBold(true);
    view->TitleFontHeight = std::max(1, view->height() / 21);
    titleFont.setPixelSize(view->TitleFontHeight);
    view->SetTitle(ChartTitle(), titleFont, RoundsLabelDue(record_.state().Fulfilments));

    // The last 30 days, a line and a label at every day, read from the bottom up.
    QCategoryAxis* bottom = view->BottomAxis;
    bottom->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    bottom->setLabelsAngle(-90);
    bottom->setGridLineVisible(true);
    bottom->setMinorTickCount(0);
    const QDateTime now = record_.clock() ? record_.clock()() : SystemLocalNow();
    const ChartRange range = ChartRangeAt(ToOleDate(now));
    view->SetDateRange(FromOleDate(range.first).value_or(now.addDays(-kChartDays)), now);

    // A plain plot area over the gradient.
    chart->setPlotAreaBackgroundVisible(true);
    chart->setPlotAreaBackgroundBrush(QColor(255, 255, 255, 160));
    chart->setPlotAreaBackgroundPen(QPen(QColor(128, 128, 128), 1));
    // Whole numbers of characters on both sides.
    for (QValueAxis* axis : {view->LeftAxis, view->RightAxis})
        axis->setLabelFormat(QStringLiteral("%d"));
    view->SetCountScale(0);

    // One stair line per level in the level's colour, its count at every point in bold figures
    // large enough to read at a glance, drawn by the view above the dots.
    QFont markFont(QStringLiteral("Tahoma"));
    markFont.setBold(true);
    markFont.setPixelSize(std::max(12, view->TitleFontHeight * 2 / 5));
    view->SetValueFont(markFont);
    for (int i = 0; i < kLevelCount; ++i) {
        auto* series = new QLineSeries;
        series->setName(SeriesTitle(i, lists_.LevelChars));
        series->setPen(QPen(GridDelegate::LevelColour(i), 2));
        series->setPointsVisible(true);
        series->setMarkerSize(ProtocolChart::kMarkerSize);
        chart->addSeries(series);
        series->attachAxis(bottom);
        series->attachAxis(view->LeftAxis);
        series->attachAxis(view->RightAxis);
        view->LevelSeries[i] = series;
    }

    // The title says what the counts are: no sideways axis title.
    view->LeftAxis->setMinorTickCount(4);

    // The legend: lime, its gradient from white, titled with what its entries are, near the top
    // left corner.
    QLegend* legend = chart->legend();
    legend->detachFromChart();
    QLinearGradient lime(0, 0, 0, 1);
    lime.setCoordinateMode(QGradient::ObjectMode);
    lime.setColorAt(0, QColor(255, 255, 255));
    lime.setColorAt(1, kLime);
    legend->setBackgroundVisible(true);
    legend->setBrush(lime);
    legend->setPen(QPen(kLime.darker(140)));
    view->LegendTitle = new QGraphicsSimpleTextItem(LegendTitle(), legend);
    view->LegendTitle->setFont(WithPixelHeight(titleFont, view->TitleFontHeight * 6 / 10));
    const int corner = view->TitleFontHeight - 3 - 1500 / std::max(1, view->height());
    view->PlaceLegend(std::max(0, corner), std::max(0, corner));
    // The plot and its right-hand counts end left of the grid-view button, so that the button
    // covers no date label, today's at the right end included.
    const QRect button = GridViewButtonPlace().translated(viewArea_->mapFrom(this, QPoint(0, 0)));
    QMargins margins = chart->margins();
    margins.setRight(std::max(margins.right(), view->width() - button.left() + 4));
    chart->setMargins(margins);
}

// Centred below the title: how many games were started and how many boards cleared.
void ProtocolWindow::PlaceRoundsLabel()
{
    const RecordState& state = record_.state();
    if (!chart_ || !RoundsLabelDue(state.Fulfilments)) {
        roundsLabel_->hide();
        return;
    }
    QPalette red = roundsLabel_->palette();
    red.setColor(QPalette::WindowText, QColor(200, 0, 0));
    roundsLabel_->setPalette(red);
    QFont font = roundsLabel_->font();
    font.setPixelSize(std::max(1, setup_.places.logo.width() / 4));
    roundsLabel_->setFont(font);
    roundsLabel_->setAttribute(Qt::WA_TranslucentBackground);
    roundsLabel_->setText(RoundsCaption(state.Rounds, state.Fulfilments));
    roundsLabel_->adjustSize();
    roundsLabel_->move((chart_->width() - roundsLabel_->width()) / 2, chart_->TitleFontHeight * 3 / 2 + 2);
    roundsLabel_->show();
    roundsLabel_->raise();
}

void ProtocolWindow::FillChart()
{
    if (!chart_)
        return;
    const LevelChartPoints points = ChartPointsOf(record_.state().DayStats, ToOleDate(record_.clock()()));
    // The count axes reach the highest count drawn in the range, the line that enters the range
    // from an earlier day of play included.
    const double first = chart_->BottomAxis->min();
    int highest = 0;
    for (int i = 0; i < kLevelCount; ++i) {
        chart_->SetLevelPoints(i, points[i]);
        double entering = 0;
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
