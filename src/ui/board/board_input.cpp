// The player's pointer on the board: which tile it is over, clicks, right presses and the peek
// they hold, the tooltip and the cursor. Everything is handed to the model; the board only finds the slot.
#include "ui/board/board_widget.h"

#include "core/game/game_model.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

#include <utility>

namespace quorvel {

namespace {
bool IsSlot(int slot) { return slot >= 0 && slot < kSlotCount; }
}  // namespace

// Tells the model when the pointer passes from one tile to another, and shows the hand over a tile
// the model marked free (only such a tile takes a click).
void BoardWidget::PointerAt(std::optional<QPoint> point)
{
    pointer_ = point;
    const int slot = point ? SlotAt(*point) : -1;
    if (slot != pointerSlot_) {
        const int left = std::exchange(pointerSlot_, slot);
        if (IsSlot(left))
            model_.PointerLeft(left);
        if (IsSlot(slot))
            model_.PointerEntered(slot);
        else if (point)
            emit backgroundEntered();
    }
    const Qt::CursorShape shape =
        IsSlot(pointerSlot_) && model_.IsFreeMarked(pointerSlot_) ? Qt::PointingHandCursor : Qt::ArrowCursor;
    if (cursor().shape() != shape)
        setCursor(shape);
}

// A removed or restored tile changes what lies under a pointer that did not move. The model is
// asked again once it has finished the change that is being announced, never from inside it.
void BoardWidget::RecheckPointerLater()
{
    if (recheckQueued_ || !pointer_)
        return;
    recheckQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            recheckQueued_ = false;
            if (pointer_)
                PointerAt(pointer_);
        },
        Qt::QueuedConnection);
}

void BoardWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (model_.paused())
        return;  // under the cover the pointer finds no tile
    PointerAt(event->position().toPoint());
    // The window still hears of the move (it closes its popups on it).
    QWidget::mouseMoveEvent(event);
}

void BoardWidget::leaveEvent(QEvent* event)
{
    PointerAt(std::nullopt);
    QWidget::leaveEvent(event);
}

void BoardWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (model_.paused()) {
        // A click on the cover only ends the pause.
        model_.Resume();
        event->accept();
        return;
    }
    switch (event->button()) {
    case Qt::LeftButton:
        pressedSlot_ = SlotAt(at);
        event->accept();  // the release must come back here
        return;
    case Qt::RightButton: {
        // A tile lying on others peeks; the bottom layer and the bare board open the menu.
        const int slot = SlotAt(at);
        if (model_.peekSlot() >= 0) {
            // One peek at a time.
        } else if (IsSlot(slot) && model_.RightPress(slot)) {
            peekHeld_ = true;
            peekTimer_.start();
        } else {
            emit contextMenuRequested(event->globalPosition().toPoint());
        }
        event->accept();
        return;
    }
    default:
        QWidget::mousePressEvent(event);
    }
}

// A click is a left press and release on the same tile, wherever its neighbours lie.
void BoardWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && peekHeld_) {
        // The peeked tile stays aside while the button is held, and at least kPeekMs.
        peekHeld_ = false;
        if (!peekTimer_.isActive())
            model_.EndPeek();
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const int slot = std::exchange(pressedSlot_, -1);
    if (IsSlot(slot) && !model_.IsGone(slot) && slotRect(slot).contains(event->position().toPoint()))
        model_.Click(slot);
    event->accept();
}

// The right press has already decided between the peek and the menu; only the keyboard's menu
// key is left to answer here.
void BoardWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() != QContextMenuEvent::Mouse)
        emit contextMenuRequested(event->globalPos());
    event->accept();
}

bool BoardWidget::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int slot = SlotAt(help->pos());
    const QString tip = IsSlot(slot) && !model_.paused() ? model_.PinyinTip(slot) : QString();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, this, slotRect(slot));
    }
    return true;
}

}  // namespace quorvel
