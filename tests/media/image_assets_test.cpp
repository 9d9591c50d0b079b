/*
 * Tests that ImageAssets decodes numbered pictures from an image block, that its image and pixmap
 * accessors agree whichever is called first, and that missing or damaged pictures come back null.
 * The synthetic fixture block holds pictures 1 to 17, each a square whose side equals its number,
 * so a picture's width identifies it. The TileBodies test checks which picture LoadTileBody picks
 * for each background and kind. The ToolbarIcons tests check which set LoadToolbarIcons loads for
 * a screen height, and what it leaves untouched.
 */
#include "media/image_assets.h"
#include "image_block_fixture.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using testing::PutPicture;
using testing::SyntheticImageBlock;

// The width identifies the picture because each synthetic picture is number pixels square. A null
// pixmap gives 0, which matches no valid number.
int PictureNumberOf(const QPixmap& pixmap)
{
    return pixmap.isNull() ? 0 : pixmap.width();
}

TEST(ImageAssets, DecodesEveryPictureFromItsPlace)
{
    const ImageAssets assets(SyntheticImageBlock());
    // Places 1 to 17 are filled; 0 and 18 lie outside and give null images.
    for (int number = 1; number <= 17; ++number) {
        EXPECT_EQ(assets.Picture(number).size(), QSize(number, number)) << number;
        EXPECT_EQ(assets.PicturePixmap(number).size(), QSize(number, number)) << number;
    }
    EXPECT_TRUE(assets.Picture(0).isNull());
    EXPECT_TRUE(assets.Picture(18).isNull());
}

// Like the real tile bodies, a picture whose edge fades out: its pixmap is premultiplied.
QImage TranslucentPicture(int number)
{
    QImage image(number, number, QImage::Format_ARGB32);
    // Alpha drops by 15 per column, from 255 at x=0 to 15 at x=16, so it stays in range for
    // pictures up to 17 wide and every column after the first is translucent.
    for (int y = 0; y < number; ++y)
        for (int x = 0; x < number; ++x)
            image.setPixel(x, y, qRgba(200 - 9 * x, 40 + 7 * y, 90, 255 - 15 * x));
    return image;
}

// Comparing both sides premultiplied lets a pixmap holding premultiplied pixels match the
// straight-alpha source picture.
QImage Premultiplied(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32_Premultiplied); }

TEST(ImageAssets, PixmapAndImageShowThePicturesPixelsWhicheverComesFirst)
{
    const int kBody = TileBodyPicture(TileStyle::A, TileBodyKind::Normal);
    QByteArray block = SyntheticImageBlock();
    // The tile body's place now holds a translucent picture, so the loop checks one opaque picture
    // and one translucent picture.
    PutPicture(block, kBody, TranslucentPicture(kBody));
    const QImage put[] = {testing::NumberedPicture(1), TranslucentPicture(kBody)};
    // Each round builds fresh assets, so only the order of the first two calls differs between
    // rounds.
    for (const bool imageFirst : {false, true}) {
        const ImageAssets assets(block);
        for (const QImage& picture : put) {
            const int number = picture.width();
            SCOPED_TRACE(::testing::Message()
                         << "picture " << number << (imageFirst ? ", image first" : ", pixmap first"));
            QImage image;
            QPixmap pixmap;
            if (imageFirst) {
                image = assets.Picture(number);
                pixmap = assets.PicturePixmap(number);
            } else {
                pixmap = assets.PicturePixmap(number);
                image = assets.Picture(number);
            }
            EXPECT_EQ(image, picture);  // the image keeps the alpha as it was stored
            EXPECT_EQ(Premultiplied(pixmap.toImage()), Premultiplied(picture));
            // Asked for again, the same pixels.
            EXPECT_EQ(Premultiplied(assets.PicturePixmap(number).toImage()), Premultiplied(picture));
        }
    }
}

TEST(ImageAssets, APixmapOfAKeptImageSharesItsPixels)
{
    // An opaque picture needs no conversion: the pixmap is the kept image, not a copy of it.
    const ImageAssets assets(SyntheticImageBlock());
    const QImage image = assets.Picture(5);
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
    // Equal bit pointers show that the pixmap's image uses the kept image's buffer rather than a
    // converted copy.
    EXPECT_EQ(assets.PicturePixmap(5).toImage().constBits(), image.constBits());
}

TEST(ImageAssets, LaterPicturesAreFoundFromTheBlockEnd)
{
    // A block with ten extra bytes before the end-addressed pictures.
    QByteArray block = SyntheticImageBlock(10);
    // The ten extra bytes sit ahead of the end-addressed pictures, so reading pictures 9, 10 and
    // 17 correctly shows they are located from the block end.
    const ImageAssets assets(block);
    EXPECT_EQ(assets.Picture(9).width(), 9);
    EXPECT_EQ(assets.Picture(10).width(), 10);
    EXPECT_EQ(assets.Picture(17).width(), 17);
}

TEST(ImageAssets, MissingOrDamagedPicturesAreNull)
{
    const ImageAssets empty;
    EXPECT_TRUE(empty.Picture(1).isNull());
    EXPECT_TRUE(LoadTileBody(empty, TileBodyKind::Normal, 0).isNull());

    QByteArray block = SyntheticImageBlock();
    // PictureLocation gives picture 6's offset for this block size. Overwriting its first 8 bytes
    // removes the PNG signature, while picture 7 next to it must still decode.
    const auto span = PictureLocation(6, block.size());
    block.replace(span->offset, 8, QByteArray(8, 'x'));  // no PNG signature any more
    const ImageAssets damaged(block);
    EXPECT_TRUE(damaged.Picture(6).isNull());
    EXPECT_EQ(damaged.Picture(7).width(), 7);
}

TEST(TileBodies, StyleAndKindPickThePicture)
{
    const ImageAssets assets(SyntheticImageBlock());
    struct Case {
        int background;
        TileBodyKind kind;
        int picture;
    };
    // Each case maps a background number and a body kind to a picture. For example, backgrounds 0
    // and 22 both give picture 15 when Normal.
    const Case cases[] = {
        {0, TileBodyKind::Normal, 15},   {9, TileBodyKind::Highlighted, 14}, {14, TileBodyKind::Normal, 17},
        {20, TileBodyKind::Highlighted, 16}, {15, TileBodyKind::Normal, 13}, {21, TileBodyKind::Highlighted, 12},
        {22, TileBodyKind::Normal, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureNumberOf(LoadTileBody(assets, c.kind, c.background)), c.picture) << c.background;
    // Highlighted twice, then normal: the normal body shows.
    QPixmap shown = LoadTileBody(assets, TileBodyKind::Highlighted, 3);
    shown = LoadTileBody(assets, TileBodyKind::Highlighted, 3);
    shown = LoadTileBody(assets, TileBodyKind::Normal, 3);
    EXPECT_EQ(PictureNumberOf(shown), 15);
}

ToolbarPictures DesignLikePictures()
{
    ToolbarPictures pictures;
    // Every icon starts 48x48 and the reward 54x100. A replaced picture then shows its number as
    // its width, and one left alone keeps these sizes.
    pictures.settings = pictures.newGame = pictures.withdraw = pictures.redo = pictures.gridView = QPixmap(48, 48);
    pictures.reward = QPixmap(54, 100);
    return pictures;
}

TEST(ToolbarIcons, SmallSetBelow768)
{
    const ImageAssets assets(SyntheticImageBlock());
    ToolbarPictures pictures = DesignLikePictures();
    // 767 is one below the 768 threshold, giving the small set: height 38, icons 1 to 4 and reward
    // 9. newGame reuses picture 1 with settings.
    LoadToolbarIcons(pictures, 767, assets);
    EXPECT_EQ(pictures.height, 38);
    EXPECT_EQ(PictureNumberOf(pictures.settings), 1);
    EXPECT_EQ(PictureNumberOf(pictures.withdraw), 2);
    EXPECT_EQ(PictureNumberOf(pictures.redo), 3);
    EXPECT_EQ(PictureNumberOf(pictures.gridView), 4);
    EXPECT_EQ(PictureNumberOf(pictures.reward), 9);
    EXPECT_EQ(PictureNumberOf(pictures.newGame), 1);

    // Moving to a tall screen reloads nothing.
    LoadToolbarIcons(pictures, 1076, assets);
    EXPECT_EQ(pictures.height, 38);
    EXPECT_EQ(PictureNumberOf(pictures.settings), 1);
}

TEST(ToolbarIcons, MediumSetFrom768LeavesTheRewardAlone)
{
    const ImageAssets assets(SyntheticImageBlock());
    ToolbarPictures pictures = DesignLikePictures();
    LoadToolbarIcons(pictures, 768, assets);
    EXPECT_EQ(pictures.height, 42);
    EXPECT_EQ(PictureNumberOf(pictures.settings), 5);
    EXPECT_EQ(PictureNumberOf(pictures.withdraw), 6);
    EXPECT_EQ(PictureNumberOf(pictures.redo), 7);
    EXPECT_EQ(PictureNumberOf(pictures.gridView), 8);
    EXPECT_EQ(PictureNumberOf(pictures.newGame), 5);
    EXPECT_EQ(pictures.reward.size(), QSize(54, 100));

    // A small set loaded earlier leaves its reward picture in place.
    ToolbarPictures afterSmall = DesignLikePictures();
    LoadToolbarIcons(afterSmall, 700, assets);
    // Going from 700 to 800 loads the medium icons over the small ones, but the reward stays
    // picture 9 from the small set.
    LoadToolbarIcons(afterSmall, 800, assets);
    EXPECT_EQ(PictureNumberOf(afterSmall.reward), 9);
    EXPECT_EQ(PictureNumberOf(afterSmall.settings), 5);
}

TEST(ToolbarIcons, LargeSetFrom864KeepsEverything)
{
    const ImageAssets assets(SyntheticImageBlock());
    ToolbarPictures pictures = DesignLikePictures();
    // From 864 nothing is loaded, so the design sizes and height 48 remain.
    LoadToolbarIcons(pictures, 864, assets);
    EXPECT_EQ(pictures.height, 48);
    EXPECT_EQ(pictures.settings.size(), QSize(48, 48));
    EXPECT_EQ(pictures.reward.size(), QSize(54, 100));
}

TEST(ToolbarIcons, UndecodablePictureKeepsThePreviousOne)
{
    QByteArray block = SyntheticImageBlock();
    const auto span = PictureLocation(6, block.size());
    block.replace(span->offset, 8, QByteArray(8, 'x'));
    const ImageAssets assets(block);
    ToolbarPictures pictures = DesignLikePictures();
    // At 800 the medium set would put picture 6 into withdraw. Because it fails to decode,
    // withdraw keeps its 48x48 pixmap, while redo still gets picture 7.
    LoadToolbarIcons(pictures, 800, assets);
    EXPECT_EQ(pictures.withdraw.size(), QSize(48, 48));
    EXPECT_EQ(PictureNumberOf(pictures.redo), 7);
}

TEST(ToolbarIcons, DesignSetIsTheLargeSet)
{
    const ToolbarPictures design = DesignToolbarPictures();
    EXPECT_EQ(design.height, 48);
    for (const QPixmap* icon : {&design.settings, &design.withdraw, &design.redo, &design.gridView, &design.newGame})
        EXPECT_EQ(icon->size(), QSize(48, 48));
    // A large screen loads no set, so the design's reward picture is the one a cleared board shows.
    EXPECT_FALSE(design.reward.isNull());
    // Matching cache keys show newGame and settings are one shared pixmap.
    EXPECT_EQ(design.newGame.cacheKey(), design.settings.cacheKey());
}

}  // namespace
}  // namespace quorvel
