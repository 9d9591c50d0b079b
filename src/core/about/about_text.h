#pragma once
// The About box's letter and the arithmetic that sizes and places it; no widgets here.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace quorvel {

// Piece 2 of the letter: the one piece kept as a constant of its own.
extern const QString kAboutPieceTwo;

inline constexpr int kAboutPieceCount = 19;

// The 19 pieces in order, each with the line breaks (carriage returns) that follow it.
QStringList AboutPieces();
// The whole letter: the pieces joined; a carriage return breaks the line.
QString AboutText();

QString AboutSigner();        // the name after "Yours, "
QString AboutRightsNotice();  // the one-line notice beside the icon
QString AboutLinkCaption();   // the link under it, which opens the help page
// Piece 11: where the voice, the character lists, the meanings and the faces come from, and under
// which licences; one line each.
QStringList AboutSourceLines();

// The letter's cell height for the height of the work area.
std::int32_t AboutFontHeight(std::int32_t workHeight);

// The box hides when the pointer nears its left, right or bottom edge, never its top.
bool AboutEdgeHides(std::int32_t x, std::int32_t y, std::int32_t boxWidth, std::int32_t boxHeight);
// The same edges, but only on the way out: from (fromX, fromY) to (x, y) inside the box the pointer
// is in an edge's band and moved toward that edge. A pointer coming in over an edge leaves the box
// where it is, so that the link can be reached from the board.
bool AboutEdgeLeaves(std::int32_t fromX, std::int32_t fromY, std::int32_t x, std::int32_t y, std::int32_t boxWidth,
                     std::int32_t boxHeight);

// The pointer over the windows around the box: the box gets out of the way once the pointer turns
// away from it, but not while it comes closer, on its way to the link.
inline constexpr std::int32_t kAboutLeaveDistance = 48;
class AboutPointerWatch {
public:
    // A new show: nothing seen yet.
    void Reset() { nearest_ = -1; }
    // The pointer's distance from the box (0 over it); true once it is more than
    // kAboutLeaveDistance farther than the nearest it came since the show.
    bool MovedAway(std::int32_t distance);

private:
    std::int32_t nearest_ = -1;
};

// What the layout needs measured by the window.
struct AboutMeasures {
    std::int32_t fontHeight = 0;    // AboutFontHeight
    std::int32_t textWidth = 0;     // the letter's longest line
    std::int32_t textHeight = 0;    // all its lines
    std::int32_t logoHeight = 0;  // the main window's logo
    std::int32_t noticeWidth = 0;   // the rights notice at its font
    std::int32_t noticeHeight = 0;
    std::int32_t linkWidth = 0;      // the link at its font
    std::int32_t linkHeight = 0;
    std::int32_t clientLeft = 0;    // the top-left corner of the main window's client area
    std::int32_t clientTop = 0;
};

struct AboutRect {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const AboutRect&) const = default;
};

struct AboutLayout {
    AboutRect letter;
    AboutRect icon;
    AboutRect notice;
    AboutRect link;
    std::int32_t clientWidth = 0;
    std::int32_t clientHeight = 0;
    std::int32_t boxLeft = 0;
    std::int32_t boxTop = 0;
};

// Sizes and places of the letter, the icon, the notice and the link, the box's client size and its
// place at the corner of the main window's client area (never over its title bar). The client size grows to keep the notice and the link
// whole when a wide font would push them past the letter's margin.
AboutLayout ComputeAboutLayout(const AboutMeasures& m);

}  // namespace quorvel
