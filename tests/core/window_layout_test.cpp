#include "core/layout/window_layout.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// "SimCursive" at five pixels per unit of font height; any other text is a fault of the caller.
std::int32_t FakeTextWidth(const QString& text, std::int32_t fontHeight)
{
    return text == QStringLiteral("SimCursive") ? 5 * fontHeight : -1000;
}

WindowLayoutInput Screen(std::int32_t width, std::int32_t height, std::int32_t frame = 4, std::int32_t taskbar = 40)
{
    WindowLayoutInput input;
    input.screenWidth = width;
    input.screenHeight = height;
    input.frameSize = frame;
    input.taskbarHeight = taskbar;
    input.currentFormHeight = 751;
    input.settingsTextWidth = FakeTextWidth;
    return input;
}

struct HeightCase {
    const char* name;
    std::int32_t width, height, taskbar;
    bool autoHide;
    std::int32_t orientation;
    std::int32_t workWidth, workHeight, formHeight;
};

TEST(WindowLayout, FormHeightFollowsScreenAndTaskbar)
{
    const HeightCase cases[] = {
        {"full hd", 1920, 1080, 40, false, 0, 1916, 1076, 968},
        {"full hd, auto-hide keeps the margin", 1920, 1080, 40, true, 0, 1916, 1076, 968},
        {"portrait seen by the watch", 1080, 1920, 40, false, 1, 1076, 807, 807},
        {"portrait before the watch", 1080, 1920, 40, false, 0, 1076, 807, 1880},
        {"768 lines", 1366, 768, 40, false, 0, 1362, 764, 728},
        {"768 lines, auto-hide", 1366, 768, 40, true, 0, 1362, 764, 768},
        {"work height exactly 810", 1440, 814, 40, false, 0, 1436, 810, 729},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        WindowLayoutInput input = Screen(c.width, c.height, 4, c.taskbar);
        input.taskbarAutoHide = c.autoHide;
        input.orientationIndicator = c.orientation;
        const WindowLayout layout = ComputeWindowLayout(input);
        EXPECT_EQ(layout.work.width, c.workWidth);
        EXPECT_EQ(layout.work.height, c.workHeight);
        EXPECT_EQ(layout.tileClientHeight, c.formHeight);
        EXPECT_EQ(layout.formHeight, c.formHeight);
        EXPECT_EQ(layout.savedHeight, c.formHeight);
    }
}

TEST(WindowLayout, TileSizeFromClientHeight751)
{
    const TileMetrics m = TileMetricsFor(751);
    EXPECT_EQ(m.tileHeight, 87);
    EXPECT_EQ(m.tileWidth, 67);
    EXPECT_EQ(m.layerStepY, 12);
    EXPECT_EQ(m.layerStepX, 7);
    EXPECT_EQ(m.columnPitch(), 60);
    EXPECT_EQ(m.rowPitch(), 75);
}

// Every number of a normal 1920 x 1080 layout, worked out by hand from client height 968:
// tile 112 x 87, steps 15 and 10, pitches 77 and 97, settings font 18, "SimCursive" 90 wide.
TEST(WindowLayout, FullHdLayoutPlacesEveryControl)
{
    const WindowLayout l = ComputeWindowLayout(Screen(1920, 1080));
    EXPECT_EQ(l.tiles.tileHeight, 112);
    EXPECT_EQ(l.tiles.tileWidth, 87);
    EXPECT_EQ(l.tiles.layerStepY, 15);
    EXPECT_EQ(l.tiles.layerStepX, 10);
    EXPECT_EQ(l.settingsFontHeight, 18);

    // The window is 0.8 tile heights wider than slot 56's right edge (1175 + 87); in it the long
    // rows (slot 0 at 174 to slot 11's right edge at 1108) are centred, 34 pixels to the right.
    EXPECT_EQ(l.formWidth, 89 + 1175 + 87);
    EXPECT_EQ(l.slotPositions[0].left, 174 + 34);
    EXPECT_EQ(l.slotPositions[0].top, 88);
    EXPECT_EQ(l.slotPositions[56].left, 1175 + 34);
    EXPECT_EQ(l.formHeight, 968);
    EXPECT_EQ(l.boardArea, (LayoutRect{-1, -1, 1353, 970}));
    EXPECT_EQ(l.background, (LayoutRect{0, 0, 1353, 970}));

    EXPECT_EQ(l.settingBoxes[0], (LayoutRect{6, 82, 108, 18}));
    EXPECT_EQ(l.settingBoxes[6], (LayoutRect{6, 201, 108, 18}));
    EXPECT_EQ(l.levelButtons[0], (LayoutRect{6, 221, 108, 18}));
    EXPECT_EQ(l.levelButtons[5], (LayoutRect{6, 320, 108, 18}));
    EXPECT_EQ(l.settingsPanel, (LayoutRect{1232, 627, 120, 343}));

    EXPECT_EQ(l.logo, (LayoutRect{8, 848, 112, 112}));  // client above 800: a full tile height
    EXPECT_EQ(l.settingsButton, (LayoutRect{1287, 904, 48, 48}));
    EXPECT_EQ(l.newGameButton, (LayoutRect{13, 23, 48, 48}));    // centred in the design width 74
    EXPECT_EQ(l.recordButton, (LayoutRect{1221, 904, 48, 48}));
    EXPECT_EQ(l.withdrawButton, (LayoutRect{1287, 20, 48, 48}));
    EXPECT_EQ(l.redoButton, (LayoutRect{1221, 20, 48, 48}));

    EXPECT_EQ(l.clockLabel, (LayoutPoint{12, 15}));
    EXPECT_EQ(l.labelFontHeight, 40);
    EXPECT_EQ(l.levelLabel, (LayoutPoint{405, 15}));
    EXPECT_EQ(l.roundsLabel, (LayoutPoint{878, 15}));
    EXPECT_EQ(l.bestTimeStrip, (LayoutPoint{12, 582}));  // slot 57's top + 9
    EXPECT_EQ(l.bestTimeFontHeight, 26);

    EXPECT_EQ(l.windowLeft, 284);
    EXPECT_EQ(l.windowTop, 54);
    EXPECT_EQ(l.savedWidth, l.formWidth);
}

TEST(WindowLayout, SettingsRowsUseTheMeasuredCaptionAndIconHeight)
{
    WindowLayoutInput input = Screen(1920, 1080);
    input.toolbarIconHeight = 38;
    std::int32_t askedHeight = 0;
    input.settingsTextWidth = [&](const QString& text, std::int32_t fontHeight) {
        askedHeight = fontHeight;
        return text == QStringLiteral("SimCursive") ? 70 : 0;
    };
    const WindowLayout l = ComputeWindowLayout(input);
    EXPECT_EQ(askedHeight, 18);
    EXPECT_EQ(l.settingBoxes[0], (LayoutRect{6, 72, 88, 18}));  // 70 + 18 + 15 - 15
    EXPECT_EQ(l.settingsButton.width, 38);
    EXPECT_EQ(l.newGameButton.left, 18);  // (74 - 38) div 2
}

TEST(WindowLayout, NewGameButtonCentresInThePreviousGroupBoxWidth)
{
    WindowLayoutInput input = Screen(1920, 1080);
    const WindowLayout first = ComputeWindowLayout(input);
    EXPECT_EQ(first.newGameButton.left, 13);
    input.previousGroupBoxWidth = first.settingsPanel.width;
    const WindowLayout second = ComputeWindowLayout(input);
    EXPECT_EQ(second.newGameButton.left, (120 - 48) / 2);
    input.previousGroupBoxWidth = 47;  // narrower than the icon: truncates toward zero
    EXPECT_EQ(ComputeWindowLayout(input).newGameButton.left, 0);
}

TEST(WindowLayout, LogoIsNinetyPercentUpToClientHeight800)
{
    // Screens 800 and 801 high under a taskbar that hides itself: client 800 and 801.
    WindowLayoutInput input = Screen(1280, 800);
    input.taskbarAutoHide = true;
    const WindowLayout at800 = ComputeWindowLayout(input);
    ASSERT_EQ(at800.tileClientHeight, 800);
    EXPECT_EQ(at800.tiles.tileHeight, 92);
    EXPECT_EQ(at800.logo.height, 82);
    EXPECT_EQ(at800.logo.width, 82);
    EXPECT_EQ(at800.labelFontHeight, 29);  // 82 x 36 div 100

    input.screenHeight = 801;
    const WindowLayout at801 = ComputeWindowLayout(input);
    ASSERT_EQ(at801.tileClientHeight, 801);
    EXPECT_EQ(at801.logo.height, 92);
}

// 1024 x 768: tiles are sized from 728 (screen minus taskbar), then the window takes the work
// area, 1020 x 724; everything placed after that follows the final size.
TEST(WindowLayout, NarrowScreenResizesTheWindowAfterTheTiles)
{
    const WindowLayout l = ComputeWindowLayout(Screen(1024, 768));
    EXPECT_EQ(l.tileClientHeight, 728);
    EXPECT_EQ(l.tiles.tileHeight, 84);
    EXPECT_EQ(l.tiles.tileWidth, 65);
    EXPECT_EQ(l.slotPositions[0].top, 66);  // (728 - 8 x 73 - 11) div 2, not from 724
    EXPECT_EQ(l.formWidth, 1020);
    EXPECT_EQ(l.formHeight, 724);
    EXPECT_EQ(l.boardArea, (LayoutRect{-1, -1, 1022, 726}));
    EXPECT_EQ(l.logo, (LayoutRect{5, 644, 75, 75}));  // step x 7, minus 2
    EXPECT_EQ(l.levelLabel.left, 306);
    EXPECT_EQ(l.roundsLabel.left, 663);
    EXPECT_EQ(l.windowTop, 20);
    EXPECT_EQ(l.windowLeft, 2);
    EXPECT_EQ(l.savedWidth, 1020);
    EXPECT_EQ(l.savedHeight, 724);

    WindowLayoutInput autoHide = Screen(1024, 768);
    autoHide.taskbarAutoHide = true;
    const WindowLayout hidden = ComputeWindowLayout(autoHide);
    // Tiles sized from 768 make a board 1084 wide, which the 1020 of the window would cut off at
    // the right: they are fitted to the window instead.
    EXPECT_LT(hidden.tileClientHeight, 768);
    EXPECT_EQ(hidden.formWidth, 1020);
    EXPECT_EQ(hidden.formHeight, 764);
    EXPECT_LE(hidden.slotPositions[56].left + hidden.tiles.tileWidth, 1020);
    EXPECT_EQ(hidden.windowTop, 0);  // fills the work height
}

TEST(WindowLayout, WindowTooTallForTheScreenGoesToTheTop)
{
    // Auto-hiding taskbar, maximised: the window is exactly the screen height, which is not below
    // the screen and not the work height, so the top stays where it was...
    WindowLayoutInput input = Screen(1366, 768);
    input.taskbarAutoHide = true;
    input.currentTop = 37;
    input.currentFormHeight = 700;
    EXPECT_EQ(ComputeWindowLayout(input).windowTop, 37);
    // ...unless the window was taller than the screen before the layout.
    input.currentFormHeight = 900;
    EXPECT_EQ(ComputeWindowLayout(input).windowTop, 0);
}

TEST(WindowLayout, LayoutNeedsATextMeasure)
{
    WindowLayoutInput input = Screen(1920, 1080);
    input.settingsTextWidth = nullptr;
    EXPECT_THROW(ComputeWindowLayout(input), std::invalid_argument);
}

struct PlaceCase {
    const char* name;
    std::int32_t width, height, screenWidth, screenHeight, workHeight, currentTop;
    WindowPlacement expected;
};

TEST(WindowPlacement, PaintKeepsTheSavedSizeCentred)
{
    const PlaceCase cases[] = {
        {"lower than the screen", 1351, 968, 1920, 1080, 1076, 500, {284, 54, 1351, 968}},
        {"fills the work height", 1076, 807, 1080, 1920, 807, 300, {2, 0, 1076, 807}},
        {"as high as the screen", 1362, 768, 1366, 768, 764, 12, {2, 12, 1362, 768}},
        {"odd margins truncate", 1001, 701, 1366, 768, 764, 0, {182, 31, 1001, 701}},
        {"wider than the screen", 1401, 700, 1366, 768, 764, 0, {-17, 32, 1401, 700}},
        {"no frame: work height is the screen", 1362, 768, 1366, 768, 768, 50, {2, 0, 1362, 768}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceWindow(c.width, c.height, c.screenWidth, c.screenHeight, c.workHeight, c.currentTop),
                  c.expected);
    }
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// A screen as the window manager shows it: the logical size at a scale, a panel or none, and the
// frame it draws (a title bar of 20 device pixels and a border of one).
struct FramedScreen {
    const char* name;
    std::int32_t width, height;  // device pixels
    std::int32_t scale;
    std::int32_t panel;  // device pixels at the bottom
};

WindowLayoutInput Framed(const FramedScreen& s)
{
    WindowLayoutInput input;
    input.screenWidth = s.width / s.scale;
    input.screenHeight = s.height / s.scale;
    input.frameSize = 4;
    input.taskbarHeight = s.panel / s.scale;
    input.currentFormHeight = 751;
    input.settingsTextWidth = [](const QString& text, std::int32_t fontHeight) {
        return std::int32_t(text.size()) * fontHeight / 2;
    };
    input.frame = {1, 20 / s.scale + 1, 1, 1};
    input.available = {0, 0, input.screenWidth, input.screenHeight - input.taskbarHeight};
    return input;
}

bool Overlaps(const LayoutRect& a, const LayoutRect& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// The window with its title bar inside the work area, every tile inside the window and clear of
// the toolbar, the board in the middle across.
void ExpectFitsAndCentred(const WindowLayoutInput& input, const WindowLayout& l)
{
    const LayoutRect frame{l.windowLeft, l.windowTop, l.formWidth + input.frame.left + input.frame.right,
                           l.formHeight + input.frame.top + input.frame.bottom};
    if (input.available.width > 0) {
    EXPECT_GE(frame.left, input.available.left);
    EXPECT_GE(frame.top, input.available.top) << "the title bar is off the screen";
    EXPECT_LE(frame.left + frame.width, input.available.left + input.available.width);
    EXPECT_LE(frame.top + frame.height, input.available.top + input.available.height)
        << "the frame reaches " << frame.top + frame.height - input.available.height << " px past the work area";
    }

    std::int32_t left = 1 << 20, right = 0;
    for (const SlotPos& slot : l.slotPositions) {
        const LayoutRect tile{slot.left, slot.top, l.tiles.tileWidth, l.tiles.tileHeight};
        ASSERT_GE(tile.top, 0);
        ASSERT_LE(tile.top + tile.height, l.formHeight) << "a tile is cut off at the bottom";
        for (const LayoutRect& button : ToolbarRects(l))
            ASSERT_FALSE(Overlaps(tile, button)) << "a button covers the tile at " << slot.left << "," << slot.top;
        left = std::min(left, tile.left);
        right = std::max(right, tile.left + tile.width);
    }
    EXPECT_GE(left, 0);
    EXPECT_LE(right, l.formWidth);
    // The long rows (slots 0 to 11) stand in the middle; the end tiles stick out of them.
    const std::int32_t rowLeft = l.slotPositions[0].left;
    const std::int32_t rowRight = l.slotPositions[11].left + l.tiles.tileWidth;
    EXPECT_LE(std::abs(rowLeft - (l.formWidth - rowRight)), 1)
        << "margins " << rowLeft << " left and " << l.formWidth - rowRight << " right";
}

TEST(WindowFrame, TheFramedWindowFitsTheWorkAreaAtEverySizeAndScale)
{
    const FramedScreen screens[] = {
        {"1366x768, no panel", 1366, 768, 1, 0},   {"1366x768 with a panel", 1366, 768, 1, 40},
        {"1920x1080, no panel", 1920, 1080, 1, 0}, {"1920x1080 with a panel", 1920, 1080, 1, 40},
        {"1920x1080 at scale 2", 1920, 1080, 2, 0}, {"1920x1080 at scale 2 with a panel", 1920, 1080, 2, 60},
        {"1366x768 at scale 2", 1366, 768, 2, 0},
    };
    for (const FramedScreen& s : screens) {
        SCOPED_TRACE(s.name);
        const WindowLayoutInput input = Framed(s);
        const WindowLayout layout = ComputeWindowLayout(input);
        ExpectFitsAndCentred(input, layout);
        // The player's sizes later on keep the board in the middle and clear of the toolbar too.
        for (const auto& [w, h] : {std::pair{kMinimumClientWidth, kMinimumClientHeight}, std::pair{1800, 1000},
                                   std::pair{input.screenWidth, input.screenHeight}}) {
            SCOPED_TRACE(w);
            WindowLayoutInput sized = input;
            sized.available = {};  // a window the player sized: the window manager keeps it
            sized.frame = {};
            sized.currentTop = 0;
            WindowLayout client = ComputeClientLayout(sized, w, h);
            client.windowLeft = client.windowTop = 0;
            ExpectFitsAndCentred(sized, client);
        }
    }
}

TEST(WindowFrame, TheTitleBarTakesItsHeightFromTheBoard)
{
    // 1366 x 768 without a panel: the content is the screen height less the frame, not 768.
    WindowLayoutInput input = Framed({"", 1366, 768, 1, 0});
    const WindowLayout l = ComputeWindowLayout(input);
    EXPECT_EQ(l.formHeight, 768 - 21 - 1);
    EXPECT_EQ(l.tileClientHeight, 768 - 21 - 1);
    EXPECT_EQ(l.windowTop, 0);
    // Without a frame the rules stand as they were.
    input.frame = {};
    EXPECT_EQ(ComputeWindowLayout(input).formHeight, 768);
}

struct KeepCase {
    const char* name;
    std::int32_t left, top, width, height;
    LayoutRect available;
    WindowPlacement expected;
};

TEST(WindowFrame, KeepFrameInsideMovesOnlyWhatReachesOut)
{
    const KeepCase cases[] = {
        {"inside stays", 100, 50, 800, 600, {0, 0, 1366, 728}, {100, 50, 800, 600}},
        {"under the panel goes up", 100, 200, 800, 600, {0, 0, 1366, 728}, {100, 128, 800, 600}},
        {"past the right edge goes left", 700, 0, 800, 600, {0, 0, 1366, 728}, {566, 0, 800, 600}},
        {"above a top panel goes down", 10, 0, 800, 600, {0, 30, 1366, 738}, {10, 30, 800, 600}},
        {"too large keeps the title bar on screen", -20, -5, 1400, 800, {0, 0, 1366, 728}, {0, 0, 1400, 800}},
        {"no area: no limit", 700, 500, 800, 600, {}, {700, 500, 800, 600}},
    };
    for (const KeepCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeepFrameInside(c.left, c.top, c.width, c.height, c.available), c.expected);
    }
}

}  // namespace
}  // namespace quorvel
