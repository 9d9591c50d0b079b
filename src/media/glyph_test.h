#pragma once
// Does the board font itself draw a character, with a real outline of its own?
#include <QChar>
#include <QFont>
#include <QHash>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

namespace quorvel {

// A font's placeholder for a character it does not cover (a box, often hollow) takes at most this
// many bytes as a native glyph outline; a real Chinese glyph takes far more.
inline constexpr int kPlaceholderOutlineBytes = 100;

// The bytes a glyph outline takes in the native (TrueType) outline layout: 16 per contour (its
// header with the start point), 4 per record (a run of lines, or of quadratic curves up to the next
// on-curve point, or of cubic curves) and 8 per point listed. On-curve points that lie halfway
// between two control points are implied, and each contour closes by itself, so neither is listed.
int NativeOutlineSize(const QPainterPath& outline);

// True only when `boardFont`'s own family (not a substitute Qt falls back to) maps `c` to a glyph
// whose native outline takes more than kPlaceholderOutlineBytes bytes.
bool HasGlyph(QChar c, const QFont& boardFont);
bool HasGlyph(QChar c, const QString& face);

// The same test for many characters of one board font: the font is looked up once and every answer
// is remembered. Valid while the installed fonts stay as they are (they change only at start-up
// and closing); make a new one when the board font changes.
class GlyphTester {
public:
    explicit GlyphTester(const QFont& boardFont);
    bool HasGlyph(QChar c);

private:
    QRawFont raw_;  // invalid when the board font's own family is not installed
    QHash<char16_t, bool> known_;
};

}  // namespace quorvel
