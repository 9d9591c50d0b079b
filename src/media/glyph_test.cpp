#include "media/glyph_test.h"

#include <QRawFont>
#include <cmath>

namespace quorvel {

namespace {

constexpr int kContourHeaderBytes = 16;
constexpr int kRecordHeaderBytes = 4;
constexpr int kPointBytes = 8;

bool Near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-3 && std::abs(a.y() - b.y()) < 1e-3;
}

// Qt hands quadratic curves on as cubic ones; this undoes the degree elevation when the cubic is one.
bool QuadraticControl(QPointF from, QPointF c1, QPointF c2, QPointF to, QPointF* control)
{
    const QPointF fromStart = from + (c1 - from) * 1.5;
    const QPointF fromEnd = to + (c2 - to) * 1.5;
    *control = fromStart;
    return Near(fromStart, fromEnd);
}

enum class Run { None, Lines, Quadratics, Cubics };

}  // namespace

int NativeOutlineSize(const QPainterPath& outline)
{
    int bytes = 0;
    Run run = Run::None;
    QPointF start;
    QPointF current;
    const int count = outline.elementCount();
    auto openRun = [&](Run kind) {
        if (run != kind)
            bytes += kRecordHeaderBytes;
        run = kind;
    };
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = outline.elementAt(i);
        const QPointF p(e.x, e.y);
        const bool lastOfContour = i + 1 == count || outline.elementAt(i + 1).isMoveTo();
        if (e.isMoveTo()) {
            bytes += kContourHeaderBytes;
            run = Run::None;
            start = current = p;
        } else if (e.isLineTo()) {
            if (!(lastOfContour && Near(p, start))) {  // the closing line is implied
                openRun(Run::Lines);
                bytes += kPointBytes;
            }
            current = p;
        } else if (e.isCurveTo() && i + 2 < count) {
            const QPointF c2(outline.elementAt(i + 1).x, outline.elementAt(i + 1).y);
            const QPointF to(outline.elementAt(i + 2).x, outline.elementAt(i + 2).y);
            QPointF control;
            if (QuadraticControl(current, p, c2, to, &control)) {
                openRun(Run::Quadratics);
                bytes += kPointBytes;  // the control point
                // The end point is implied when the next quadratic's control lies just as far beyond it.
                bool implied = false;
                if (i + 3 < count && outline.elementAt(i + 3).isCurveTo() && i + 5 < count) {
                    const QPointF n1(outline.elementAt(i + 3).x, outline.elementAt(i + 3).y);
                    const QPointF n2(outline.elementAt(i + 4).x, outline.elementAt(i + 4).y);
                    const QPointF nTo(outline.elementAt(i + 5).x, outline.elementAt(i + 5).y);
                    QPointF next;
                    implied = QuadraticControl(to, n1, n2, nTo, &next) && Near((control + next) / 2, to);
                }
                if (!implied) {
                    bytes += kPointBytes;
                    run = Run::None;  // an on-curve point ends the record
                }
            } else {
                openRun(Run::Cubics);
                bytes += 3 * kPointBytes;
            }
            current = to;
            i += 2;
        }
    }
    return bytes;
}

GlyphTester::GlyphTester(const QFont& boardFont) : raw_(QRawFont::fromFont(boardFont))
{
    // A missing family makes Qt pick another one; that font's glyphs are not the board font's.
    if (raw_.isValid() && raw_.familyName().compare(boardFont.family(), Qt::CaseInsensitive) != 0)
        raw_ = QRawFont();
    // At one pixel per design unit the outline's points are the font's own, none merged by rounding.
    if (raw_.isValid())
        raw_.setPixelSize(raw_.unitsPerEm());
}

bool GlyphTester::HasGlyph(QChar c)
{
    if (!raw_.isValid())
        return false;
    const auto known = known_.constFind(c.unicode());
    if (known != known_.constEnd())
        return *known;
    quint32 glyph = 0;
    int glyphCount = 1;
    const bool has = raw_.supportsCharacter(c) && raw_.glyphIndexesForChars(&c, 1, &glyph, &glyphCount)
                     && glyphCount == 1 && glyph != 0
                     && NativeOutlineSize(raw_.pathForGlyph(glyph)) > kPlaceholderOutlineBytes;
    known_.insert(c.unicode(), has);
    return has;
}

bool HasGlyph(QChar c, const QFont& boardFont)
{
    return GlyphTester(boardFont).HasGlyph(c);
}

bool HasGlyph(QChar c, const QString& face)
{
    return HasGlyph(c, QFont(face));
}

}  // namespace quorvel
