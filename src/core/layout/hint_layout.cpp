/*
 * Chooses the font face for the character panel's text and fits the panel's font height, width and
 * centred place. The caller measures text widths through a callback, and everything else here is
 * integer arithmetic.
 */
#include "core/layout/hint_layout.h"

#include <algorithm>

namespace quorvel {

namespace {
constexpr char16_t kLastBeforeIdeographs = 0x4DFF;
constexpr qsizetype kChineseUiLimit = 999;
constexpr std::int32_t kSmallestFontHeight = 1;
}  // namespace

QString HintPanelFace(const QString& text, bool chineseUi, const QString& hintFace, const QString& kaitiFace,
                      const QString& currentFace)
{
    QString face = currentFace;
    qsizetype limit = kChineseUiLimit;
    const qsizetype n = text.size();
    if (!chineseUi) {
        if (n > 0) {
            // With no ideograph in the text, a limit of n + 1 keeps n below it, so the text gets
            // Tahoma further down. An ideograph at index i lowers the limit to i + 1, which is at
            // most n. For example, two Latin letters followed by an ideograph give n = 3 and a
            // limit of 3, so the text takes the hint face.
            limit = n + 1;
            for (qsizetype i = 0; i < n; ++i) {
                if (text.at(i).unicode() > kLastBeforeIdeographs) {
                    limit = i + 1;
                    break;
                }
            }
        }
        if (n >= limit)
            face = hintFace.isEmpty() ? kaitiFace : hintFace;
    }
    // Empty text without a Chinese interface keeps the limit of 999, so it also gets Tahoma.
    if (n < limit)
        face = QStringLiteral("Tahoma");
    return face;
}

HintPanelSize FitHintPanel(std::int32_t clientHeight, std::int32_t windowWidth, std::int32_t logoWidth,
                           std::int32_t textLength, const HintTextWidth& textWidth)
{
    HintPanelSize size;
    // A very long text on a low window would start at zero or below, which no font can take.
    size.fontHeight = std::max(kSmallestFontHeight, clientHeight / 33 - textLength / 38);
    size.width = windowWidth - 5 * logoWidth;
    const std::int32_t limit = size.width * 20 / 11;
    std::int32_t measured = size.fontHeight;
    // For example, a start height of 20 whose text first fits at 17 leaves the label at 18. If the
    // text never fits, the loop stops at 1 and the label gets 2.
    while (measured > kSmallestFontHeight && textWidth(measured) > limit)
        --measured;
    if (measured < size.fontHeight)
        size.fontHeight = measured + 1;
    return size;
}

std::int32_t HintPanelTop(std::int32_t areaTop, std::int32_t areaBottom, std::int32_t labelHeight)
{
    return areaTop + (areaBottom - areaTop - labelHeight) / 2;
}

std::int32_t HintPanelLeft(std::int32_t panelWidth, std::int32_t labelWidth)
{
    return (panelWidth - labelWidth) / 2;
}

}  // namespace quorvel
