#pragma once
// The pictures of the tile faces: one character of the face font in its group colour on a
// see-through picture of the tile's size. The four tiles of a character share one picture.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QSize>

namespace quorvel {

// A face asked bold whose family has no bold design of its own (the installed Kaiti has only its
// regular style) is emboldened here, not by FreeType: FreeType swells every stroke by a 24th of the
// size, which turns a light brush face into a rounded sans, and Qt skips it from 64 px on. Here the
// strokes grow by a 36th of the size at every size, which keeps the brush strokes.
inline constexpr int kEmboldenDivisor = 36;

// True when `family` has a style of its own at bold weight or heavier.
bool FamilyHasOwnBold(const QString& family);

// `coverage` (Format_Alpha8) grown by `radius` pixels on every side of its ink: each pixel takes
// the largest coverage found within the radius (the centre and eight directions, sampled between
// pixels). Outside the picture counts as empty.
QImage WidenCoverage(const QImage& coverage, qreal radius);

// A face as the board keeps it: only the part of the tile-sized picture that has ink, and where on
// the tile that part lies, in whole board pixels. A null picture: the face has no ink. A character
// takes well under half of its tile, and a paint blends only that part.
struct TileFace {
    QPixmap picture;
    QPoint offset;
};

// `face` (a tile-sized picture of device pixels at `ratio`) cut down to its ink. The cut starts on
// a board pixel that is also a whole device pixel, so the part is drawn at whole board pixels, as
// the body is, onto exactly the device pixels the whole picture gave it.
TileFace InkOnly(const QImage& face, qreal ratio);

class TileFaces {
public:
    // Faces are `tile`-sized; the character is centred in the square of the font's pixel size whose
    // top left corner is `origin`.
    void Reset(const QFont& font, QSize tile, QPoint origin);

    // The face of `c` in `colour`, drawn anew: the board keeps only its inked part (InkOnly). A null
    // character gives an empty face.
    QPixmap Face(QChar c, const QColor& colour) const;

    // The face font is bold and its family has no bold style: the faces are emboldened here.
    bool Emboldened() const { return embolden_; }

private:
    QFont font_;
    QFont plain_;  // the face font without bold, whose outline is widened when emboldening
    QSize tile_{1, 1};
    QPoint origin_;
    bool embolden_ = false;
};

}  // namespace quorvel
