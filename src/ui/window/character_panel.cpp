/*
 * A see-through label for the character panel that shows a text in one of three placings. Each
 * placing first hands the text to ShowText, which switches to tone-coloured rich text only when
 * pinyin colours are on. It then sets the font, a fixed size and the position, and raises the
 * label. SetFaces and SetPinyinColours only store values, so they must come before the texts they
 * concern.
 */
#include "ui/window/character_panel.h"

#include "core/layout/hint_layout.h"
#include "core/learn/tone_colours.h"
#include "ui/window/game_tooltips.h"

#include <QFontMetrics>

namespace quorvel {

CharacterPanel::CharacterPanel(QWidget* parent) : QLabel(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Word wrap is what makes heightForWidth give the wrapped height used to size the panel.
    setWordWrap(true);
}

void CharacterPanel::SetFaces(bool chineseUi, const QString& hintFace, const QString& kaitiFace)
{
    chineseUi_ = chineseUi;
    hintFace_ = hintFace;
    kaitiFace_ = kaitiFace;
}

void CharacterPanel::SetPinyinColours(bool on, bool darkGround)
{
    pinyinColours_ = on;
    darkGround_ = darkGround;
}

// Pinyin in tone colours on its plate; any other text as it is.
void CharacterPanel::ShowText(const QString& text)
{
    if (pinyinColours_ && !text.isEmpty()) {
        setTextFormat(Qt::RichText);
        setText(ToneColouredHtml(text, darkGround_, true, true));
    } else {
        setTextFormat(Qt::PlainText);
        setText(text);
    }
}

QFont CharacterPanel::ExplanationFont(const QString& text, const Area& area, int* width) const
{
    QFont font = this->font();
    // HintPanelFace picks the face for this text, given the current family as well.
    font.setFamily(HintPanelFace(text, chineseUi_, hintFace_, kaitiFace_, font.family()));
    // FitHintPanel gets a measure: the text's pixel width at a trial font height, never below 1
    // pixel. Its result gives the font height and the panel width.
    const HintPanelSize size = FitHintPanel(area.windowHeight, area.windowWidth, area.logoWidth,
                                            std::int32_t(text.size()), [&](std::int32_t fontHeight) {
                                                QFont measure = font;
                                                measure.setPixelSize(std::max(1, fontHeight));
                                                return std::int32_t(QFontMetrics(measure).horizontalAdvance(text));
                                            });
    font.setPixelSize(std::max(1, size.fontHeight));
    // The width is written only when the caller asks for it.
    if (width)
        *width = size.width;
    return font;
}

void CharacterPanel::Explain(const QString& text, const Area& area)
{
    ShowText(text);
    // An empty text just clears the label; font, size and place stay as they are.
    if (text.isEmpty())
        return;
    int width = 0;
    setFont(ExplanationFont(text, area, &width));
    setFixedWidth(std::max(1, width));
    // The height is the wrapped text's height at that width.
    setFixedHeight(heightForWidth(width));
    move(HintPanelLeft(area.areaWidth, this->width()), HintPanelTop(area.areaTop, area.areaBottom, height()));
    raise();
}

void CharacterPanel::ShowBeside(const QString& text, const Area& area, const QRect& tile, const QRect& bounds)
{
    ShowText(text);
    if (text.isEmpty())
        return;
    const QFont font = ExplanationFont(text, area);
    setFont(font);
    // The plate adds a blank each side; a little room keeps the line from wrapping.
    const QFontMetrics metrics(font);
    const int width =
        metrics.horizontalAdvance(pinyinColours_ ? QStringLiteral(" %1 ").arg(text) : text) + metrics.averageCharWidth();
    const int height = heightForWidth(width);
    // A height of zero or less falls back to one line of the font.
    setFixedSize(width, height > 0 ? height : metrics.height());
    move(PinyinTipPlace(tile, size(), bounds));
    raise();
}

void CharacterPanel::ShowRemovedPinyin(const QString& text, const Area& area)
{
    ShowText(text);
    QFont font = this->font();
    // Tahoma with a Chinese interface; otherwise the hint face, or the kaiti face when no hint
    // face is set.
    font.setFamily(chineseUi_ ? QStringLiteral("Tahoma") : (!hintFace_.isEmpty() ? hintFace_ : kaitiFace_));
    setFont(font);
    // The plate adds a blank each side.
    const int width = QFontMetrics(font).horizontalAdvance(pinyinColours_ ? QStringLiteral(" %1 ").arg(text) : text);
    const int height = heightForWidth(width);
    setFixedSize(width, height > 0 ? height : sizeHint().height());
    // Centred across; down, the font's pixel height is centred in the area. An area from 400 to
    // 500 with a 20-pixel font gives 400 + (100 - 20) / 2 = 440.
    move((area.areaWidth - width) / 2, area.areaTop + (area.areaBottom - area.areaTop - font.pixelSize()) / 2);
    raise();
}

}  // namespace quorvel
