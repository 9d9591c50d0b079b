/*
 * These functions choose the font family, pixel size and picture for pinyin tile faces.
 * PinyinFaceFamily tests families with DrawsAll against every tone-marked letter. DrawPinyinFace
 * fits the text into eight tenths of the face area through PinyinFacePixelSize. It then draws the
 * text one tone run at a time and adds a bar in the group colour.
 */
#include "ui/board/pinyin_face.h"

#include "core/learn/tone_colours.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace quorvel {

namespace {
// The face area of a tile body, as for the characters: the lower and right edge are the body's side.
QRect FaceArea(QSize tile) { return QRect(0, 0, tile.width() * 89 / 100, tile.height() * 86 / 100); }

bool DrawsAll(const QString& family, const QString& letters)
{
    // A family that is not installed would be quietly replaced by another, so it fails at once.
    if (family.isEmpty() || !QFontDatabase::families().contains(family))
        return false;
    QFont font(family);
    // With merging off, inFont answers for this family alone and not for the fallback fonts that
    // would draw a missing letter.
    font.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics metrics(font);
    for (QChar c : letters)
        if (!metrics.inFont(c))
            return false;
    return true;
}
}  // namespace

const QString& ToneMarkedLetters()
{
    static const QString letters = QString::fromUtf8("āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜü");
    return letters;
}

QString PinyinFaceFamily(const QStringList& preferred)
{
    for (const QString& family : preferred)
        if (DrawsAll(family, ToneMarkedLetters()))
            return family;
    // If no preferred family qualifies, every installed family is tried in the database's order.
    // The result is an empty string when none draws all the letters.
    for (const QString& family : QFontDatabase::families())
        if (DrawsAll(family, ToneMarkedLetters()))
            return family;
    return {};
}

int PinyinFacePixelSize(const QString& text, const QString& family, QSize area)
{
    // The size starts at two fifths of the area's height and drops one pixel at a time until both
    // the advance and the line height fit. For a 50×60 area it starts at 24. It stops at 1 even if
    // nothing fits.
    int size = std::max(1, area.height() * 2 / 5);
    QFont font(family);
    for (; size > 1; --size) {
        font.setPixelSize(size);
        const QFontMetricsF metrics(font);
        if (metrics.horizontalAdvance(text) <= area.width() && metrics.height() <= area.height())
            break;
    }
    return size;
}

QImage DrawPinyinFace(const QString& text, const QString& family, QSize tile, const QColor& groupColour,
                      bool toneColours)
{
    QImage image(tile, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Empty text or an empty tile gives back only the cleared image.
    if (text.isEmpty() || tile.isEmpty())
        return image;
    // For a 100×100 tile the face is 89×86, and the room for the text is 71×68.
    const QRect face = FaceArea(tile);
    // A margin of a tenth each side, so the letters never touch the tile's edge.
    const QSize room(face.width() * 8 / 10, face.height() * 8 / 10);
    QFont font(family);
    font.setPixelSize(PinyinFacePixelSize(text, family, room));
    font.setBold(true);
    const QFontMetricsF metrics(font);
    // Bold may be wider than the size was fitted for: give back what it takes.
    if (metrics.horizontalAdvance(text) > room.width())
        font.setBold(false);
    const QFontMetricsF drawn(font);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    // Each run starts where the one before it ended, so the coloured syllables read as one centred
    // line.
    qreal x = face.left() + (face.width() - drawn.horizontalAdvance(text)) / 2;
    // The line box of height drawn.height() is centred in the face, and the baseline lies one
    // ascent below the box's top.
    const qreal baseline = face.top() + (face.height() - drawn.height()) / 2 + drawn.ascent();
    for (const ToneRun& run : ToneRuns(text)) {
        QColor colour = groupColour;
        if (toneColours && run.syllable) {
            const ToneRgb rgb = ToneColour(run.tone, false);
            colour = QColor(rgb.red, rgb.green, rgb.blue);
        }
        painter.setPen(colour);
        painter.drawText(QPointF(x, baseline), run.text);
        x += drawn.horizontalAdvance(run.text);
    }
    const qreal barWidth = face.width() * 0.4;
    const qreal barHeight = std::max<qreal>(2, face.height() * 0.05);
    // The bar sits one bar height below the descent but never lower than the face's bottom less
    // its own height. On an 89×86 face it is 35.6 wide and 4.3 high.
    const qreal barTop = std::min<qreal>(baseline + drawn.descent() + barHeight, face.bottom() - barHeight);
    painter.fillRect(QRectF(face.left() + (face.width() - barWidth) / 2, barTop, barWidth, barHeight), groupColour);
    return image;
}

}  // namespace quorvel
