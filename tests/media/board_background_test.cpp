#include "media/image_assets.h"
#include "image_block_fixture.h"
#include "media/board_background.h"
#include "core/board/background_table.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using testing::PutPicture;
using testing::SyntheticImageBlock;

const QRgb kUntouched = qRgb(255, 0, 255);

// Background `number` of a `size` board, painted over an untouched canvas in `area` only (the whole
// board when empty), at `ratio` device pixels per board pixel.
QImage Painted(int number, QSize size, const ImageAssets& assets, QRect area = {}, qreal ratio = 1)
{
    QImage image(size * ratio, QImage::Format_RGB32);
    image.fill(kUntouched);
    image.setDevicePixelRatio(ratio);
    BoardBackground background;
    background.Set(number, size, assets);
    QPainter painter(&image);
    background.Paint(painter, area.isEmpty() ? QRect(QPoint(0, 0), size) : area);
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

ImageAssets AssetsWithTexture(const QImage& texture)
{
    QByteArray block = SyntheticImageBlock();
    PutPicture(block, 11, texture);  // background 2's texture
    return ImageAssets(block);
}

TEST(BoardBackground, BlackFillsTheWholeBoardForBackground0AnUnknownNumberAndBeforeAnySet)
{
    const ImageAssets assets(SyntheticImageBlock());
    for (const int number : {0, 22, -1}) {
        const QImage image = Painted(number, QSize(30, 20), assets);
        for (const QPoint p : {QPoint(0, 0), QPoint(29, 0), QPoint(0, 19), QPoint(29, 19), QPoint(15, 10)})
            EXPECT_EQ(image.pixel(p), qRgb(0, 0, 0)) << number << " at " << p.x() << "," << p.y();
    }
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(kUntouched);
    QPainter painter(&image);
    BoardBackground().Paint(painter, image.rect());
    EXPECT_EQ(image.pixel(4, 4), qRgb(0, 0, 0));
}

TEST(BoardBackground, GradientOfBackground9)
{
    const QImage image = Painted(9, QSize(3, 512), ImageAssets());
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(image.pixel(x, 0), qRgb(220, 220, 220));
        EXPECT_EQ(image.pixel(x, 256), qRgb(110, 110, 110));
        EXPECT_EQ(image.pixel(x, 511), qRgb(1, 1, 1));
    }
}

TEST(BoardBackground, GradientChannelsLandInTheirPlace)
{
    const QImage image = Painted(3, QSize(40, 100), ImageAssets());
    EXPECT_EQ(image.pixel(1, 0), qRgb(110, 135, 239));
    EXPECT_EQ(image.pixel(1, 50), qRgb(56, 74, 167));
    EXPECT_EQ(image.pixel(39, 50), qRgb(56, 74, 167)) << "every column of a row alike";
}

TEST(BoardBackground, TextureCopiesOverlapByOnePixel)
{
    const QImage image = Painted(2, QSize(100, 10), AssetsWithTexture(CoordinateTexture(40, 3)));
    // Row 0 and column 0 stay black.
    EXPECT_EQ(image.pixel(0, 5), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(50, 0), qRgb(0, 0, 0));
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

TEST(BoardBackground, AnUnreadableTextureLeavesTheBoardBlack)
{
    QByteArray block = SyntheticImageBlock();
    const auto span = PictureLocation(10, block.size());
    block.replace(span->offset, 8, QByteArray(8, 'x'));
    const QImage image = Painted(1, QSize(20, 20), ImageAssets(block));
    EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 0));
}

// A repaint fills only its own part, with exactly the pixels a paint of the whole board has there,
// wherever the part starts within the pattern; past the board's edge it is black.
TEST(BoardBackground, APartIsPaintedAsTheWholeBoardShowsIt)
{
    const QSize size(100, 60);
    const ImageAssets assets = AssetsWithTexture(CoordinateTexture(40, 13));
    const QRect parts[] = {{37, 5, 50, 23}, {0, 0, 1, 1}, {0, 0, 7, 30}, {40, 13, 39, 12}, {81, 50, 19, 10}, {95, 55, 20, 20}};
    for (const int number : {2, 9, 0}) {
        const QImage whole = Painted(number, size, assets);
        for (const QRect& part : parts) {
            const QImage image = Painted(number, size, assets, part);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    const QRgb expected = part.contains(x, y) ? whole.pixel(x, y) : kUntouched;
                    ASSERT_EQ(image.pixel(x, y), expected)
                        << "background " << number << ", part at " << part.x() << "," << part.y() << ", pixel " << x
                        << "," << y;
                }
        }
    }
}

// A board that changes size shows the background a fresh one of that size shows: the texture is
// kept, the gradient runs over the new height.
TEST(BoardBackground, ANewSizePaintsAsAFreshBoardOfThatSize)
{
    const ImageAssets assets = AssetsWithTexture(CoordinateTexture(17, 9));
    for (const int number : {2, 9}) {
        BoardBackground resized;
        resized.Set(number, QSize(40, 30), assets);
        resized.Set(number, QSize(90, 70), assets);
        QImage image(90, 70, QImage::Format_RGB32);
        image.fill(kUntouched);
        {
            QPainter painter(&image);
            resized.Paint(painter, image.rect());
        }
        EXPECT_EQ(image, Painted(number, QSize(90, 70), assets)) << "background " << number;
    }
}

// At two device pixels per board pixel each board pixel becomes a square of its colour.
TEST(BoardBackground, AtRatioTwoEachBoardPixelIsASquareOfItsColour)
{
    const QSize size(60, 40);
    const ImageAssets assets = AssetsWithTexture(CoordinateTexture(17, 9));
    for (const int number : {2, 9}) {
        const QImage single = Painted(number, size, assets);
        const QImage twice = Painted(number, size, assets, {}, 2);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                for (const QPoint corner : {QPoint(0, 0), QPoint(1, 1)})
                    ASSERT_EQ(twice.pixel(QPoint(2 * x, 2 * y) + corner), single.pixel(x, y))
                        << "background " << number << " at " << x << "," << y;
    }
}

}  // namespace
}  // namespace quorvel
