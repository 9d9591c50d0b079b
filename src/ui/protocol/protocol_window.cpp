/*
 * The protocol window is a top-level window laid exactly over the main window. It holds a chart
 * view and a grid view in one view area, and a shared set of picture buttons is moved between
 * them. The constructor makes the controls once, then Build lays everything out for the current
 * places and always ends in the chart view. Rebuild reruns Build for new places and returns to the
 * grid view if that was showing. Grid signals, key presses and Enter events lead to handlers that
 * close the window or emit the home and about requests.
 */
#include "ui/common/tahoma.h"
#include "ui/protocol/protocol_window.h"

#include "ui/common/picture_button.h"
#include "ui/protocol/protocol_chart.h"
#include "ui/protocol/protocol_grid.h"
#include "platform/system.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

namespace quorvel {

// A function-local static, made on the first call and kept for the rest of the program, so every
// window made later works on the same grid state.
ProtocolGridState& SharedGridState()
{
    static ProtocolGridState state;
    return state;
}

namespace {
// The button gets `parent` as its Qt parent, which deletes it; with no hint the tooltip stays
// empty.
PictureButton* NewButton(QWidget* parent, const QPixmap& picture, const QString& hint = {})
{
    auto* button = new PictureButton(parent);
    button->SetPicture(picture);
    button->setToolTip(hint);
    return button;
}
}  // namespace

ProtocolWindow::ProtocolWindow(const LearningRecord& record, const CharacterLists& lists, ProtocolSetup setup)
    : ProtocolView(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint),
      record_(record),
      lists_(lists),
      setup_(std::move(setup))
{
    // Closing this window brings the main window back; it never ends the game.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(kCaption);
    setFont(TahomaOfHeight(11));
    // CreateControls must come first: Build places, sizes and fills the widgets it makes.
    CreateControls();
    Build();
}

ProtocolWindow::~ProtocolWindow() = default;

ProtocolView* MakeProtocolWindow(const LearningRecord& record, const CharacterLists& lists, const ProtocolSetup& setup)
{
    return new ProtocolWindow(record, lists, setup);
}

void ProtocolWindow::CreateControls()
{
    // Both views and all buttons are children of this one widget, so a single setGeometry on it
    // places them together.
    viewArea_ = new QWidget(this);

    gridView_ = new QWidget(viewArea_);
    gridView_->setAutoFillBackground(true);
    QPalette palette = gridView_->palette();
    palette.setColor(QPalette::Window, QColor(kGridHeaderColour.r, kGridHeaderColour.g, kGridHeaderColour.b));
    gridView_->setPalette(palette);
    // Through this filter, eventFilter sees the pointer entering the grid view.
    gridView_->installEventFilter(this);
    grid_ = new ProtocolGrid(gridView_);
    grid_->setColumnCount(kGridColumns);
    // The due days go into the shared state before the delegate is made from it.
    SharedGridState().dueDays = setup_.dueDays;
    delegate_ = new GridDelegate(SharedGridState(), grid_);
    grid_->setItemDelegate(delegate_);
    // The fixed row and the grid body paint through the same delegate object.
    grid_->FixedRowView()->setItemDelegate(delegate_);
    connect(grid_, &ProtocolGrid::cellSelected, this, &ProtocolWindow::MarkCell);
    connect(grid_, &ProtocolGrid::mousePressed, this, &ProtocolWindow::CellPressed);
    connect(grid_, &ProtocolGrid::pointerMoved, this, &ProtocolWindow::PointerOverGrid);
    connect(grid_, &ProtocolGrid::keyPressed, this, &ProtocolWindow::KeyPressed);

    // Pinyin and meanings of the clicked characters, below the grid.
    characterPanel_ = new QLabel(viewArea_);
    characterPanel_->setAttribute(Qt::WA_TranslucentBackground);
    characterPanel_->setTextFormat(Qt::PlainText);
    QPalette black = characterPanel_->palette();
    black.setColor(QPalette::WindowText, QColor(0, 0, 0));
    characterPanel_->setPalette(black);
    characterPanel_->hide();

    const ProtocolPictures& pictures = setup_.pictures;
    logo_ = NewButton(viewArea_, pictures.logo,
                      QStringLiteral("Help: how to play, shortcuts and sources (opens in your browser)"));
    goHome_ = NewButton(viewArea_, pictures.goHome, kGoHomeHint);
    recordButton_ = NewButton(viewArea_, pictures.record, kRecordHint);
    gridViewButton_ = NewButton(viewArea_, pictures.gridView);
    // What a screen reader says at each Tab stop.
    logo_->setAccessibleName(QStringLiteral("Help"));
    goHome_->setAccessibleName(QStringLiteral("Go Home"));
    recordButton_->setAccessibleName(QStringLiteral("Chart"));
    gridViewButton_->setAccessibleName(QStringLiteral("Collected characters"));
    gridViewButton_->setToolTip(QStringLiteral("The characters you collected"));
    grid_->setAccessibleName(QStringLiteral("Collected characters"));
    connect(logo_, &PictureButton::clicked, this, &ProtocolWindow::logoClicked);
    // Go Home only closes; closeEvent turns a close of the visible window into homeRequested.
    connect(goHome_, &PictureButton::clicked, this, &QWidget::close);
    connect(recordButton_, &PictureButton::clicked, this, &ProtocolWindow::ShowChartView);
    connect(gridViewButton_, &PictureButton::clicked, this, &ProtocolWindow::ShowGridView);
}

// Everything anew for the main window's current place and layout; ends in the chart view.
void ProtocolWindow::Build()
{
    // The window takes the main window's size first, since the view area below is sized from
    // width() and height().
    PlaceOverMainWindow();
    // Both views reach one pixel beyond every edge, as the board panel does.
    viewArea_->setGeometry(-1, -1, width() + 2, height() + 2);
    // The grid view fills the whole enlarged view area.
    gridView_->setGeometry(viewArea_->rect());
    SizeGrid();
    BuildChart();
    // chart_ is a QPointer, so it reads null when no chart exists or the chart has been deleted.
    if (chart_)
        chart_->setAccessibleName(QStringLiteral("Characters collected per day"));
    PlaceRoundsLabel();
    FillChart();
    WriteGrid();
    // Every build ends in the chart view; Rebuild switches back to the grid view afterwards when
    // needed.
    ShowChartView();
}

void ProtocolWindow::PlaceOverMainWindow()
{
    const QRect& main = setup_.places.mainWindow;
    // A fixed size keeps the player from resizing the window away from the main window's size.
    setFixedSize(main.size());
    setGeometry(main);
}

void ProtocolWindow::Rebuild(const ProtocolPlaces& places)
{
    // Read before Build, which always ends in the chart view and would lose this.
    const bool gridShowing = !ChartViewShowing();
    setup_.places = places;
    Build();
    if (gridShowing)
        ShowGridView();
    // Centred on the screen with integer halves: a 1920×1080 screen and an 800×600 window give
    // (560, 240).
    const QSize screen = platform::Sys().ScreenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

// With no chart this is false, so the grid view counts as showing.
bool ProtocolWindow::ChartViewShowing() const { return chart_ && !chart_->isHidden(); }

void ProtocolWindow::ShowChartView()
{
    const ProtocolPlaces& places = setup_.places;
    gridView_->hide();
    characterPanel_->hide();
    // The record button belongs only to the grid view's strip.
    recordButton_->hide();
    if (chart_)
        chart_->show();
    logo_->setGeometry(places.logo);
    goHome_->setGeometry(places.withdraw);
    gridViewButton_->setGeometry(GridViewButtonPlace());
    // Raising puts each button above its siblings, so a view shown under them cannot cover them.
    for (PictureButton* button : {logo_, goHome_, gridViewButton_}) {
        button->show();
        button->raise();
    }
}

QRect ProtocolWindow::GridViewButtonPlace() const
{
    // The side is the settings place's width; the inset is 5 pixels plus one layer step. An
    // 800×600 window with a 40-pixel side and a step of 3 gives inset 8 and the square (752, 552,
    // 40, 40).
    const int side = setup_.places.settings.width();
    const int inset = 5 + setup_.places.layerStepY;
    return QRect(width() - side - inset, height() - side - inset, side, side);
}

void ProtocolWindow::ShowGridView()
{
    const ProtocolPlaces& places = setup_.places;
    if (chart_)
        chart_->hide();
    gridViewButton_->hide();
    gridView_->show();
    // The strip below the grid: the logo where it is, the record button where it stands on the
    // board, and Go Home come down level with it.
    logo_->setGeometry(places.logo);
    recordButton_->setGeometry(places.record);
    // Go Home keeps its own x and size but takes the settings place's y.
    goHome_->setGeometry(places.withdraw.x(), places.settings.y(), places.withdraw.width(), places.withdraw.height());
    for (PictureButton* button : {logo_, recordButton_, goHome_}) {
        button->show();
        button->raise();
    }
    // Emptied on every switch, so no text from an earlier click shows with the fresh grid.
    characterPanel_->clear();
    characterPanel_->hide();
}

void ProtocolWindow::closeEvent(QCloseEvent* event)
{
    // The close is accepted but the window is only hidden; its owner deletes it.
    event->accept();
    // Closing a window the player no longer sees (the game ending, say) sends nobody home.
    const bool wasShown = isVisible();
    hide();
    if (wasShown)
        emit homeRequested();
}

void ProtocolWindow::KeyPressed(int key)
{
    // F3 opened the record; it and Escape go back to the game, as Go Home does.
    if (key == Qt::Key_Escape || key == Qt::Key_F3) {
        close();
        return;
    }
    // F1 asks for the about text; any other key that reaches here asks for it to be hidden.
    if (key == Qt::Key_F1)
        emit aboutRequested();
    else
        emit aboutHideRequested();
}

void ProtocolWindow::keyPressEvent(QKeyEvent* event)
{
    KeyPressed(event->key());
    // The base handler still gets the key after the window has acted on it.
    QWidget::keyPressEvent(event);
}

bool ProtocolWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only Enter on the grid view or on an existing chart counts; every event is still passed on
    // below, none is consumed here.
    if (event->type() == QEvent::Enter && (watched == gridView_ || (chart_ && watched == chart_)))
        emit aboutHideRequested();
    return QWidget::eventFilter(watched, event);
}

}  // namespace quorvel
