/*
 * Checks the lookup tables behind the pictures. They map the screen's work height to a toolbar
 * icon set, each set to its picture numbers, background numbers to tile styles, and styles to body
 * pictures. They also map picture numbers to byte spans in the container's image block.
 * PictureLocation lays pictures 1 to 9 from the start of the block and 10 to 17 from its end, so a
 * longer block moves only the later ones.
 */
#include "core/content/container_layout.h"
#include "core/content/image_selection.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(ToolbarIconSet, ThresholdsAt768And864)
{
    struct Case {
        std::int32_t workHeight;
        ToolbarIconSet set;
        std::int32_t height;
    };
    const Case cases[] = {
        {0, ToolbarIconSet::Small, 38},     {767, ToolbarIconSet::Small, 38},  {768, ToolbarIconSet::Medium, 42},
        {863, ToolbarIconSet::Medium, 42}, {864, ToolbarIconSet::Large, 48},  {1076, ToolbarIconSet::Large, 48},
    };
    // Each boundary is checked on both sides: 767 and 768, then 863 and 864.
    for (const Case& c : cases) {
        EXPECT_EQ(IconSetFor(c.workHeight), c.set) << c.workHeight;
        EXPECT_EQ(IconHeightFor(IconSetFor(c.workHeight)), c.height) << c.workHeight;
    }
}

TEST(ToolbarIconSet, PicturesOfEachSet)
{
    const IconSetPictures small = PicturesOf(ToolbarIconSet::Small);
    EXPECT_EQ(small.settings, 1);
    EXPECT_EQ(small.withdraw, 2);
    EXPECT_EQ(small.redo, 3);
    EXPECT_EQ(small.gridView, 4);
    EXPECT_EQ(small.reward, 9);
    const IconSetPictures medium = PicturesOf(ToolbarIconSet::Medium);
    EXPECT_EQ(medium.settings, 5);
    EXPECT_EQ(medium.withdraw, 6);
    EXPECT_EQ(medium.redo, 7);
    EXPECT_EQ(medium.gridView, 8);
    EXPECT_EQ(medium.reward, 0);  // the medium set leaves the reward picture alone
}

TEST(TileStyle, ByBackgroundNumber)
{
    const TileStyle expected[22] = {
        TileStyle::A, TileStyle::A, TileStyle::A, TileStyle::A, TileStyle::A, TileStyle::A,
        TileStyle::A, TileStyle::A, TileStyle::A, TileStyle::A, TileStyle::C, TileStyle::C,
        TileStyle::C, TileStyle::C, TileStyle::B, TileStyle::C, TileStyle::B, TileStyle::C,
        TileStyle::B, TileStyle::B, TileStyle::B, TileStyle::C,
    };
    for (int number = 0; number < 22; ++number)
        EXPECT_EQ(TileStyleFor(number), expected[number]) << number;
    // Numbers outside 0 to 21 fall back to style A.
    for (int number : {-1, 22, 1000})
        EXPECT_EQ(TileStyleFor(number), TileStyle::A) << number;
}

TEST(TileStyle, BodyPictures)
{
    struct Case {
        TileStyle style;
        int normal, highlighted;
    };
    const Case cases[] = {{TileStyle::A, 15, 14}, {TileStyle::B, 17, 16}, {TileStyle::C, 13, 12}};
    for (const Case& c : cases) {
        EXPECT_EQ(TileBodyPicture(c.style, TileBodyKind::Normal), c.normal);
        EXPECT_EQ(TileBodyPicture(c.style, TileBodyKind::Highlighted), c.highlighted);
    }
}

// Each picture starts where the previous one ends and the last ends at the block size, so the
// seventeen spans cover the block exactly.
TEST(PictureLocation, FullBlockIsCoveredWithoutGaps)
{
    std::int64_t next = 0;
    for (int number = 1; number <= 17; ++number) {
        const auto span = PictureLocation(number, container::kImageBlockSize);
        ASSERT_TRUE(span) << number;
        EXPECT_EQ(span->offset, next) << number;
        next = span->offset + span->size;
    }
    EXPECT_EQ(next, container::kImageBlockSize);
    // Picture 10 starts 94472 bytes before the end; since the longer-block test puts it at 53895,
    // the block size is 53895 + 94472 = 148367.
    EXPECT_EQ(PictureLocation(10, container::kImageBlockSize)->offset, container::kImageBlockSize - 94472);
    EXPECT_EQ(PictureLocation(17, container::kImageBlockSize)->offset, container::kImageBlockSize - 6560);
}

TEST(PictureLocation, LaterPicturesCountFromTheEnd)
{
    // Ten extra bytes leave picture 9 at its fixed offset and shift pictures 10 and 17 by exactly
    // 10.
    const std::int64_t longer = container::kImageBlockSize + 10;
    EXPECT_EQ(PictureLocation(9, longer)->offset, 46399);
    EXPECT_EQ(PictureLocation(10, longer)->offset, 53895 + 10);
    EXPECT_EQ(PictureLocation(17, longer)->offset, 141807 + 10);
}

// Only numbers 1 to 17 are valid. A block of 50000 would start picture 10 at 50000 - 94472, below
// zero. Picture 9 ends at 53895, one byte past a block of 148367 - 94473 = 53894. Picture 17 in a
// block of exactly 6560 starts at offset 0 and fits.
TEST(PictureLocation, RefusesSpansOutsideTheBlock)
{
    EXPECT_FALSE(PictureLocation(0, container::kImageBlockSize));
    EXPECT_FALSE(PictureLocation(18, container::kImageBlockSize));
    EXPECT_FALSE(PictureLocation(1, 100));                                // block too short from the start
    EXPECT_FALSE(PictureLocation(10, 50000));                             // would start before the block
    EXPECT_FALSE(PictureLocation(9, container::kImageBlockSize - 94473));  // runs past the end
    EXPECT_TRUE(PictureLocation(17, 6560));
}

}  // namespace
}  // namespace quorvel
