#include "media/tile_faces.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>
#include <vector>

namespace quorvel {

namespace {

// One sample of the widening: a whole-pixel offset and the weights (in 256ths) of the four pixels
// around the exact position.
struct Tap {
    int dx = 0;
    int dy = 0;
    int w[4] = {256, 0, 0, 0};  // (dx, dy), (dx + 1, dy), (dx, dy + 1), (dx + 1, dy + 1)
};

std::vector<Tap> DiskTaps(qreal radius)
{
    std::vector<Tap> taps(1);
    for (int k = 0; k < 8; ++k) {
        const qreal angle = k * std::numbers::pi / 4;
        const qreal ox = radius * std::cos(angle);
        const qreal oy = radius * std::sin(angle);
        Tap tap;
        tap.dx = int(std::floor(ox));
        tap.dy = int(std::floor(oy));
        const qreal fx = ox - tap.dx;
        const qreal fy = oy - tap.dy;
        tap.w[0] = int(std::lround((1 - fx) * (1 - fy) * 256));
        tap.w[1] = int(std::lround(fx * (1 - fy) * 256));
        tap.w[2] = int(std::lround((1 - fx) * fy * 256));
        // Rounding can leave the first three a 256th over: the last weight is then none, never
        // less, so that no sample falls below zero (and four weights add up to 257 at most).
        tap.w[3] = std::max(0, 256 - tap.w[0] - tap.w[1] - tap.w[2]);
        taps.push_back(tap);
    }
    return taps;
}

// The smallest rectangle holding every non-empty pixel, or an empty one.
QRect InkBounds(const QImage& coverage)
{
    const int width = coverage.width();
    int left = width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < coverage.height(); ++y) {
        const uchar* row = coverage.constScanLine(y);
        const uchar* end = row + width;
        const uchar* first = std::find_if(row, end, [](uchar value) { return value != 0; });
        if (first == end)
            continue;
        const auto last = std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first),
                                       [](uchar value) { return value != 0; });
        left = std::min(left, int(first - row));
        right = std::max(right, int(last.base() - row) - 1);
        if (top < 0)
            top = y;
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

TileFace InkOnly(const QImage& face, qreal ratio)
{
    const QImage alpha = face.convertToFormat(QImage::Format_Alpha8);
    const QRect ink = InkBounds(alpha);
    if (ink.isEmpty())
        return {};
    // The fewest board pixels that make whole device pixels (1 at ratios 1 and 2, 2 at 1.5, 4 at
    // 1.25); at a ratio with none up to 8 the part starts at the tile's corner.
    int boardStep = 0;
    for (int k = 1; k <= 8 && boardStep == 0; ++k)
        if (std::abs(ratio * k - std::round(ratio * k)) < 1e-6)
            boardStep = k;
    const int deviceStep = boardStep ? int(std::lround(ratio * boardStep)) : 0;
    const int across = deviceStep ? ink.left() / deviceStep : 0;
    const int down = deviceStep ? ink.top() / deviceStep : 0;
    const QRect part(QPoint(across * deviceStep, down * deviceStep), ink.bottomRight());
    TileFace result;
    result.picture = QPixmap::fromImage(face.copy(part));
    result.picture.setDevicePixelRatio(ratio);
    result.offset = QPoint(across * boardStep, down * boardStep);
    return result;
}

bool FamilyHasOwnBold(const QString& family)
{
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.begin(), styles.end(), [&family](const QString& style) {
        return QFontDatabase::weight(family, style) >= QFont::Bold;
    });
}

QImage WidenCoverage(const QImage& coverage, qreal radius)
{
    const QImage in = coverage.convertToFormat(QImage::Format_Alpha8);
    QImage out(in.size(), QImage::Format_Alpha8);
    out.fill(0);
    const QRect ink = InkBounds(in);
    if (ink.isEmpty())
        return out;
    if (radius <= 0)
        return in;
    // A frame of empty pixels around the ink spares the bounds checks of every sample.
    const int reach = int(std::ceil(radius)) + 1;
    const QRect area = ink.adjusted(-reach, -reach, reach, reach);
    QImage padded(area.width() + 2 * reach, area.height() + 2 * reach, QImage::Format_Alpha8);
    padded.fill(0);
    {
        const QRect source = ink.intersected(in.rect());
        for (int y = source.top(); y <= source.bottom(); ++y)
            std::copy_n(in.constScanLine(y) + source.left(), source.width(),
                        padded.scanLine(y - area.top() + reach) + source.left() - area.left() + reach);
    }
    const std::vector<Tap> taps = DiskTaps(radius);
    const QRect target = area.intersected(out.rect());
    const qsizetype stride = padded.bytesPerLine();
    // Row by row and tap by tap, so that the innermost loop runs along a row and the compiler can
    // take many pixels at once: the faces of a deal are drawn while the player waits.
    // A sample is at most 255 * 257 (see DiskTaps), so 16 bits hold it exactly.
    std::vector<std::uint16_t> best(std::size_t(target.width()));
    for (int y = target.top(); y <= target.bottom(); ++y) {
        std::fill(best.begin(), best.end(), 0);
        const uchar* start = padded.constScanLine(y - area.top() + reach) + (target.left() - area.left() + reach);
        for (const Tap& tap : taps) {
            const uchar* top = start + tap.dy * stride + tap.dx;
            const uchar* below = top + stride;
            const auto w0 = std::uint16_t(tap.w[0]), w1 = std::uint16_t(tap.w[1]), w2 = std::uint16_t(tap.w[2]),
                       w3 = std::uint16_t(tap.w[3]);
            std::uint16_t* b = best.data();
            for (int x = 0; x < target.width(); ++x) {
                const auto sample =
                    std::uint16_t(w0 * top[x] + w1 * top[x + 1] + w2 * below[x] + w3 * below[x + 1]);
                b[x] = std::max(b[x], sample);
            }
        }
        uchar* row = out.scanLine(y) + target.left();
        for (int x = 0; x < target.width(); ++x)
            row[x] = uchar(std::min(255, (best[std::size_t(x)] + 128) >> 8));
    }
    return out;
}

void TileFaces::Reset(const QFont& font, QSize tile, QPoint origin)
{
    font_ = font;
    plain_ = font;
    plain_.setBold(false);
    tile_ = tile.expandedTo(QSize(1, 1));
    origin_ = origin;
    // The family Qt actually draws with: a requested family it lacks falls back to another one.
    embolden_ = font.bold() && !FamilyHasOwnBold(QFontInfo(plain_).family());
}

QPixmap TileFaces::Face(QChar c, const QColor& colour) const
{
    const int box = font_.pixelSize();
    const QRect square(origin_.x(), origin_.y(), box, box);
    if (!embolden_) {
        QPixmap face(tile_);
        face.fill(Qt::transparent);
        if (!c.isNull()) {
            QPainter painter(&face);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setFont(font_);
            painter.setPen(colour);
            painter.drawText(square, Qt::AlignCenter, QString(c));
        }
        return face;
    }
    // The regular face's coverage, grown on every side by half the stroke gain.
    QImage coverage(tile_, QImage::Format_Alpha8);
    coverage.fill(0);
    if (!c.isNull()) {
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(plain_);
        painter.setPen(Qt::black);
        painter.drawText(square, Qt::AlignCenter, QString(c));
    }
    const QImage bold = WidenCoverage(coverage, qreal(box) / kEmboldenDivisor / 2);
    QImage face(tile_, QImage::Format_ARGB32_Premultiplied);
    // The ink at each of the 256 coverages, looked up rather than multiplied out per pixel.
    const QRgb ink = colour.rgb();
    std::array<QRgb, 256> shades{};
    for (int alpha = 0; alpha < 256; ++alpha)
        shades[std::size_t(alpha)] = qPremultiply(qRgba(qRed(ink), qGreen(ink), qBlue(ink), alpha));
    for (int y = 0; y < face.height(); ++y) {
        const uchar* alpha = bold.constScanLine(y);
        auto* row = reinterpret_cast<QRgb*>(face.scanLine(y));
        for (int x = 0; x < face.width(); ++x)
            row[x] = shades[alpha[x]];
    }
    return QPixmap::fromImage(face);
}

}  // namespace quorvel
