// The character panel below the board, and going back to the board.
#include "mahjong/form1.h"

#include "about/about_box.h"
#include "achieve/protocol_window.h"

#include "about/about_box.h"
#include "mahjong/image_control.h"
#include "mahjong/model/hint_layout.h"

#include <QFontMetrics>

namespace quorvel {

// Sizes and places the character panel for its current text. It picks the face, and FitHintPanel
// tries font heights through a callback that returns the text's one-line width at each height. The
// label is then wrapped to the chosen width and centred across Panel1, between the hint area's top
// and bottom.
void TForm1::DispHint()
{
    const QString text = Label4->text();
    // An empty panel keeps its last size and place, and nothing is measured.
    if (text.isEmpty())
        return;
    QFont font = Label4->font();
    font.setFamily(HintPanelFace(text, ChineseUi, fonts.faces.HintFace, fonts.faces.KaitiFace, font.family()));
    const HintPanelSize size = FitHintPanel(height(), width(), Image1->width(), std::int32_t(text.size()),
                                            [&](std::int32_t fontHeight) {
                                                QFont measure = font;
                                                // QFont accepts only pixel sizes of at least 1, so a
                                                // trial height of 0 or less is measured at 1.
                                                measure.setPixelSize(std::max(1, fontHeight));
                                                return std::int32_t(QFontMetrics(measure).horizontalAdvance(text));
                                            });
    font.setPixelSize(std::max(1, size.fontHeight));
    Label4->setFont(font);
    Label4->setWordWrap(true);
    Label4->setFixedWidth(std::max(1, size.width));
    // The height comes from wrapping at the fixed width, so longer text grows by lines, not by
    // width.
    Label4->setFixedHeight(Label4->heightForWidth(size.width));
    const int areaTop = HintAreaTop();
    Label4->move(HintPanelLeft(Panel1->width(), Label4->width()),
                 HintPanelTop(areaTop, HintAreaBottom(), Label4->height()));
    Label4->raise();
}

void TForm1::Image8MouseEnter()
{
    // Many actions call this as a shared dismiss step: the about box is hidden if it is shown, and
    // the settings panel is closed.
    if (AboutBox && AboutBox->isVisible())
        AboutBox->hide();
    CloseSettingsPanel();
}

}  // namespace quorvel
