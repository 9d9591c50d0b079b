/*
 * Builds and tears down the protocol window, a top-level window that takes the main window's place
 * and size. It shows either a chart view (Panel1) or a grid view (Panel2). FormShow runs the full
 * build in a fixed order: it sets up the grid, then the chart, borrows the main window's buttons
 * onto the chart and fills both views, and it runs again on every non-spontaneous show. The ways
 * out hand the borrowed controls back through HandBackBorrowedControls, with closed_ keeping it to
 * a single hand-back, and clear the main window's Form2 pointer.
 */
#include "achieve/protocol_window.h"

#include "achieve/protocol_chart.h"
#include "achieve/protocol_grid.h"
#include "achieve/protocol_navigation.h"
#include "mahjong/form1.h"
#include "mahjong/image_control.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>

namespace quorvel {

// A single state for every protocol window, created on the first call; the grid delegate and the
// grid's handlers share it.
ProtocolGridState& SharedGridState()
{
    static ProtocolGridState state;
    return state;
}

// With no parent, this is a window of its own with a title, a close button and a system menu.
TForm2::TForm2(TForm1& form, ProtocolHost host, QPoint savedMainPosition)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint),
      form_(&form),
      host_(std::move(host)),
      savedMainPosition_(savedMainPosition)
{
    // When the host gives no colour, Label4's colour at opening is captured so the hand-back can
    // restore it.
    if (!host_.label4Colour) {
        const QColor atOpening = LabelColour(form.Label4);
        host_.label4Colour = [atOpening] { return atOpening; };
    }
    setWindowTitle(kCaption);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    CreateDesignControls();
    // The main window going away takes this window with it; the borrowed controls then go too.
    connect(&form, &QObject::destroyed, this, [this] {
        // Clearing form_ first makes the destructor skip the hand-back and the Form2 reset on a
        // main window that is being destroyed.
        form_ = nullptr;
        delete this;
    });
}

TForm2::~TForm2()
{
    // Destroyed without FormClose or Go Home: the main window keeps its controls all the same.
    if (form_ && !closed_)
        HandBackBorrowedControls(*form_, HandBackRoute::TitleBarClose, host_.LayerStepY(), host_.label4Colour());
    // Keeps the main window from pointing at a destroyed protocol window.
    if (form_ && form_->Form2 == this)
        form_->Form2 = nullptr;
}

void TForm2::CreateDesignControls()
{
    Panel2 = new QWidget(this);
    Panel2->setAutoFillBackground(true);
    Panel2->installEventFilter(this);
    StringGrid1 = new ProtocolGrid(Panel2);
    StringGrid1->setColumnCount(kGridColumns);
    // One delegate serves both the grid and its fixed header row, drawing from the shared state.
    delegate_ = new GridDelegate(SharedGridState(), StringGrid1);
    StringGrid1->setItemDelegate(delegate_);
    StringGrid1->FixedRowView()->setItemDelegate(delegate_);
    connect(StringGrid1, &ProtocolGrid::CellSelected, this, &TForm2::StringGrid1SelectCell);
    connect(StringGrid1, &ProtocolGrid::GridMouseDown, this, &TForm2::StringGrid1MouseDown);
    connect(StringGrid1, &ProtocolGrid::GridMouseMove, this, &TForm2::StringGrid1MouseMove);
    connect(StringGrid1, &ProtocolGrid::GridKeyDown, this, &TForm2::FormKeyDown);

    Panel1 = new QWidget(this);
    Panel1->installEventFilter(this);
    // Stays hidden until Chart1Init shows it; Label1 waits hidden for PlaceRoundsLabel.
    Panel1->hide();
    Label1 = new QLabel(Panel1);
    Label1->hide();
    SetLabelColour(Label1, QColor(0, 0, 0));
}

void TForm2::FormShow()
{
    if (!form_)
        return;
    TForm1& form = *form_;
    const int layerStepY = host_.LayerStepY();
    // 1. The main window's place and client size.
    setFixedSize(form.size());
    move(form.pos());
    // 2. Both views one pixel beyond every edge.
    const QRect panels(-1, -1, width() + 2, height() + 2);
    Panel1->setGeometry(panels);
    Panel2->setGeometry(panels);
    QPalette palette = Panel2->palette();
    palette.setColor(QPalette::Window, QColor(kGridHeaderColour.r, kGridHeaderColour.g, kGridHeaderColour.b));
    Panel2->setPalette(palette);
    // 3.-4.
    StringGridInit();
    Chart1Init();
    // 5. The logo and Go Home on the chart, where they lie on the board.
    MoveControl(form.Image1, chart_);
    MoveControl(form.Image5, chart_);
    form.Image5->setToolTip(kGoHomeHint);
    // 6. The grid button in the bottom right corner.
    ImageControl* button = form.Image20;
    MoveControl(button, chart_);
    const int side = button->width();
    button->resize(form.Image2->width(), side);
    // For an 800 by 600 window, a button resized to 40 by 30 and a layer step of 10: x = 800 - 40
    // - 15 = 745 and y = 600 - 30 - 15 = 555.
    button->move(width() - button->width() - 5 - layerStepY, height() - button->height() - 5 - layerStepY);
    button->show();
    button->raise();
    // 7.-9.
    PlaceRoundsLabel();
    FillChart();
    StringGridWrite();
    // 10. Showing raises the show event, which builds everything once more.
    show();
}

void TForm2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only shows the program itself requests rebuild the window; shows sent by the window system
    // do not.
    if (!event->spontaneous())
        FormShow();
}

void TForm2::DiscardChart()
{
    if (!chart_)
        return;
    // Controls lent to the chart go back to Panel1 first, because deleting the chart view deletes
    // its children with it.
    QList<QWidget*> lent{Label1};
    if (form_)
        lent << form_->Image1 << form_->Image4 << form_->Image5 << form_->Image20 << form_->Label4;
    for (QWidget* control : lent)
        if (control && control->parentWidget() == chart_)
            MoveControl(control, Panel1);
    delete chart_;
}

void TForm2::FormClose()
{
    // Several paths can reach this method; only the first call does the work.
    if (closed_)
        return;
    closed_ = true;
    if (form_) {
        TForm1& form = *form_;
        // 1.-6.
        HandBackBorrowedControls(form, HandBackRoute::TitleBarClose, host_.LayerStepY(), host_.label4Colour());
        // 7. The main window at the place it had before this window opened.
        form.move(savedMainPosition_);
        if (form.SavedWidth > 0 && form.SavedHeight > 0)
            form.resize(form.SavedWidth, form.SavedHeight);
        form.show();
        // 8.
        if (form.Form2 == this)
            form.Form2 = nullptr;
    }
    hide();
    // Deferred deletion lets the current event finish before the window goes.
    deleteLater();
}

void TForm2::DropWithoutClosing()
{
    // The caller has already handed the controls back; closed_ stops the destructor from doing it
    // again.
    closed_ = true;
    hide();
    deleteLater();
}

void TForm2::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TForm2::FormKeyDown(int key)
{
    if (key == Qt::Key_F1) {
        if (host_.showAboutBox)
            host_.showAboutBox();
    } else if (host_.hideAboutBox) {
        host_.hideAboutBox();
    }
}

void TForm2::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event->key());
    QWidget::keyPressEvent(event);
}

void TForm2::Panel1MouseEnter()
{
    if (host_.hideAboutBox)
        host_.hideAboutBox();
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == Panel1 || watched == Panel2) && event->type() == QEvent::Enter)
        Panel1MouseEnter();
    // The event still goes on to its target.
    return QWidget::eventFilter(watched, event);
}

}  // namespace quorvel
