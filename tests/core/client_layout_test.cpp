// The board laid out for a window the player sized: the tiles fit both ways, as large as they can,
// the board centred across the width, the controls inside the window.
#include "core/layout/window_layout.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

WindowLayoutInput Screen1920()
{
    WindowLayoutInput input;
    input.screenWidth = 1920;
    input.screenHeight = 1080;
    input.frameSize = 4;
    input.taskbarHeight = 40;
    input.settingsTextWidth = [](const QString& text, std::int32_t fontHeight) {
        return std::int32_t(text.size()) * fontHeight / 2;
    };
    return input;
}

// The rightmost pixel column and lowest pixel row any tile covers, and the leftmost column.
struct Extent {
    int left = 1 << 20;
    int right = 0;
    int top = 1 << 20;
    int bottom = 0;
};
Extent TilesExtent(const WindowLayout& layout)
{
    Extent e;
    for (const SlotPos& slot : layout.slotPositions) {
        e.left = std::min(e.left, slot.left);
        e.top = std::min(e.top, slot.top);
        e.right = std::max(e.right, slot.left + layout.tiles.tileWidth);
        e.bottom = std::max(e.bottom, slot.top + layout.tiles.tileHeight);
    }
    return e;
}

// The controls lie in the board area, which reaches one pixel past the window on every side.
bool Inside(const LayoutRect& r, int width, int height)
{
    return r.left >= 0 && r.top >= 0 && r.left + r.width <= width + 2 && r.top + r.height <= height + 2;
}

TEST(ClientLayout, TilesFitEveryWindowShapeAndStayAsLargeAsTheyCan)
{
    const struct {
        int width, height;
        const char* shape;
    } sizes[] = {
        {1400, 900, "landscape"}, {700, 1100, "tall and narrow"}, {1800, 520, "wide and short"},
        {1024, 768, "small"},     {3840, 2100, "large"},          {480, 360, "the smallest"},
    };
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.shape);
        const WindowLayout layout = ComputeClientLayout(Screen1920(), size.width, size.height);
        EXPECT_EQ(layout.formWidth, size.width);
        EXPECT_EQ(layout.formHeight, size.height);
        const Extent tiles = TilesExtent(layout);
        EXPECT_GE(tiles.left, 0);
        EXPECT_GE(tiles.top, 0);
        EXPECT_LE(tiles.right, size.width);
        EXPECT_LE(tiles.bottom, size.height);
        // Centred across: the long rows (slots 0 to 11), which the eye takes for the board, stand
        // in equal gaps; the end tiles stick out of them.
        const int leftGap = layout.slotPositions[0].left;
        const int rightGap = size.width - (layout.slotPositions[11].left + layout.tiles.tileWidth);
        EXPECT_LE(std::abs(leftGap - rightGap), 1) << leftGap << " vs " << rightGap;
        // One pixel more of tile height would no longer fit the width, unless the height is the limit.
        if (layout.tileClientHeight < size.height) {
            const WindowLayout wider = ComputeClientLayout(Screen1920(), size.width * 2, size.height);
            EXPECT_GT(wider.tiles.tileHeight, layout.tiles.tileHeight) << "the width held the tiles back";
        }
        for (const LayoutRect& control : {layout.settingsButton, layout.recordButton, layout.withdrawButton,
                                          layout.redoButton, layout.logo, layout.settingsPanel})
            EXPECT_TRUE(Inside(control, size.width, size.height))
                << control.left << "," << control.top << " " << control.width << "x" << control.height;
    }
}

TEST(ClientLayout, TheFirstLayoutsSizeGivesTheFirstLayoutsTiles)
{
    // A window the player leaves at the size the start gave it keeps the tiles of the start.
    WindowLayoutInput input = Screen1920();
    input.currentFormHeight = 751;
    input.settingsTextWidth = [](const QString& text, std::int32_t fontHeight) {
        return std::int32_t(text.size()) * fontHeight / 2;
    };
    const WindowLayout first = ComputeWindowLayout(input);
    const WindowLayout again = ComputeClientLayout(input, first.formWidth, first.formHeight);
    EXPECT_EQ(again.tiles.tileHeight, first.tiles.tileHeight);
    EXPECT_EQ(again.slotPositions[0].left, first.slotPositions[0].left);
    EXPECT_EQ(again.slotPositions[0].top, first.slotPositions[0].top);
    EXPECT_EQ(again.settingsButton, first.settingsButton);
}

TEST(ClientLayout, ASmallerWindowThanTheSmallestIsLaidOutAsTheSmallest)
{
    const WindowLayout layout = ComputeClientLayout(Screen1920(), 100, 80);
    EXPECT_EQ(layout.formWidth, kMinimumClientWidth);
    EXPECT_EQ(layout.formHeight, kMinimumClientHeight);
    EXPECT_GT(layout.tiles.tileHeight, 0);
}

}  // namespace
}  // namespace quorvel
