#pragma once
// The game's pictures are all PNG, and Qt's reader is told so: left to find the format itself, it
// first loads every image plugin (JPEG, GIF, SVG...) to ask each whether it knows the bytes, which
// costs start time and memory for formats the game never shows.
#include <QImage>
#include <QPixmap>
#include <QString>

namespace quorvel {

// A null image when the bytes are not a readable PNG.
QImage PngImage(const uchar* bytes, qsizetype size);
QImage PngImage(const QString& file);
QPixmap PngPixmap(const QString& file);  // needs a QGuiApplication

}  // namespace quorvel
