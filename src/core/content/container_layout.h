#pragma once
// The fixed layout of the data container "data0.qvl": one zlib stream whose inflated bytes are ten
// blocks back to back. There is no directory inside the file; these numbers are its format.
#include <array>
#include <cstdint>

namespace quorvel::container {

struct Block {
    int number;        // 1..10
    std::int64_t offset;
    std::int64_t size;
    const char* what;
};

inline constexpr std::int64_t kInflatedSize = 24998354;

inline constexpr std::array<Block, 10> kBlocks{{
    {1, 0, 148367, "images (17 PNG files)"},
    {2, 148367, 5290, "level characters"},
    {3, 153657, 189008, "meanings"},
    {4, 342665, 18494, "pinyin"},
    {5, 361159, 15288, "voice index"},
    {6, 376447, 3226179, "voice clips (MP3)"},
    {7, 3602626, 11785184, "font \"Font Kaiti\""},
    {8, 15387810, 2525180, "font \"SimHei\""},
    {9, 17912990, 4597076, "font \"SimCursive\""},
    {10, 22510066, 2488288, "font \"Traditional\""},
}};

inline constexpr int kImageBlock = 0;      // indices into kBlocks
inline constexpr int kLevelCharsBlock = 1;
inline constexpr int kMeaningsBlock = 2;
inline constexpr int kPinyinBlock = 3;
inline constexpr int kVoiceIndexBlock = 4;
inline constexpr int kVoiceClipsBlock = 5;
inline constexpr int kFirstFontBlock = 6;
inline constexpr int kFontCount = 4;

inline constexpr std::int64_t kImageBlockSize = 148367;
inline constexpr std::int64_t kTextAndVoiceSize = 3454259;  // blocks 2..6
inline constexpr std::int64_t kVoiceClipsSize = 3226179;

// The 17 pictures of the image block, in order.
struct Picture {
    int number;  // 1..17
    std::int32_t offset;
    std::int32_t size;
    const char* what;
};

inline constexpr std::array<Picture, 17> kPictures{{
    {1, 0, 5315, "settings button, small set"},
    {2, 5315, 5395, "withdraw button, small set"},
    {3, 10710, 5402, "redo button, small set"},
    {4, 16112, 5120, "grid-view button, small set"},
    {5, 21232, 6289, "settings button, medium set"},
    {6, 27521, 6452, "withdraw button, medium set"},
    {7, 33973, 6413, "redo button, medium set"},
    {8, 40386, 6013, "grid-view button, medium set"},
    {9, 46399, 7496, "reward picture, small"},
    {10, 53895, 746, "background texture 1"},
    {11, 54641, 28872, "background texture 2"},
    {12, 83513, 14122, "tile body style C, highlighted"},
    {13, 97635, 7241, "tile body style C, normal"},
    {14, 104876, 14492, "tile body style A, highlighted"},
    {15, 119368, 8414, "tile body style A, normal"},
    {16, 127782, 14025, "tile body style B, highlighted"},
    {17, 141807, 6560, "tile body style B, normal"},
}};

inline constexpr std::int32_t kSmallIconSetSize = 21232;
inline constexpr std::int32_t kMediumIconSetSize = 25167;

// Line counts the game relies on.
inline constexpr std::array<int, 6> kLevelSizes{178, 163, 276, 451, 640, 924};
inline constexpr int kCharacterCount = 2632;

}  // namespace quorvel::container
