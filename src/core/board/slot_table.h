#pragma once
// Pixel places of the 144 tiles of the five-layer board, derived from the tile size.
#include <array>
#include <cstdint>

namespace quorvel {

inline constexpr std::int32_t kSlotCount = 144;

struct SlotPos {
    std::int32_t left;
    std::int32_t top;
};

// Places every slot for a client area `clientHeight` high. All arithmetic is 32-bit and every
// division truncates toward zero, so the result is the same on every platform. Each slot's
// formula reads only slots with smaller numbers, as the layout places them in order.
std::array<SlotPos, kSlotCount> ComputeSlotTable(std::int32_t clientHeight, std::int32_t tileWidth,
                                                 std::int32_t tileHeight, std::int32_t layerStepX,
                                                 std::int32_t layerStepY);

}  // namespace quorvel
