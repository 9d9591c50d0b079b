/*
 * Shows a pixmap on a QLabel by painting it itself, stretched to the control's size when stretch_
 * is set, and turns mouse events into press, click, enter and leave signals. Stretched copies are
 * kept in QPixmapCache under the pixmap's cache key and the target size, so same-size controls
 * showing one picture share a single scaled pixmap. A click is emitted only when a left-button
 * press is followed by a left-button release inside the control.
 */
#include "mahjong/image_control.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

namespace quorvel {

ImageControl::ImageControl(QWidget* parent) : QLabel(parent)
{
    // The translucent background lets areas the picture leaves uncovered show what lies behind.
    // Mouse tracking sends the pointer's moves without a button held.
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
}

void ImageControl::SetPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void ImageControl::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, stretch_ ? StretchedPicture() : picture_);
}

// A board repaint would otherwise scale the same tile body 144 times; the scaled copy is shared by
// every control that shows that picture at that size.
QPixmap ImageControl::StretchedPicture() const
{
    // A picture already at the control's size is painted as it is, with no scaling or cache
    // lookup.
    if (picture_.size() == size())
        return picture_;
    const QString key = QStringLiteral("quorvel-stretched-%1-%2x%3").arg(picture_.cacheKey()).arg(width()).arg(height());
    QPixmap scaled;
    if (!QPixmapCache::find(key, &scaled)) {
        scaled = picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPixmapCache::insert(key, scaled);
    }
    return scaled;
}

void ImageControl::mousePressEvent(QMouseEvent* event)
{
    // Only a left-button press arms a click, but every press is still reported through
    // MousePressed.
    pressed_ = event->button() == Qt::LeftButton;
    emit MousePressed(event->button(), event->position().toPoint());
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit Clicked();
}

void ImageControl::enterEvent(QEnterEvent*) { emit MouseEntered(); }

void ImageControl::leaveEvent(QEvent*) { emit MouseLeft(); }

}  // namespace quorvel
