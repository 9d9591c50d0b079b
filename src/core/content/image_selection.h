#pragma once
// Which picture of the image block serves which toolbar icon or tile body. Pure rules: decoding
// lives in comm/image_assets.
#include <cstdint>
#include <optional>

namespace quorvel {

// The large set is the window's own 48-pixel design; the others come from the image block.
enum class ToolbarIconSet { Large, Medium, Small };

// Work heights of 864 and more keep the large set, 768..863 take the medium, below 768 the small.
ToolbarIconSet IconSetFor(std::int32_t workHeight);

// The toolbar images' height for a set: 48, 42 or 38.
std::int32_t IconHeightFor(ToolbarIconSet set);

// Picture numbers (1..17) of one block set; reward is 0 where the set leaves the reward picture
// alone (the medium set). Not defined for the large set, which is not in the block.
struct IconSetPictures {
    int settings = 0;
    int withdraw = 0;
    int redo = 0;
    int gridView = 0;
    int reward = 0;
};
IconSetPictures PicturesOf(ToolbarIconSet set);

// The three tile body designs; the background number decides which one a deal uses.
enum class TileStyle { A, B, C };
TileStyle TileStyleFor(int backgroundNumber);

enum class TileBodyKind { Normal, Highlighted };  // "tile" and "tilec"

// The picture number of a tile body: A 15/14, B 17/16, C 13/12 (normal/highlighted).
int TileBodyPicture(TileStyle style, TileBodyKind kind);

// The two background textures.
inline constexpr int kTexturePicture1 = 10;
inline constexpr int kTexturePicture2 = 11;

// Where a picture's bytes lie in a block of `blockLength` bytes. Pictures 10..17 are addressed
// from the end of the block, the others from its start. Empty when the number is unknown or the
// span would leave the block (a short block must not be read past its end).
struct PictureSpan {
    std::int64_t offset = 0;
    std::int64_t size = 0;
};
std::optional<PictureSpan> PictureLocation(int number, std::int64_t blockLength);

}  // namespace quorvel
