#pragma once
// Fitting the character panel below the board: its face, font height, width and place.
// Text width is measured by the caller (it owns the fonts); everything else is arithmetic.
#include <QString>
#include <cstdint>
#include <functional>

namespace quorvel {

// Face for a panel text. Without a Chinese interface a text holding an ideograph (a code unit
// above U+4DFF) takes hintFace, or kaitiFace when hintFace is empty; texts shorter than the
// ideograph limit (999 with a Chinese interface) take "Tahoma"; anything else keeps currentFace.
QString HintPanelFace(const QString& text, bool chineseUi, const QString& hintFace, const QString& kaitiFace,
                      const QString& currentFace);

// Width of the panel text at a font height, in pixels.
using HintTextWidth = std::function<std::int32_t(std::int32_t fontHeight)>;

struct HintPanelSize {
    std::int32_t fontHeight = 0;  // the label's font height
    std::int32_t width = 0;       // the label's width
};

// Starting height: client height div 33 - text length div 38; width: window width - 5 x logo width.
// The height then drops one by one while the text is wider than width x 20 div 11; when it dropped,
// the label gets one more than the height at which the text fitted. The search stops at height 1,
// so a panel too narrow for any height cannot hang the game.
HintPanelSize FitHintPanel(std::int32_t clientHeight, std::int32_t windowWidth, std::int32_t logoWidth,
                           std::int32_t textLength, const HintTextWidth& textWidth);

// Centres the label between `areaTop` (bottom of the board's bottom row, or of the protocol grid)
// and `areaBottom` (the panel's height).
std::int32_t HintPanelTop(std::int32_t areaTop, std::int32_t areaBottom, std::int32_t labelHeight);

// Centres the label on the board panel.
std::int32_t HintPanelLeft(std::int32_t panelWidth, std::int32_t labelWidth);

}  // namespace quorvel
