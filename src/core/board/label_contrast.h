#pragma once
// How readable a label is over the board: contrast ratios by the usual relative-luminance rule,
// and the outline colour that keeps a label readable whatever background lies behind it.
#include <cstdint>
#include <vector>

namespace quorvel {

// Relative luminance (0 black .. 1 white) of a colour in the board's layout (red in the low byte).
double RelativeLuminance(std::uint32_t colour);

// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(std::uint32_t first, std::uint32_t second);

// Black or white, whichever stands further from `labelColour`. Around every glyph the label's
// text then meets its outline, never the background; for any colour the better of the two reaches
// at least 4.58:1 (the square root of 21).
std::uint32_t OutlineColourFor(std::uint32_t labelColour);

// The lowest contrast of `colour` against any of `behind`; 21 for nothing behind.
double WorstContrast(std::uint32_t colour, const std::vector<std::uint32_t>& behind);

// A label's colour made readable on the background colours `behind` it, as a player sees the
// glyphs: the design colour when it reaches `target` against every one of them, otherwise that
// colour mixed toward black or toward white, whichever needs less, just far enough. Where no mix
// reaches it (a background both dark and light), black or white, whichever stands further.
std::uint32_t ReadableLabelColour(std::uint32_t design, const std::vector<std::uint32_t>& behind, double target = 4.5);

}  // namespace quorvel
