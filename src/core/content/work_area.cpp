/*
 * Derives the window's work area from the screen and frame sizes.
 */
#include "core/content/work_area.h"

namespace quorvel {

WorkArea ComputeWorkArea(std::int32_t screenWidth, std::int32_t screenHeight, std::int32_t frameSize)
{
    WorkArea area{screenWidth - frameSize, screenHeight - frameSize};
    // A 1080x1920 screen with no frame gives a 1080x810 area.
    if (area.height > area.width)
        area.height = area.width * 75 / 100;
    return area;
}

}  // namespace quorvel
