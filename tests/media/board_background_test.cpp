#include "media/image_assets.h"
#include "image_block_fixture.h"
#include "media/board_background.h"
#include "core/board/background_table.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using testing::PutPicture;
using testing::SyntheticImageBlock;

const QRgb kUntouched = qRgb(255, 0, 255);

QImage Canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kUntouched);
    return image;
}

// Texture whose pixel (x, y) is (x, y, 7): every copy shows where it starts.
QImage CoordinateTexture(int width, int height)
{
    QImage texture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture.setPixel(x, y, qRgb(x, y, 7));
    return texture;
}

TEST(PaintBackground, BlackFillCoversEverything)
{
    const ImageAssets assets(SyntheticImageBlock());
    QImage image = Canvas(30, 20);
    PaintBackground(image, 0, ColourValue(1, 2, 3), ColourValue(200, 200, 200), assets);
    for (const QPoint p : {QPoint(0, 0), QPoint(29, 0), QPoint(0, 19), QPoint(29, 19), QPoint(15, 10)})
        EXPECT_EQ(image.pixel(p), qRgb(0, 0, 0)) << p.x() << "," << p.y();
}

TEST(PaintBackground, GradientOfBackground9)
{
    const ImageAssets assets;
    const BackgroundRow& row = BackgroundRowFor(9);
    QImage image = Canvas(3, 512);
    PaintBackground(image, 9, row.bottomColour, row.topColour, assets);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(image.pixel(x, 0), qRgb(220, 220, 220));
        EXPECT_EQ(image.pixel(x, 256), qRgb(110, 110, 110));
        EXPECT_EQ(image.pixel(x, 511), qRgb(1, 1, 1));
    }
}

TEST(PaintBackground, GradientChannelsLandInTheirPlace)
{
    const BackgroundRow& row = BackgroundRowFor(3);
    QImage image = Canvas(2, 100);
    PaintBackground(image, 3, row.bottomColour, row.topColour, ImageAssets());
    EXPECT_EQ(image.pixel(1, 0), qRgb(110, 135, 239));
    EXPECT_EQ(image.pixel(1, 50), qRgb(56, 74, 167));
}

TEST(PaintBackground, TextureCopiesOverlapByOnePixel)
{
    QByteArray block = SyntheticImageBlock();
    PutPicture(block, 11, CoordinateTexture(40, 3));
    const ImageAssets assets(block);
    QImage image = Canvas(100, 10);
    PaintBackground(image, 2, 0, 0, assets);

    // Row 0 and column 0 keep what they had.
    EXPECT_EQ(image.pixel(0, 5), kUntouched);
    EXPECT_EQ(image.pixel(50, 0), kUntouched);
    // Copies start at x = 1, 40, 79 and y = 1, 3, 5, 7, 9; each later copy lies over the earlier.
    struct Case {
        int x, y, textureX, textureY;
    };
    const Case cases[] = {
        {1, 1, 0, 0}, {39, 1, 38, 0}, {40, 1, 0, 0}, {78, 2, 38, 1}, {79, 1, 0, 0},
        {99, 1, 20, 0}, {1, 3, 0, 0}, {1, 4, 0, 1}, {5, 9, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(image.pixel(c.x, c.y), qRgb(c.textureX, c.textureY, 7)) << c.x << "," << c.y;
}

TEST(PaintBackground, UnreadableTextureLeavesTheImage)
{
    QByteArray block = SyntheticImageBlock();
    const auto span = PictureLocation(10, block.size());
    block.replace(span->offset, 8, QByteArray(8, 'x'));
    QImage image = Canvas(20, 20);
    PaintBackground(image, 1, 0, 0, ImageAssets(block));
    EXPECT_EQ(image.pixel(10, 10), kUntouched);
}

TEST(PaintBackground, UnknownNumberPaintsBlack)
{
    QImage image = Canvas(4, 4);
    PaintBackground(image, 22, 0, 0, ImageAssets());
    EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace quorvel
