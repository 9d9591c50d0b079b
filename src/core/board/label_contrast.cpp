/*
 * Computes relative luminance and contrast ratios for packed colours. These choose a black or
 * white outline and move a label colour toward black or white until it reaches a target contrast
 * against every background behind it.
 */
#include "core/board/label_contrast.h"

#include "core/board/background_table.h"

#include <algorithm>
#include <cmath>

namespace quorvel {
namespace {

double Linear(std::uint32_t channel)
{
    const double value = channel / 255.0;
    // Undoes the sRGB transfer curve: values up to 0.04045 are linear, while brighter ones follow
    // the power curve, so 255 maps to 1.0.
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(std::uint32_t colour)
{
    // The weights sum to 1, so white gives exactly 1 and black gives 0.
    return 0.2126 * Linear(RedOf(colour)) + 0.7152 * Linear(GreenOf(colour)) + 0.0722 * Linear(BlueOf(colour));
}

double ContrastRatio(std::uint32_t first, std::uint32_t second)
{
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    // The 0.05 keeps the ratio finite for black: white on black gives (1 + 0.05) / (0 + 0.05) =
    // 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::uint32_t OutlineColourFor(std::uint32_t labelColour)
{
    return ContrastRatio(labelColour, kColourBlack) >= ContrastRatio(labelColour, kColourWhite) ? kColourBlack
                                                                                                : kColourWhite;
}

double WorstContrast(std::uint32_t colour, const std::vector<std::uint32_t>& behind)
{
    // 21 is the highest ratio possible, so it is the result when behind is empty.
    double worst = 21.0;
    for (std::uint32_t b : behind)
        worst = std::min(worst, ContrastRatio(colour, b));
    return worst;
}

namespace {
std::uint32_t Mix(std::uint32_t from, std::uint32_t to, int step, int steps)
{
    auto channel = [&](std::uint32_t a, std::uint32_t b) {
        // Rounds the blend by adding steps/2 before dividing; with channel 0 moving toward 255 at
        // step 1 of 64, (0·63 + 255 + 32) / 64 = 4.
        return static_cast<std::uint32_t>((a * static_cast<std::uint32_t>(steps - step) + b * static_cast<std::uint32_t>(step) +
                                           static_cast<std::uint32_t>(steps / 2)) /
                                          static_cast<std::uint32_t>(steps));
    };
    return ColourValue(channel(RedOf(from), RedOf(to)), channel(GreenOf(from), GreenOf(to)),
                       channel(BlueOf(from), BlueOf(to)));
}
}  // namespace

std::uint32_t ReadableLabelColour(std::uint32_t design, const std::vector<std::uint32_t>& behind, double target)
{
    if (WorstContrast(design, behind) >= target)
        return design;
    constexpr int kSteps = 64;
    // Steps are tried from smallest up, black before white at each, so the first hit is the
    // smallest change; step 64 is pure black or white.
    for (int step = 1; step <= kSteps; ++step)
        for (std::uint32_t toward : {kColourBlack, kColourWhite}) {
            const std::uint32_t mixed = Mix(design, toward, step, kSteps);
            if (WorstContrast(mixed, behind) >= target)
                return mixed;
        }
    // Reached only when no mix meets the target.
    return WorstContrast(kColourBlack, behind) >= WorstContrast(kColourWhite, behind) ? kColourBlack : kColourWhite;
}

}  // namespace quorvel
