#include "core/board/slot_table.h"

#include <gtest/gtest.h>

#include "core/board/slot_model.h"

namespace quorvel {
namespace {

struct Geometry {
    std::int32_t clientHeight, tileWidth, tileHeight, stepX, stepY;
};

// The sizes of a 751-pixel client area: TileHeight 87, TileWidth 67, steps 12 and 7.
constexpr Geometry k751{751, 67, 87, 7, 12};

TEST(SlotTableTest, HandComputedPlacesAt751) {
    const auto p = ComputeSlotTable(k751.clientHeight, k751.tileWidth, k751.tileHeight, k751.stepX, k751.stepY);
    // S = 60, R = 75, T0 = (751 - 600 - 12) div 2 = 69.
    struct Case {
        std::int32_t slot, left, top;
    };
    const Case cases[] = {
        {0, 134, 69},    // row 0, column 0
        {11, 794, 69},   // row 0, column 11
        {12, 254, 144},  // row 1, column 2
        {30, 74, 332},   // left end: top(20) + 87 x 30 div 23 = 219 + 113
        {55, 854, 332},  // right end tiles at the height of slot 30
        {56, 914, 332},
        {86, 794, 594},  // row 7, column 11
        {87, 307, 132},  // layer 2 over slot 13
        {139, 413, 258}, // layer 4 over row 3, column 5
        {143, 439, 286}, // top(139) + 67 div 2 - 7 + 2, left(139) + 33 - 7
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p[c.slot].left, c.left) << "slot " << c.slot;
        EXPECT_EQ(p[c.slot].top, c.top) << "slot " << c.slot;
    }
}

// Every slot on the grid, at several sizes, lies where the grid form puts it: layer n at row r,
// column c has top T0 + r x R - (n-1) x LayerStepY and left 2 x TileWidth + c x S - (n-1) x LayerStepX.
TEST(SlotTableTest, GridSlotsMatchTheWrittenOutGridForm) {
    const Geometry sizes[] = {k751, {968, 87, 112, 10, 15}, {1040, 93, 120, 11, 17}, {500, 45, 58, 4, 7}};
    for (const Geometry& g : sizes) {
        const auto p = ComputeSlotTable(g.clientHeight, g.tileWidth, g.tileHeight, g.stepX, g.stepY);
        const std::int32_t S = g.tileWidth - g.stepX;
        const std::int32_t R = g.tileHeight - g.stepY;
        const std::int32_t T0 = (g.clientHeight - 8 * R - g.stepY) / 2;
        for (std::int32_t slot = 0; slot < kSlotCount; ++slot) {
            const SlotPlace& place = SlotPlaces()[slot];
            if (place.HalfRow % 2 != 0) continue;  // end tiles and the top tile: own formulas
            const std::int32_t up = place.Layer - 1;
            EXPECT_EQ(p[slot].top, T0 + place.HalfRow / 2 * R - up * g.stepY) << "slot " << slot;
            EXPECT_EQ(p[slot].left, 2 * g.tileWidth + place.HalfColumn / 2 * S - up * g.stepX) << "slot " << slot;
        }
    }
}

TEST(SlotTableTest, DivisionsTruncateTowardZero) {
    // (11 - 8 x 75 - 12) div 2 = -601 div 2 = -300 (flooring would give -301).
    const auto p = ComputeSlotTable(11, 67, 87, 7, 12);
    EXPECT_EQ(p[0].top, -300);
}

}  // namespace
}  // namespace quorvel
