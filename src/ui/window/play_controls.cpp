/*
 * Builds the hint and pause controls. Each key (H, P) is a QAction on the window, and each toolbar
 * PictureButton only triggers its action, so a key and a click take one path into GameModel. A
 * hint that lights starts a single-shot timer that calls EndHint after kHintMs. The game's
 * pausedChanged signal turns the hint action and the held commands off and on, and stops a running
 * hint timer. The badge pictures are painted in code, and Place sets the buttons by the redo and
 * withdraw buttons.
 */
#include "ui/window/play_controls.h"

#include "core/game/game_model.h"
#include "ui/common/picture_button.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace quorvel {

namespace {
// Drawn at twice the largest toolbar size, so a display scaled by two still gets every pixel.
constexpr int kDrawnSize = 96;

// A transparent square holding a filled disc with a dark ring.
QPixmap RoundBadge(int size, const QColor& fill)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is size/24 wide and the disc is inset by that much, so the stroke stays inside the
    // pixmap: at 96 the pen is 4 and the disc spans 4 to 92.
    const qreal edge = size / 24.0;
    painter.setPen(QPen(QColor(40, 40, 40), edge));
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(edge, edge, size - 2 * edge, size - 2 * edge));
    return picture;
}
}  // namespace

// A light bulb: a question mark would read as the help badge beside it.
QPixmap PlayControls::HintPicture(int size)
{
    // Every coordinate is a fraction of the size, so one drawing serves any size.
    QPixmap picture = RoundBadge(size, QColor(255, 221, 68));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const QColor ink(60, 40, 0);
    // The glass: a circle narrowing into the neck.
    QPainterPath glass;
    // At 96 the glass is a circle of radius about 18.2 centred at (48, 38.4).
    glass.addEllipse(QPointF(s * 0.5, s * 0.40), s * 0.19, s * 0.19);
    QPainterPath neck;
    neck.moveTo(s * 0.37, s * 0.50);
    neck.lineTo(s * 0.63, s * 0.50);
    neck.lineTo(s * 0.58, s * 0.64);
    neck.lineTo(s * 0.42, s * 0.64);
    neck.closeSubpath();
    painter.setPen(QPen(ink, s / 24.0));
    painter.setBrush(Qt::white);
    // Drawing the union outlines the whole bulb at once, so no line crosses where the circle meets
    // the neck.
    painter.drawPath(glass.united(neck));
    // The screw base.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // Two rounded bars, the lower one narrower.
    painter.drawRoundedRect(QRectF(s * 0.41, s * 0.67, s * 0.18, s * 0.05), s * 0.02, s * 0.02);
    painter.drawRoundedRect(QRectF(s * 0.43, s * 0.74, s * 0.14, s * 0.05), s * 0.02, s * 0.02);
    return picture;
}

QPixmap PlayControls::PausePicture(int size)
{
    QPixmap picture = RoundBadge(size, QColor(120, 190, 255));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 40, 80));
    // At 96 each bar is 11.52 wide and 42.24 high; the left one ends 6.9 left of the centre and
    // the right one starts 6.9 right of it.
    const qreal bar = size * 0.12;
    const qreal height = size * 0.44;
    const qreal top = (size - height) / 2;
    painter.drawRoundedRect(QRectF(size * 0.5 - bar * 1.6, top, bar, height), bar / 4, bar / 4);
    painter.drawRoundedRect(QRectF(size * 0.5 + bar * 0.6, top, bar, height), bar / 4, bar / 4);
    return picture;
}

// The object and both actions have the window as parent, so the window deletes them.
PlayControls::PlayControls(GameModel& game, QWidget& window, QWidget& toolbarParent)
    : QObject(&window), game_(game)
{
    hintAction_ = new QAction(QStringLiteral("Hint"), &window);
    hintAction_->setShortcut(QKeySequence(Qt::Key_H));
    pauseAction_ = new QAction(QStringLiteral("Pause"), &window);
    pauseAction_->setShortcut(QKeySequence(Qt::Key_P));
    // With WindowShortcut the keys act wherever the focus is inside the window.
    for (QAction* action : {hintAction_, pauseAction_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window.addAction(action);
    }

    // Every button is 48 by 48 and shows a picture drawn at kDrawnSize.
    auto button = [&toolbarParent](const QPixmap& picture, const QString& tip) {
        auto* made = new PictureButton(&toolbarParent);
        made->resize(48, 48);
        made->SetPicture(picture);
        made->setToolTip(tip);
        // The accessible name is the tip up to its first colon.
        made->setAccessibleName(tip.section(QLatin1Char(':'), 0, 0));  // "Hint", "Pause"
        made->setAccessibleDescription(tip);
        return made;
    };
    hintButton_ = button(HintPicture(kDrawnSize), QStringLiteral("Hint: light a pair that can be taken (H)"));
    pauseButton_ = button(PausePicture(kDrawnSize), QStringLiteral("Pause: cover the board and stop the clock (P)"));
    // A click only triggers the action, so the click and the key run the same handler.
    connect(hintButton_, &PictureButton::clicked, hintAction_, &QAction::trigger);
    connect(pauseButton_, &PictureButton::clicked, pauseAction_, &QAction::trigger);

    // Single shot: one hint is ended once.
    hintTimer_.setSingleShot(true);
    hintTimer_.setInterval(GameModel::kHintMs);
    connect(&hintTimer_, &QTimer::timeout, &game_, &GameModel::EndHint);
    // The timer runs only when ShowHint returns true. A second press restarts it, so the hint ends
    // kHintMs after the latest press.
    connect(hintAction_, &QAction::triggered, this, [this] {
        if (game_.ShowHint())
            hintTimer_.start();
    });
    connect(pauseAction_, &QAction::triggered, this, [this] {
        if (game_.paused())
            game_.Resume();
        else
            game_.Pause();
    });
    connect(&game_, &GameModel::pausedChanged, this, &PlayControls::PausedChanged);
}

// step is the distance from redo to withdraw. Example: redo at x 400 and withdraw at 452 give step
// 52, so hint goes to 348 and pause to 296.
void PlayControls::Place(const QRect& redoButton, const QRect& withdrawButton, const QRect& keepClear)
{
    const int step = withdrawButton.left() - redoButton.left();
    const QRect row = redoButton.translated(-2 * step, 0).united(redoButton.translated(-step, 0));
    // If keepClear overlaps the span of both slots, the buttons drop one step below withdraw and
    // redo instead.
    if (!keepClear.intersects(row)) {
        hintButton_->setGeometry(redoButton.translated(-step, 0));
        pauseButton_->setGeometry(redoButton.translated(-2 * step, 0));
    } else {
        hintButton_->setGeometry(withdrawButton.translated(0, step));
        pauseButton_->setGeometry(redoButton.translated(0, step));
    }
}

// The list replaces any earlier one; the actions stay owned by their parents.
void PlayControls::HoldWhilePaused(const QList<QAction*>& commands) { held_ = commands; }

// Called on every pausedChanged signal; it reads the current state rather than tracking changes.
void PlayControls::PausedChanged()
{
    const bool paused = game_.paused();
    for (QAction* action : std::as_const(held_))
        action->setEnabled(!paused);
    // Stopping the timer on pause keeps EndHint from firing while the game is paused.
    hintAction_->setEnabled(!paused);
    if (paused)
        hintTimer_.stop();
}

}  // namespace quorvel
