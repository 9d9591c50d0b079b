#pragma once
// The usable screen area that sizes the window and picks the toolbar icons.
#include <cstdint>

namespace quorvel {

struct WorkArea {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Screen size minus the frame size; on a portrait screen the height is cut to 3/4 of the width,
// so the board keeps a landscape proportion.
WorkArea ComputeWorkArea(std::int32_t screenWidth, std::int32_t screenHeight, std::int32_t frameSize);

}  // namespace quorvel
