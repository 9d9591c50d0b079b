#include "core/board/label_contrast.h"

#include "core/board/background_table.h"

#include <algorithm>
#include <cmath>

namespace quorvel {
namespace {

double Linear(std::uint32_t channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(std::uint32_t colour)
{
    return 0.2126 * Linear(RedOf(colour)) + 0.7152 * Linear(GreenOf(colour)) + 0.0722 * Linear(BlueOf(colour));
}

double ContrastRatio(std::uint32_t first, std::uint32_t second)
{
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::uint32_t OutlineColourFor(std::uint32_t labelColour)
{
    return ContrastRatio(labelColour, kColourBlack) >= ContrastRatio(labelColour, kColourWhite) ? kColourBlack
                                                                                                : kColourWhite;
}

}  // namespace quorvel
