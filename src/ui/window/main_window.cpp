// The main window's controls, actions and the window events it answers itself.
#include "ui/window/main_window.h"

#include "media/game_voice.h"
#include "ui/board/board_widget.h"
#include "ui/board/end_panel.h"
#include "ui/common/picture_button.h"
#include "ui/common/tahoma.h"
#include "ui/window/best_time_strip.h"
#include "ui/window/character_panel.h"
#include "ui/window/demo_input_guard.h"
#include "ui/window/play_controls.h"
#include "ui/window/settings_panel.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace quorvel {

namespace {
PictureButton* NewButton(QWidget* parent, const QString& tip)
{
    auto* button = new PictureButton(parent);
    button->resize(48, 48);
    button->setToolTip(tip);
    // The toolbar pictures are buttons: the pointing hand says so.
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QString HelpTip() { return QStringLiteral("Help: how to play, shortcuts and sources (opens in your browser)"); }

OutlinedLabel* NewLabel(QWidget* parent, const QString& tip)
{
    auto* label = new OutlinedLabel(parent);
    // Labels lie over the board's edges; a click through them still reaches the board.
    label->setAttribute(Qt::WA_TransparentForMouseEvents, tip.isEmpty());
    label->setToolTip(tip);
    return label;
}
}  // namespace

MainWindow::MainWindow(StartOptions options) : options_(std::move(options))
{
    setWindowTitle(QStringLiteral("      Mahjong"));
    resize(964, 751);
    setFont(TahomaOfHeight(11));
    clockTimer_.setInterval(GameModel::kClockTickMs);
    blinkTimer_.setInterval(GameModel::kBlinkTickMs);
    demoTimer_.setInterval(GameModel::kDemoStepMs);
    CreateControls();
    CreateActions();
}

MainWindow::~MainWindow()
{
    DisarmLastSave();
    // The protocol window and the About box are windows of their own; they go with this one.
    delete protocolWindow_;
    delete aboutBox_;
    // What reads the game goes before the game does: closing the window moves the focus off the
    // board, and the board would read a game that is gone.
    delete demoGuard_;
    demoGuard_ = nullptr;
    delete playControls_;
    playControls_ = nullptr;
    delete board_;
    board_ = nullptr;
    pinyinTips_ = nullptr;  // the board's child
}

void MainWindow::CreateControls()
{
    boardArea_ = new QWidget(this);
    boardArea_->setAutoFillBackground(true);
    QPalette green = boardArea_->palette();
    green.setColor(QPalette::Window, QColor(0, 128, 0));
    boardArea_->setPalette(green);
    boardArea_->installEventFilter(this);

    // Stacking order, bottom first: the board, the labels, the toolbar and the settings panel.
    board_ = nullptr;  // made at start-up, once the pictures are there
    clockLabel_ = NewLabel(boardArea_, {});
    levelLabel_ = NewLabel(boardArea_, QStringLiteral("The HSK level: characters collected of its total"));
    levelLabel_->setText(QStringLiteral("HSK 1"));
    roundsLabel_ = NewLabel(boardArea_, QStringLiteral("Games started and tiles left on the board"));
    characterPanel_ = new CharacterPanel(boardArea_);
    bestTimeStrip_ = new BestTimeStrip(boardArea_);
    endPanel_ = new EndPanel(boardArea_);

    logo_ = NewButton(boardArea_, HelpTip());
    logo_->resize(64, 64);
    settingsButton_ = NewButton(boardArea_, QStringLiteral("Settings + New game"));
    withdrawButton_ = NewButton(boardArea_, QStringLiteral(" Undo "));
    redoButton_ = NewButton(boardArea_, QStringLiteral(" Redo "));
    recordButton_ = NewButton(boardArea_, QStringLiteral(" Record "));
    settingsPanel_ = new SettingsPanel(boardArea_);

    boardMenu_ = new QMenu(this);
}

void MainWindow::CreateActions()
{
    auto action = [this](const QString& text, const QList<QKeySequence>& keys) {
        auto* made = new QAction(text, this);
        made->setShortcuts(keys);
        made->setShortcutContext(Qt::WindowShortcut);
        addAction(made);
        return made;
    };
    newGameAction_ = action(QStringLiteral("New Game"), {QKeySequence::New});
    withdrawAction_ = action(QStringLiteral("Undo"), {QKeySequence::Undo});
    redoAction_ = action(QStringLiteral("Redo"),
                         {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    demoAction_ = action(QStringLiteral("Demo"), {QKeySequence(Qt::Key_F5)});
    aboutAction_ = action(QStringLiteral("About"), {QKeySequence(Qt::Key_F1)});
    askBeforeDiscardAction_ = action(QStringLiteral("Ask before throwing a game away"), {});
    askBeforeDiscardAction_->setCheckable(true);
    askBeforeDiscardAction_->setChecked(true);
    fullScreenAction_ = action(QStringLiteral("Full screen"), {QKeySequence(Qt::Key_F11)});
    connect(fullScreenAction_, &QAction::triggered, this, [this] {
        if (isFullScreen())
            showNormal();
        else
            showFullScreen();
    });
}

void MainWindow::OpenSettingsPanel()
{
    settingsButton_->hide();
    settingsPanel_->show();
    settingsPanel_->raise();
}

void MainWindow::CloseSettingsPanel()
{
    if (!settingsPanel_->isVisible())
        return;
    settingsPanel_->hide();
    settingsButton_->show();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    closedByPlayer_ = true;
    Shutdown();
    event->accept();
    if (endsApplication_)
        QCoreApplication::quit();
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    const bool panelWasOpen = settingsPanel_->isVisible();
    CloseSettingsPanel();
    // A key the board or a button left over: while paused it ends the pause; Escape drops the
    // selection wherever the keyboard's focus is, unless it only closed the settings panel.
    if (started_ && game_->paused()) {
        game_->Resume();
        event->accept();
        return;
    }
    if (started_ && event->key() == Qt::Key_Escape) {
        if (!panelWasOpen)
            game_->DropSelection();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Maximise and restore come from the window manager as state changes, with the size it gave the
// window: the board is laid out for that client area as for any other size (resizeEvent) and the
// current game redrawn. A size of our own here would take the maximised state away again and
// push the window's frame past the screen.
void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !started_)
        return;
    if (windowState() & Qt::WindowMinimized)
        PauseWhileAway();
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool wasMaximised = change->oldState() & Qt::WindowMaximized;
    const bool maximised = windowState() & Qt::WindowMaximized;
    if (maximised != wasMaximised)
        HideAboutBox();
    CloseSettingsPanel();
}

void MainWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (started_ && !shutDown_)
        PauseWhileAway();
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    CloseSettingsPanel();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the board closes the settings panel and the About box. A press that closes the
    // About box does only that: it does not go on to the tile under the pointer.
    if (watched == board_ && event->type() == QEvent::MouseButtonPress) {
        const bool aboutShown = aboutBox_ && aboutBox_->isVisible();
        LeaveOverlays();
        if (aboutShown)
            return true;
    }
    if (watched == boardArea_ || watched == board_) {
        switch (event->type()) {
        case QEvent::MouseMove:
            // The About box goes once the pointer turns away from it, not while it heads for it.
            if (aboutBox_)
                aboutBox_->PointerMovedAround(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            break;
        case QEvent::ContextMenu:
            if (watched == boardArea_) {
                boardMenu_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quorvel
