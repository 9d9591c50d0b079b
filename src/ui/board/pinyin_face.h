#pragma once
// The face of a pinyin tile: the character's main reading with its tone marks, in a face that has
// every tone-marked letter, as large as the tile's face area allows.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QStringList>

namespace quorvel {

// The letters a pinyin face must draw: the four tones on a e i o u ü, and ü itself.
const QString& ToneMarkedLetters();

// The first of `preferred` that draws every tone-marked letter (then any installed family that
// does); empty when none does.
QString PinyinFaceFamily(const QStringList& preferred);

// The pixel size at which `text` in `family` fits `area` (width and height), at most two fifths of
// the area's height tall.
int PinyinFacePixelSize(const QString& text, const QString& family, QSize area);

// A see-through tile-sized picture: `text` centred in the face area (the tile less its raised
// edge), each syllable in its tone colour when `toneColours`, else all in `groupColour`; a short
// bar below in `groupColour` keeps the colour group in sight either way.
QImage DrawPinyinFace(const QString& text, const QString& family, QSize tile, const QColor& groupColour,
                      bool toneColours);

}  // namespace quorvel
