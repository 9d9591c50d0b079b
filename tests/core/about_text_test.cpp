#include "core/about/about_text.h"

#include <gtest/gtest.h>

using namespace quorvel;

TEST(AboutFontHeight, StepsAtTheWorkAreaBoundaries)
{
    const struct {
        int workHeight;
        int fontHeight;
    } cases[] = {{0, 14},   {600, 14},  {729, 14},  {730, 16},  {809, 16},  {810, 18},
                 {1059, 18}, {1060, 19}, {1440, 19}, {-5, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.workHeight);
        EXPECT_EQ(AboutFontHeight(c.workHeight), c.fontHeight);
    }
}

TEST(AboutEdge, HidesNearLeftRightAndBottomButNotTop)
{
    const int w = 700, h = 400;
    const struct {
        int x, y;
        bool hides;
        const char* what;
    } cases[] = {
        {0, 200, true, "leftmost column"},
        {8, 200, true, "ninth column from the left"},
        {9, 200, false, "tenth column from the left"},
        {w - 9, 200, false, "ninth column from the right"},
        {w - 8, 200, true, "eighth column from the right"},
        {w - 1, 200, true, "rightmost column"},
        {350, h - 9, false, "ninth row from the bottom"},
        {350, h - 8, true, "eighth row from the bottom"},
        {350, h - 1, true, "bottom row"},
        {350, 0, false, "top row"},
        {350, -3, false, "coming in from above"},
        {350, 4, false, "just below the top"},
        {9, 0, false, "top-left inside the side margins"},
        {3, 0, true, "top-left corner: the left edge decides"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AboutEdgeHides(c.x, c.y, w, h), c.hides);
    }
}

TEST(AboutText, NineteenPiecesInOrderWithTheirBreaks)
{
    const QStringList pieces = AboutPieces();
    ASSERT_EQ(pieces.size(), kAboutPieceCount);
    EXPECT_EQ(pieces[0], "Dear player,\r\r");
    EXPECT_EQ(pieces[1], kAboutPieceTwo);
    EXPECT_FALSE(pieces[1].contains('\r'));
    EXPECT_TRUE(pieces[1].endsWith("no rules to "));
    EXPECT_EQ(pieces[2], "\r");
    EXPECT_EQ(pieces[16], "HSK1: 178      HSK2: 163      HSK3: 276      HSK4: 451      HSK5: 640      HSK6: 924\r");
    EXPECT_TRUE(pieces[17].endsWith("good luck!\r\r"));
    EXPECT_EQ(pieces[18], "Yours, the Quorvel team");
    // Pieces 4 to 17 are one line each, but for piece 11, the sources, one line per source.
    EXPECT_EQ(pieces[10], AboutSourceLines().join('\r') + '\r');
    for (int i = 3; i <= 16; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(pieces[i].count('\r'), i == 10 ? AboutSourceLines().size() : 1);
        EXPECT_TRUE(pieces[i].endsWith('\r'));
        EXPECT_FALSE(pieces[i].contains('\n'));
    }
}

TEST(AboutText, LinesOfTheLetter)
{
    const QStringList lines = AboutText().split('\r');
    ASSERT_EQ(lines.size(), 23);
    EXPECT_EQ(lines[0], "Dear player,");
    EXPECT_EQ(lines[1], "");
    // Piece 2 and the single break after it make one line with the start of piece 4.
    EXPECT_EQ(lines[2], kAboutPieceTwo);
    EXPECT_TRUE(lines[3].startsWith("start: take two free tiles"));
    EXPECT_EQ(lines[10], AboutSourceLines()[0]);
    EXPECT_EQ(lines[18], "The levels of the new HSK and how many characters each has:");
    EXPECT_EQ(lines[21], "");
    EXPECT_EQ(lines[22], "Yours, the Quorvel team");
    EXPECT_FALSE(AboutText().contains('\n'));
}

// The letter speaks of this game only: the windows, keys and labels it names exist, and the
// broken phrases of the first letter are gone.
TEST(AboutText, NamesOnlyWhatThisGameHas)
{
    const QString text = AboutText();
    for (const char* gone : {"second page", "third page", "stroke curve", "no any need", "programmed resolvable",
                             "Congratulation!", "without feeling guilty!", "Protocol", "2nd."})
        EXPECT_FALSE(text.contains(QLatin1String(gone), Qt::CaseInsensitive)) << gone;
    for (const char* named : {"F5", "Record button", "second label on the top line", "grid"})
        EXPECT_TRUE(text.contains(QLatin1String(named))) << named;
    // Lines stay about as long as the first letter's, so the box keeps its shape.
    for (const QString& line : text.split('\r'))
        EXPECT_LE(line.size(), 106) << line.toStdString();
}

TEST(AboutText, RightsNoticeIsOneLineNamingTheLicences)
{
    const QString notice = AboutRightsNotice();
    EXPECT_FALSE(notice.contains('\r'));
    EXPECT_FALSE(notice.contains('\n'));
    EXPECT_TRUE(notice.contains("CC BY-SA"));
    EXPECT_TRUE(notice.contains("OFL"));
    EXPECT_FALSE(notice.contains("LICENSES.md")) << "no such file lies beside an installed game";
}

TEST(AboutLayout, PlacesTheLetterIconNoticeAndLink)
{
    AboutMeasures m;
    m.fontHeight = 14;
    m.textWidth = 701;
    m.textHeight = 280;
    m.logoHeight = 64;
    m.noticeWidth = 200;
    m.noticeHeight = 14;
    m.linkWidth = 110;
    m.linkHeight = 15;
    m.clientLeft = 104;
    m.clientTop = 77;
    const AboutLayout l = ComputeAboutLayout(m);
    EXPECT_EQ(l.letter, (AboutRect{14, 14, 701, 280}));
    // 64 / 3 + 4 = 25 wide, 29 high; top = 14 + 280 - 21; left = 701 / 2.
    EXPECT_EQ(l.icon, (AboutRect{350, 273, 25, 29}));
    EXPECT_EQ(l.notice, (AboutRect{400, 273, 200, 14}));
    EXPECT_EQ(l.link, (AboutRect{400, 287, 110, 15}));
    EXPECT_EQ(l.clientHeight, 14 + 273 + 29);
    EXPECT_EQ(l.clientWidth, 2 * 14 + 701);
    // The box's corner is the client area's: it covers no title bar.
    EXPECT_EQ(l.boxTop, 77);
    EXPECT_EQ(l.boxLeft, 104);
}

TEST(AboutLayout, GrowsToKeepAWideNoticeAndATallLinkInside)
{
    AboutMeasures m;
    m.fontHeight = 19;
    m.textWidth = 600;
    m.textHeight = 380;
    m.logoHeight = 48;  // icon 20 x 24
    m.noticeWidth = 420;
    m.noticeHeight = 22;
    m.linkWidth = 150;
    m.linkHeight = 23;
    const AboutLayout l = ComputeAboutLayout(m);
    EXPECT_EQ(l.notice.left, 300 + 40);
    EXPECT_EQ(l.clientWidth, 340 + 420 + 19);
    EXPECT_EQ(l.link.top + l.link.height, l.icon.top + 22 + 23);
    EXPECT_EQ(l.clientHeight, l.link.top + l.link.height + 19);
}

// The edges hide the box only on the way out: a pointer coming in over the bottom or the right edge
// on its way to the link leaves it shown.
TEST(AboutEdge, OnlyAMoveOutwardInAnEdgesBandHides)
{
    const int w = 700, h = 400;
    const struct {
        int fromX, fromY, x, y;
        bool hides;
        const char* what;
    } cases[] = {
        {350, 395, 350, 390, false, "in over the bottom edge"},
        {350, 390, 350, 394, true, "out toward the bottom"},
        {697, 200, 693, 200, false, "in over the right edge"},
        {693, 200, 696, 200, true, "out toward the right"},
        {5, 200, 8, 200, false, "in over the left edge"},
        {8, 200, 4, 200, true, "out toward the left"},
        {350, 5, 350, 0, false, "toward the top: never"},
        {300, 200, 350, 250, false, "inside, away from the edges"},
        {693, 393, 693, 393, false, "standing still in a corner"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AboutEdgeLeaves(c.fromX, c.fromY, c.x, c.y, w, h), c.hides);
    }
}

TEST(AboutPointer, HidesOnceThePointerTurnsAwayNotWhileItComesCloser)
{
    AboutPointerWatch watch;
    watch.Reset();
    // From far across the board toward the box: never.
    for (int distance = 900; distance >= 0; distance -= 30)
        EXPECT_FALSE(watch.MovedAway(distance)) << distance;
    // Wobbling near it: not yet.
    EXPECT_FALSE(watch.MovedAway(kAboutLeaveDistance));
    // Away past the margin from the nearest point.
    EXPECT_TRUE(watch.MovedAway(kAboutLeaveDistance + 1));
    // A new show forgets the old path: a pointer first seen far away does not hide it.
    watch.Reset();
    EXPECT_FALSE(watch.MovedAway(600));
    EXPECT_FALSE(watch.MovedAway(640));
    EXPECT_TRUE(watch.MovedAway(700));
}
