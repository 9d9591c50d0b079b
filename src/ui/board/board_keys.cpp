// The board played from the keyboard: arrows move the focus ring over the tiles, Enter and Space
// click the tile under it; while paused a cover hides the tiles and any key ends the pause.
#include "ui/board/board_widget.h"

#include "core/game/game_model.h"
#include "ui/common/tahoma.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

namespace quorvel {

namespace {
bool IsSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

bool IsModifierOnly(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}
}  // namespace

QString BoardWidget::PauseCoverText() { return QStringLiteral("Paused.  Press a key or click to play on."); }

void BoardWidget::keyPressEvent(QKeyEvent* event)
{
    if (model_.paused()) {
        if (!IsModifierOnly(event->key()))
            model_.Resume();
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left: model_.MoveFocus(FocusStep::Left); break;
    case Qt::Key_Right: model_.MoveFocus(FocusStep::Right); break;
    case Qt::Key_Up: model_.MoveFocus(FocusStep::Up); break;
    case Qt::Key_Down: model_.MoveFocus(FocusStep::Down); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: model_.ActivateFocus(); break;
    default:
        // Escape and the rest go on to the window.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void BoardWidget::focusInEvent(QFocusEvent* event)
{
    // The model repaints the ring's tile when it places the focus; a focus kept from before needs
    // its ring drawn again.
    model_.FocusBoard();
    update(FocusRingArea());
    QWidget::focusInEvent(event);
}

void BoardWidget::focusOutEvent(QFocusEvent* event)
{
    // Another window took the pointer from a held peek: its release will not come here.
    if (peekHeld_) {
        peekHeld_ = false;
        if (!peekTimer_.isActive())
            model_.EndPeek();
    }
    update(FocusRingArea());
    QWidget::focusOutEvent(event);
}

QRect BoardWidget::FocusRingArea() const
{
    const int slot = model_.focusSlot();
    if (!IsSlot(slot) || model_.IsGone(slot))
        return {};
    QRect place = slotRect(slot);
    if (slot == model_.peekSlot())
        place.translate(PeekOffset());
    return place;
}

// The ring lies inside the tile's own place, so a repaint of the tile's place takes it away.
// A white band between two black ones reads on every background and both tile bodies, and it
// cannot be taken for the selection's yellow body; dashes of bright blue mark it as the keys'.
void BoardWidget::PaintFocusRing(QPainter& painter)
{
    if (!hasFocus())
        return;
    const QRect place = FocusRingArea();
    if (place.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = std::max<qreal>(2.0, place.width() / 18.0);
    const QRectF ring = QRectF(place).adjusted(width * 1.5, width * 1.5, -width * 1.5, -width * 1.5);
    const qreal radius = width * 2;
    painter.setPen(QPen(Qt::black, width * 3));
    painter.drawRoundedRect(ring, radius, radius);
    painter.setPen(QPen(Qt::white, width * 1.4));
    painter.drawRoundedRect(ring, radius, radius);
    QPen dashes(QColor(0, 120, 255), width * 1.4, Qt::CustomDashLine, Qt::FlatCap);
    dashes.setDashPattern({2.0, 2.0});
    painter.setPen(dashes);
    painter.drawRoundedRect(ring, radius, radius);
    painter.restore();
}

void BoardWidget::PaintPauseCover(QPainter& painter)
{
    painter.fillRect(rect(), QColor(0, 64, 0));
    painter.setPen(Qt::white);
    painter.setFont(TahomaOfHeight(std::max(14, height() / 24), true));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, PauseCoverText());
}

void BoardWidget::PausedChanged()
{
    if (model_.paused()) {
        // The pointer's tile is left as it was; coming back, the pointer finds it afresh.
        PointerAt(std::nullopt);
        setCursor(Qt::ArrowCursor);
    }
    update();
}

}  // namespace quorvel
