#include "ui/common/picture_button.h"

#include "ui/common/control_accessibility.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace quorvel {

PictureButton::PictureButton(QWidget* parent) : QWidget(parent)
{
    InstallControlAccessibility();  // a screen reader hears a button, not a picture
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches it; a click leaves the keyboard's focus where it was (on the board, mostly).
    setFocusPolicy(Qt::TabFocus);
}

void PictureButton::SetPicture(const QPixmap& picture)
{
    picture_ = picture;
    scaled_ = QPixmap();
    update();
}

void PictureButton::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    // Scaling once per size keeps repaints of the board cheap; it is scaled to the device's
    // pixels, so a scaled display draws it sharp.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (scaled_.size() != pixels) {
        scaled_ = picture_.size() == pixels
                      ? picture_
                      : picture_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled_.setDevicePixelRatio(ratio);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, scaled_);
    if (hasFocus()) {
        // The keyboard's focus: a ring that reads on a light and a dark board.
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF ring = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        painter.setPen(QPen(Qt::black, 3));
        painter.drawRoundedRect(ring, 4, 4);
        painter.setPen(QPen(QColor(255, 215, 0), 1.5));
        painter.drawRoundedRect(ring, 4, 4);
    }
}

void PictureButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        emit clicked();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

}  // namespace quorvel
