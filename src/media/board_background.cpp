#include "media/board_background.h"

#include "media/image_assets.h"
#include "core/board/background_table.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

namespace quorvel {

QColor ToQColor(std::uint32_t colour)
{
    return QColor(static_cast<int>(RedOf(colour)), static_cast<int>(GreenOf(colour)), static_cast<int>(BlueOf(colour)));
}

namespace {

// The part of the texture that repeats: each copy starts on the last column and row of the one
// before.
QPixmap TexturePattern(const QImage& texture)
{
    if (texture.isNull())
        return {};
    const int width = TextureStep(texture.width());
    const int height = TextureStep(texture.height());
    // Laid over black, as the board under it is.
    QImage pattern(width, height, QImage::Format_RGB32);
    pattern.fill(Qt::black);
    QPainter(&pattern).drawImage(QPoint(0, 0), texture);
    return QPixmap::fromImage(std::move(pattern));
}

// One line per board row, the colour of line i on row i. A few columns wide, so that repeating
// it across the board takes few copies.
QPixmap GradientPattern(int boardHeight, std::uint32_t topColour, std::uint32_t bottomColour)
{
    constexpr int kStripWidth = 32;
    QImage strip(kStripWidth, boardHeight, QImage::Format_RGB32);
    const std::int32_t lines = GradientLineCount(0, boardHeight);
    for (std::int32_t i = 0; i < lines && i < boardHeight; ++i) {
        const std::uint32_t colour = GradientLineColour(topColour, bottomColour, boardHeight, i);
        const QRgb pixel = qRgb(int(RedOf(colour)), int(GreenOf(colour)), int(BlueOf(colour)));
        auto* line = reinterpret_cast<QRgb*>(strip.scanLine(i));
        std::fill(line, line + kStripWidth, pixel);
    }
    return QPixmap::fromImage(std::move(strip));
}

// The pattern's own coordinate under board position `at`, the pattern repeating from `origin`.
int Within(int at, int origin, int period)
{
    const int offset = (at - origin) % period;
    return offset < 0 ? offset + period : offset;
}

}  // namespace

void BoardBackground::Set(int number, QSize boardSize, const ImageAssets& assets)
{
    // A texture does not depend on the board's size: a window being resized keeps the pattern it
    // has instead of decoding the picture again at every step.
    const bool keepTexture = number == number_ && !pattern_.isNull() && !boardSize.isEmpty() &&
                             BackgroundRowFor(number).painting == BackgroundPainting::Texture;
    boardSize_ = boardSize;
    number_ = number;
    if (keepTexture)
        return;
    pattern_ = QPixmap();
    origin_ = QPoint();
    if (number < 0 || number >= kBackgroundCount || boardSize.isEmpty())
        return;
    const BackgroundRow& row = BackgroundRowFor(number);
    switch (row.painting) {
    case BackgroundPainting::BlackFill:
        return;
    case BackgroundPainting::Texture:
        pattern_ = TexturePattern(assets.Picture(row.texturePicture));
        origin_ = QPoint(kTextureFirstOrigin, kTextureFirstOrigin);
        return;
    case BackgroundPainting::Gradient:
        pattern_ = GradientPattern(boardSize.height(), row.topColour, row.bottomColour);
        return;
    }
}

void BoardBackground::Paint(QPainter& painter, const QRect& area) const
{
    const QRect patterned =
        pattern_.isNull() ? QRect() : area & QRect(origin_, boardSize_ - QSize(origin_.x(), origin_.y()));
    if (patterned != area) {
        QRegion black(area);
        black -= patterned;
        for (const QRect& piece : black)
            painter.fillRect(piece, Qt::black);
    }
    if (patterned.isEmpty())
        return;
    const QPoint start(Within(patterned.x(), origin_.x(), pattern_.width()),
                       Within(patterned.y(), origin_.y(), pattern_.height()));
    // Between device pixels (a ratio of 1.25 or 1.5) the pattern is blended, as one picture of
    // the board stretched smoothly would be; at whole ratios its pixels are copied.
    const qreal scale = painter.device() ? painter.device()->devicePixelRatio() : 1;
    const bool between = scale != qreal(int(scale));
    const bool wasSmooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    if (between != wasSmooth)
        painter.setRenderHint(QPainter::SmoothPixmapTransform, between);
    painter.drawTiledPixmap(patterned, pattern_, start);
    if (between != wasSmooth)
        painter.setRenderHint(QPainter::SmoothPixmapTransform, wasSmooth);
}

}  // namespace quorvel
