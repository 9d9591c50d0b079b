/*
 * Maps the work height to a toolbar icon set, and an icon set or a background number to picture
 * numbers of the image block. PictureLocation turns such a number into a byte span of the block as
 * it was actually read. The functions hold no state and depend only on their arguments and the
 * container's picture table.
 */
#include "core/content/image_selection.h"

#include "core/content/container_layout.h"

namespace quorvel {

namespace {
constexpr std::int32_t kLargeSetMinimum = 864;
constexpr std::int32_t kMediumSetMinimum = 768;
constexpr int kFirstPictureFromEnd = 10;
}  // namespace

ToolbarIconSet IconSetFor(std::int32_t workHeight)
{
    // The bounds leave no gap: 864 and above is large, 767 and below small, and only 768..863
    // reaches the medium return.
    if (workHeight >= kLargeSetMinimum)
        return ToolbarIconSet::Large;
    if (workHeight < kMediumSetMinimum)
        return ToolbarIconSet::Small;
    return ToolbarIconSet::Medium;
}

std::int32_t IconHeightFor(ToolbarIconSet set)
{
    switch (set) {
    case ToolbarIconSet::Small:
        return 38;
    case ToolbarIconSet::Medium:
        return 42;
    case ToolbarIconSet::Large:
        break;
    }
    // The large set falls out of the switch to 48, so the switch returns only for the two block
    // sets.
    return 48;
}

IconSetPictures PicturesOf(ToolbarIconSet set)
{
    switch (set) {
    case ToolbarIconSet::Small:
        return {1, 2, 3, 4, 9};
    case ToolbarIconSet::Medium:
        return {5, 6, 7, 8, 0};
    case ToolbarIconSet::Large:
        break;
    }
    // The large set gets all-zero numbers, and PictureLocation rejects any number below 1.
    return {};
}

TileStyle TileStyleFor(int backgroundNumber)
{
    switch (backgroundNumber) {
    case 14:
    case 16:
    case 18:
    case 19:
    case 20:
        return TileStyle::B;
    case 10:
    case 11:
    case 12:
    case 13:
    case 15:
    case 17:
    case 21:
        return TileStyle::C;
    // Any unlisted number, including zero or a negative one, gets the A style.
    default:
        return TileStyle::A;
    }
}

int TileBodyPicture(TileStyle style, TileBodyKind kind)
{
    const bool lit = kind == TileBodyKind::Highlighted;
    switch (style) {
    case TileStyle::B:
        return lit ? 16 : 17;
    case TileStyle::C:
        return lit ? 12 : 13;
    case TileStyle::A:
        break;
    }
    // Style A is handled after the switch, as the large icon set is above.
    return lit ? 14 : 15;
}

std::optional<PictureSpan> PictureLocation(int number, std::int64_t blockLength)
{
    // Numbers count from 1, so picture n is table entry n - 1.
    if (number < 1 || number > static_cast<int>(container::kPictures.size()))
        return std::nullopt;
    const auto& picture = container::kPictures[static_cast<std::size_t>(number - 1)];
    PictureSpan span{picture.offset, picture.size};
    // Pictures from number 10 up keep their distance from the block's end rather than their start
    // offset. For example, if the block read is 100 bytes shorter than kImageBlockSize, each of
    // them moves 100 bytes earlier.
    if (number >= kFirstPictureFromEnd) {
        const std::int64_t distanceFromEnd = container::kImageBlockSize - picture.offset;
        span.offset = blockLength - distanceFromEnd;
    }
    // A block too short to reach back to an end-relative picture gives a negative offset and is
    // rejected.
    if (span.offset < 0 || span.offset + span.size > blockLength)
        return std::nullopt;
    return span;
}

}  // namespace quorvel
