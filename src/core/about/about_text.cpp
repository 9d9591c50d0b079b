/*
 * Builds the About letter from fixed text pieces and works out the About box's edge tests and
 * layout with plain integers. AboutPieces lists the letter in order, with kCr and kCrCr as its
 * line breaks. AboutText joins the pieces with nothing between them, so every break comes from the
 * pieces themselves. The edge tests, the pointer watch and ComputeAboutLayout only do arithmetic
 * on values the window measures.
 */
#include "core/about/about_text.h"

#include <algorithm>

namespace quorvel {

namespace {
const QString kCr = QStringLiteral("\r");
const QString kCrCr = QStringLiteral("\r\r");
}  // namespace

const QString kAboutPieceTwo =
    QStringLiteral("Quorvel is mahjong solitaire with Chinese characters on its tiles. Most players need no rules to ");

QString AboutSigner() { return QStringLiteral("the Quorvel team"); }

QString AboutRightsNotice()
{
    return QStringLiteral("Game content CC BY-SA 4.0, faces SIL OFL 1.1; credits in the help:");
}

QString AboutLinkCaption() { return QStringLiteral("Help: how to play, shortcuts, sources"); }

QStringList AboutSourceLines()
{
    return {
        QStringLiteral("The voice is Chen Wang's recorded syllables (collection audio-cmn, compressed by Hugo Lopez), CC BY-SA."),
        QStringLiteral("The character lists follow the HSK 2.0 word lists of chinese-lexicon (Peter Olson); the meanings come"),
        QStringLiteral("from CC-CEDICT (MDBG and contributors, CC BY-SA 4.0), the readings from Unihan (Unicode License)."),
        QStringLiteral("The faces are LXGW WenKai, Noto Sans CJK, Noto Serif CJK and Zhi Mang Xing (SIL Open Font License 1.1)."),
    };
}

QStringList AboutPieces()
{
    // The list has 19 entries, matching kAboutPieceCount. The source lines make up a single entry:
    // they are joined by carriage returns, and one more follows the last line.
    return {
        QStringLiteral("Dear player,") + kCrCr,
        kAboutPieceTwo,
        kCr,
        QStringLiteral("start: take two free tiles with the same character off the board. When no pair is left to take,") + kCr,
        QStringLiteral("don't give up: every board dealt here can be cleared, and F5 lets the game play it to the end") + kCr,
        QStringLiteral("for you. Clearing the board is not all there is to this game, though.") + kCr,
        QStringLiteral("Its main purpose is learning Chinese") + kCr,
        QStringLiteral("characters. The second label on the top line shows the HSK level and how many of its characters") + kCr,
        QStringLiteral("you have collected so far. A character counts as collected when you take a pair of it off the board.") + kCr,
        QStringLiteral("The game covers all six levels of the new HSK and every character in them.") + kCr,
        AboutSourceLines().join(kCr) + kCr,
        QStringLiteral("Instead of a score, the game keeps a record of what you learn at every level. The Record button") + kCr,
        QStringLiteral("shows it as a chart of your daily progress. Once you have collected all characters of a level, its line") + kCr,
        QStringLiteral("starts again from zero. Don't worry: the grid of the characters you collected keeps them,") + kCr,
        QStringLiteral("and a click on any of them says it again and shows its pinyin or meaning, as a selected tile does.") + kCr,
        QStringLiteral("The levels of the new HSK and how many characters each has:") + kCr,
        QStringLiteral("HSK1: 178      HSK2: 163      HSK3: 276      HSK4: 451      HSK5: 640      HSK6: 924") + kCr,
        QStringLiteral("Play without a bad conscience: every pair teaches you a character. Enjoy the game, and good luck!") + kCrCr,
        QStringLiteral("Yours, ") + AboutSigner(),
    };
}

QString AboutText() { return AboutPieces().join(QString()); }

std::int32_t AboutFontHeight(std::int32_t workHeight)
{
    // Height bands: up to 729 gives 14, 730 to 809 gives 16, 810 to 1059 gives 18, and anything
    // taller gives 19. A 768 high work area gets 16.
    if (workHeight <= 729)
        return 14;
    if (workHeight <= 809)
        return 16;
    if (workHeight <= 1059)
        return 18;
    return 19;
}

bool AboutEdgeHides(std::int32_t x, std::int32_t y, std::int32_t boxWidth, std::int32_t boxHeight)
{
    // The bands are 9 pixels wide. In a box 600 wide, x = 592 hides it (592 > 591) and x = 591
    // does not. y is compared only with the bottom.
    return x < 9 || x > boxWidth - 9 || y > boxHeight - 9;
}

bool AboutEdgeLeaves(std::int32_t fromX, std::int32_t fromY, std::int32_t x, std::int32_t y, std::int32_t boxWidth,
                     std::int32_t boxHeight)
{
    // Each band counts only when the pointer moved outward within it, so a pointer resting at the
    // same x inside the left band leaves the box where it is.
    return (x < 9 && x < fromX) || (x > boxWidth - 9 && x > fromX) || (y > boxHeight - 9 && y > fromY);
}

bool AboutPointerWatch::MovedAway(std::int32_t distance)
{
    // The first call after Reset stores its distance; later calls can only lower the nearest. With
    // a nearest of 20, a distance of 68 returns false and 69 returns true.
    if (nearest_ < 0 || distance < nearest_)
        nearest_ = distance;
    return distance > nearest_ + kAboutLeaveDistance;
}

AboutLayout ComputeAboutLayout(const AboutMeasures& m)
{
    AboutLayout l;
    const std::int32_t fh = m.fontHeight;
    // The letter's margin on the left and on top equals the font height.
    l.letter = {fh, fh, m.textWidth, m.textHeight};

    // Example: a logo 90 high gives an icon 34 wide and 38 high.
    l.icon.width = m.logoHeight / 3 + 4;
    l.icon.height = l.icon.width + 4;
    // The icon's top lies one and a half font heights above the letter's bottom, so the icon
    // overlaps the letter's last lines. With fh 18 that is 27 pixels.
    l.icon.top = l.letter.top + l.letter.height - (fh * 3) / 2;
    l.icon.left = l.letter.width / 2;

    // The notice starts two icon widths right of the icon's left edge, and the link sits directly
    // under the notice.
    l.notice = {l.icon.left + 2 * l.icon.width, l.icon.top, m.noticeWidth, m.noticeHeight};
    l.link = {l.notice.left, l.notice.top + l.notice.height, m.linkWidth, m.linkHeight};

    // The client area is one font height taller than the icon's bottom, and its width is the
    // letter's width plus both margins.
    l.clientHeight = fh + l.icon.top + l.icon.height;
    l.clientWidth = 2 * l.letter.left + l.letter.width;
    // Keep the notice and the link inside the box, with the letter's margin around them.
    const std::int32_t rightmost = std::max(l.notice.left + l.notice.width, l.link.left + l.link.width);
    l.clientWidth = std::max(l.clientWidth, rightmost + l.letter.left);
    l.clientHeight = std::max(l.clientHeight, l.link.top + l.link.height + fh);

    // The box goes at the main window's client corner as given, with no offset.
    l.boxTop = m.clientTop;
    l.boxLeft = m.clientLeft;
    return l;
}

}  // namespace quorvel
