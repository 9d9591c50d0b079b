#pragma once
// A slot's face as the board paints it on its tile: the inked part put back at its place on a
// see-through picture of the whole tile, in device pixels.
#include "media/tile_faces.h"

#include <QImage>
#include <QPainter>
#include <QtMath>

namespace quorvel::testing {

inline QImage FaceOnTile(const TileFace& face, QSize tile, qreal ratio)
{
    QImage whole(QSize(qCeil(tile.width() * ratio), qCeil(tile.height() * ratio)), QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::transparent);
    if (!face.picture.isNull()) {
        QImage part = face.picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        part.setDevicePixelRatio(1);
        QPainter painter(&whole);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(qRound(face.offset.x() * ratio), qRound(face.offset.y() * ratio)), part);
    }
    return whole;
}

}  // namespace quorvel::testing
