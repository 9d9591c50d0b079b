// A tile that cannot be taken shakes when clicked, so the player sees the click arrived and was
// refused. The shake is only drawn: the model keeps no trace of it.
#include "ui/board/board_widget.h"

#include "core/game/game_model.h"

#include <QtMath>

namespace quorvel {

namespace {
constexpr int kShakeMs = 320;
constexpr int kShakeFrameMs = 16;
constexpr int kShakeSwings = 3;  // to and fro
}  // namespace

void BoardWidget::Shake(int slot)
{
    if (slot < 0 || slot >= kSlotCount || model_.IsGone(slot))
        return;
    const QRect before = ShakeArea();
    shakeSlot_ = slot;
    shakeClock_.start();
    shakeTimer_.start(kShakeFrameMs);
    update(before | ShakeArea());
}

void BoardWidget::ShakeFrame()
{
    const QRect before = ShakeArea();
    if (shakeClock_.elapsed() >= kShakeMs || model_.IsGone(shakeSlot_)) {
        shakeTimer_.stop();
        shakeSlot_ = -1;
    }
    update(before);
}

// Sideways, a tenth of the tile from the click on, dying away.
QPoint BoardWidget::ShakeOffset() const
{
    if (shakeSlot_ < 0 || !shakeTimer_.isActive())
        return {};
    const qreal t = std::min<qreal>(1.0, qreal(shakeClock_.elapsed()) / kShakeMs);
    const qreal amplitude = std::max(2, slotRect(shakeSlot_).width() / 10) * (1.0 - t);
    return QPoint(qRound(amplitude * qCos(t * kShakeSwings * 2 * M_PI)), 0);
}

// The tile's place widened by the furthest swing.
QRect BoardWidget::ShakeArea() const
{
    if (shakeSlot_ < 0)
        return {};
    const QRect place = slotRect(shakeSlot_);
    const int swing = std::max(2, place.width() / 10) + 1;
    return place.adjusted(-swing, 0, swing, 0);
}

}  // namespace quorvel
