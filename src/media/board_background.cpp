#include "media/board_background.h"

#include "media/image_assets.h"
#include "core/board/background_table.h"

#include <QPainter>

namespace quorvel {

QColor ToQColor(std::uint32_t colour)
{
    return QColor(static_cast<int>(RedOf(colour)), static_cast<int>(GreenOf(colour)), static_cast<int>(BlueOf(colour)));
}

namespace {

void PaintTexture(QImage& image, const QImage& texture)
{
    if (texture.isNull())
        return;
    QPainter painter(&image);
    for (const std::int32_t x : TextureOrigins(texture.width(), image.width()))
        for (const std::int32_t y : TextureOrigins(texture.height(), image.height()))
            painter.drawImage(QPoint(x, y), texture);
}

// One line per pixel row; the last line of the rule falls on the bottom coordinate, outside.
void PaintGradient(QImage& image, std::uint32_t topColour, std::uint32_t bottomColour)
{
    const std::int32_t rectTop = 0;
    const std::int32_t rectBottom = image.height();
    const std::int32_t lines = GradientLineCount(rectTop, rectBottom);
    QPainter painter(&image);
    for (std::int32_t i = 0; i < lines && rectTop + i < image.height(); ++i)
        painter.fillRect(QRect(0, rectTop + i, image.width(), 1),
                         ToQColor(GradientLineColour(topColour, bottomColour, rectBottom, i)));
}

}  // namespace

void PaintBackground(QImage& image, int backgroundNumber, std::uint32_t bottomColour, std::uint32_t topColour,
                     const ImageAssets& assets)
{
    if (image.isNull())
        return;
    if (backgroundNumber < 0 || backgroundNumber >= kBackgroundCount) {
        image.fill(Qt::black);
        return;
    }
    const BackgroundRow& row = BackgroundRowFor(backgroundNumber);
    switch (row.painting) {
    case BackgroundPainting::BlackFill:
        image.fill(Qt::black);
        return;
    case BackgroundPainting::Texture:
        PaintTexture(image, assets.Picture(row.texturePicture));
        return;
    case BackgroundPainting::Gradient:
        PaintGradient(image, topColour, bottomColour);
        return;
    }
}

}  // namespace quorvel
