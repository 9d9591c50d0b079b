#include "core/layout/window_layout.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace quorvel {

namespace {

constexpr std::int32_t kTallWorkHeight = 810;   // from here on the window keeps a 10 percent margin
constexpr std::int32_t kNarrowWorkWidth = 1024;  // up to here the window fills the work area
constexpr std::int32_t kSmallClientHeight = 800;
constexpr std::int32_t kControlLeft = 6;         // settings rows inside the group box
constexpr std::int32_t kSmallestIcon = 24;       // toolbar buttons of a small window

// Thirteen rows 1.1 font heights apart: setting boxes in rows 1..7, level buttons in rows 8..13.
std::int32_t SettingsRowTop(std::int32_t fontHeight, std::int32_t row, std::int32_t iconHeight, std::int32_t layerStepY)
{
    return fontHeight * row * 110 / 100 + iconHeight + layerStepY;
}

void PlaceSettings(const WindowLayoutInput& input, WindowLayout& out)
{
    const std::int32_t stepY = out.tiles.layerStepY;
    const std::int32_t fontHeight = out.settingsFontHeight;
    const std::int32_t textWidth = input.settingsTextWidth(kWidestSettingCaption, fontHeight);
    for (int i = 0; i < kSettingBoxCount; ++i) {
        LayoutRect& box = out.settingBoxes[static_cast<std::size_t>(i)];
        box.left = kControlLeft;
        box.top = SettingsRowTop(fontHeight, i + 1, input.toolbarIconHeight, stepY);
        box.height = fontHeight;
        box.width = textWidth + box.height + 15 - stepY;
    }
    const LayoutRect& firstBox = out.settingBoxes[0];
    for (int i = 0; i < kLevelButtonCount; ++i) {
        LayoutRect& button = out.levelButtons[static_cast<std::size_t>(i)];
        button.left = kControlLeft;
        button.height = firstBox.height;
        button.top = SettingsRowTop(fontHeight, i + 8, input.toolbarIconHeight, stepY);
        button.width = firstBox.width;
    }
}

void PlaceToolbar(const WindowLayoutInput& input, std::int32_t iconHeight, std::int32_t logoHeight, WindowLayout& out)
{
    const std::int32_t stepX = out.tiles.layerStepX;
    const std::int32_t stepY = out.tiles.layerStepY;
    const LayoutRect& panel = out.boardArea;

    out.logo.height = logoHeight;
    out.logo.width = logoHeight;
    out.logo.left = stepX - 2;
    out.logo.top = panel.height - logoHeight - stepX;

    LayoutRect& settings = out.settingsButton;
    settings.height = iconHeight;
    settings.width = settings.height;
    settings.top = panel.height - settings.height - 3 - stepY;
    settings.left = panel.width - settings.width - 3 - stepY;

    // Centred in the group box as it was before this layout resizes it.
    out.newGameButton.width = settings.width;
    out.newGameButton.height = settings.width;
    out.newGameButton.left = (input.previousGroupBoxWidth - out.newGameButton.width) / 2;
    out.newGameButton.top = out.settingsFontHeight + 5;

    out.recordButton.width = settings.width;
    out.recordButton.height = settings.width;
    out.recordButton.left = settings.left - 2 * out.recordButton.width + 2 * stepY;
    out.recordButton.top = settings.top;

    out.withdrawButton.width = settings.width;
    out.withdrawButton.height = settings.width;
    out.withdrawButton.top = stepY + 5;
    out.withdrawButton.left = settings.left;

    out.redoButton.width = out.withdrawButton.width;
    out.redoButton.height = out.withdrawButton.width;
    out.redoButton.left = out.recordButton.left;
    out.redoButton.top = out.withdrawButton.top;

    out.background = {0, 0, panel.width, panel.height};
}

void PlaceGroupBox(WindowLayout& out)
{
    const LayoutRect& firstBox = out.settingBoxes[0];
    LayoutRect& box = out.settingsPanel;
    box.width = firstBox.left + 6 + firstBox.width;
    box.height = out.levelButtons[kLevelButtonCount - 1].top + out.levelButtons[0].height + 5;
    box.left = out.boardArea.width - box.width - 1;
    box.top = out.boardArea.height - box.height;
}

void PlaceLabels(std::int32_t logoHeight, WindowLayout& out)
{
    const std::int32_t stepY = out.tiles.layerStepY;
    out.clockLabel = {12, logoHeight / 5 - stepY + 8};
    out.labelFontHeight = logoHeight * 36 / 100;
    out.levelLabel = {out.formWidth * 3 / 10, out.clockLabel.top};
    out.roundsLabel = {out.formWidth * 65 / 100, out.clockLabel.top};
    out.bestTimeStrip = {out.clockLabel.left, out.slotPositions[57].top + 9};
    out.bestTimeFontHeight = out.labelFontHeight * 2 / 3;
}

}  // namespace

TileMetrics TileMetricsFor(std::int32_t clientHeight)
{
    TileMetrics metrics;
    metrics.tileHeight = clientHeight * 116 / 1000;
    metrics.tileWidth = metrics.tileHeight * 78 / 100;
    metrics.layerStepY = metrics.tileHeight * 15 / 100 - 1;
    metrics.layerStepX = metrics.tileWidth * 13 / 100 - 1;
    return metrics;
}

std::int32_t ChooseFormHeight(const WindowLayoutInput& input, const WorkArea& work)
{
    if (work.height >= kTallWorkHeight)
        return work.height * 9 / 10;
    if (input.orientationIndicator > 0)
        return work.height;
    if (input.taskbarAutoHide)
        return input.screenHeight;
    return input.screenHeight - input.taskbarHeight;
}

namespace {
// The board's width for these tiles: the rightmost tile's right edge plus a margin of 0.8 tile
// heights, as the first layout takes it.
std::int32_t BoardWidth(const TileMetrics& tiles, const std::array<SlotPos, kSlotCount>& places)
{
    return tiles.tileHeight * 8 / 10 + places[56].left + tiles.tileWidth;
}

// Stands the board in the middle of the window. The eye takes the twelve columns of the long rows
// for the board (one end tile sticks out on the left, two on the right): they are centred, as far
// as the end tiles stay inside the window.
void CentreBoard(std::int32_t formWidth, WindowLayout& out)
{
    const auto& places = out.slotPositions;
    const std::int32_t rowLeft = places[0].left;
    const std::int32_t rowRight = places[11].left + out.tiles.tileWidth;
    const std::int32_t leftmost = places[30].left;
    const std::int32_t rightmost = places[56].left + out.tiles.tileWidth;
    std::int32_t shift = (formWidth - (rowRight - rowLeft)) / 2 - rowLeft;
    shift = std::min(shift, formWidth - rightmost);
    shift = std::max(shift, -leftmost);
    for (SlotPos& slot : out.slotPositions)
        slot.left += shift;
}

bool Overlap(const LayoutRect& a, const LayoutRect& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// No tile lies under a toolbar button.
bool TilesClearToolbar(const WindowLayout& layout)
{
    const auto buttons = ToolbarRects(layout);
    for (const SlotPos& slot : layout.slotPositions) {
        const LayoutRect tile{slot.left, slot.top, layout.tiles.tileWidth, layout.tiles.tileHeight};
        for (const LayoutRect& button : buttons)
            if (Overlap(tile, button))
                return false;
    }
    return true;
}

// The frame's top left corner for a window of this content size, by the placement rules.
void PlaceFrame(const WindowLayoutInput& input, std::int32_t currentTop, WindowLayout& out)
{
    const std::int32_t frameWidth = out.formWidth + input.frame.left + input.frame.right;
    const std::int32_t frameHeight = out.formHeight + input.frame.top + input.frame.bottom;
    const WindowPlacement place =
        PlaceWindow(frameWidth, frameHeight, input.screenWidth, input.screenHeight, out.work.height, currentTop);
    const WindowPlacement kept = KeepFrameInside(place.left, place.top, frameWidth, frameHeight, input.available);
    out.windowLeft = kept.left;
    out.windowTop = kept.top;
}
}  // namespace

ContentLimit ContentLimitFor(const WindowLayoutInput& input)
{
    if (input.available.width <= 0 || input.available.height <= 0)
        return {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()};
    return {input.available.width - input.frame.left - input.frame.right,
            input.available.height - input.frame.top - input.frame.bottom};
}

std::array<LayoutRect, 9> ToolbarRects(const WindowLayout& layout)
{
    const std::int32_t step = layout.withdrawButton.left - layout.redoButton.left;
    LayoutRect hint = layout.redoButton;
    hint.left -= step;
    LayoutRect pause = hint;
    pause.left -= step;
    LayoutRect hintBelow = layout.withdrawButton;
    hintBelow.top += step;
    LayoutRect pauseBelow = layout.redoButton;
    pauseBelow.top += step;
    return {layout.logo, layout.settingsButton, layout.recordButton, layout.withdrawButton, layout.redoButton,
            hint, pause, hintBelow, pauseBelow};
}

WindowLayout ComputeWindowLayout(const WindowLayoutInput& input)
{
    if (!input.settingsTextWidth)
        throw std::invalid_argument("the window layout needs a way to measure the settings captions");

    WindowLayout out;
    out.work = ComputeWorkArea(input.screenWidth, input.screenHeight, input.frameSize);

    // A window taller than the screen goes to the top first; the rules below then size it.
    std::int32_t top = input.currentTop;
    if (input.screenHeight < input.currentFormHeight)
        top = 0;

    // The window's frame (its title bar above all) stays on the screen: the content is as high as
    // the rules say, but no higher than the space the frame leaves.
    const ContentLimit limit = ContentLimitFor(input);
    out.tileClientHeight = std::min(ChooseFormHeight(input, out.work), limit.height);
    out.formHeight = out.tileClientHeight;
    out.tiles = TileMetricsFor(out.tileClientHeight);
    out.settingsFontHeight = out.tiles.tileWidth / 6 + 4;
    const std::int32_t logoHeight =
        out.tileClientHeight <= kSmallClientHeight ? out.tiles.tileHeight * 90 / 100 : out.tiles.tileHeight;

    PlaceSettings(input, out);

    out.slotPositions = ComputeSlotTable(out.tileClientHeight, out.tiles.tileWidth, out.tiles.tileHeight,
                                 out.tiles.layerStepX, out.tiles.layerStepY);

    // Right edge of the rightmost tile plus a margin of 0.8 tile heights.
    const std::int32_t boardWidth = BoardWidth(out.tiles, out.slotPositions);
    out.formWidth = boardWidth;

    // A narrow screen gets the whole work area; the tiles keep the size computed above.
    if (out.work.width <= kNarrowWorkWidth) {
        out.formWidth = out.work.width;
        out.formHeight = input.taskbarAutoHide ? out.work.height : out.work.height - input.taskbarHeight;
    }
    out.formWidth = std::min(out.formWidth, limit.width);
    out.formHeight = std::min(out.formHeight, limit.height);

    if (out.formWidth >= boardWidth)
        CentreBoard(out.formWidth, out);

    // One pixel larger on every side, so the panel's border lies outside the window's content.
    out.boardArea = {-1, -1, out.formWidth + 2, out.formHeight + 2};

    PlaceToolbar(input, input.toolbarIconHeight, logoHeight, out);
    // Too narrow for the board at that height, or so low that the toolbar would cover tiles: the
    // tiles are fitted to the window as a window the player sized.
    if (out.formWidth < boardWidth || !TilesClearToolbar(out)) {
        WindowLayout fitted = ComputeClientLayout(input, out.formWidth, out.formHeight);
        fitted.work = out.work;
        PlaceFrame(input, top, fitted);
        return fitted;
    }
    PlaceGroupBox(out);
    PlaceLabels(logoHeight, out);

    PlaceFrame(input, top, out);
    out.savedWidth = out.formWidth;
    out.savedHeight = out.formHeight;
    return out;
}

WindowLayout ComputeClientLayout(const WindowLayoutInput& input, std::int32_t clientWidth, std::int32_t clientHeight)
{
    if (!input.settingsTextWidth)
        throw std::invalid_argument("the window layout needs a way to measure the settings captions");
    clientWidth = std::max(clientWidth, kMinimumClientWidth);
    clientHeight = std::max(clientHeight, kMinimumClientHeight);

    WindowLayout out;
    out.work = ComputeWorkArea(input.screenWidth, input.screenHeight, input.frameSize);
    out.formWidth = clientWidth;
    out.formHeight = clientHeight;
    out.boardArea = {-1, -1, out.formWidth + 2, out.formHeight + 2};
    // A small window gets smaller toolbar buttons, so that they leave the tiles room.
    const std::int32_t iconHeight = std::min(input.toolbarIconHeight, std::max(kSmallestIcon, clientHeight / 12));
    // The tallest tiles whose board fits the width and leaves the toolbar buttons uncovered; the
    // height fits by the rules themselves.
    std::int32_t tileClientHeight = clientHeight;
    for (; tileClientHeight > kMinimumClientHeight / 4; --tileClientHeight) {
        out.tiles = TileMetricsFor(tileClientHeight);
        out.slotPositions = ComputeSlotTable(clientHeight, out.tiles.tileWidth, out.tiles.tileHeight,
                                             out.tiles.layerStepX, out.tiles.layerStepY);
        if (BoardWidth(out.tiles, out.slotPositions) > clientWidth)
            continue;
        CentreBoard(clientWidth, out);
        const std::int32_t logoHeight =
            tileClientHeight <= kSmallClientHeight ? out.tiles.tileHeight * 90 / 100 : out.tiles.tileHeight;
        PlaceToolbar(input, iconHeight, logoHeight, out);
        if (TilesClearToolbar(out))
            break;
    }
    out.tileClientHeight = tileClientHeight;
    out.tiles = TileMetricsFor(tileClientHeight);
    out.settingsFontHeight = out.tiles.tileWidth / 6 + 4;
    const std::int32_t logoHeight =
        tileClientHeight <= kSmallClientHeight ? out.tiles.tileHeight * 90 / 100 : out.tiles.tileHeight;

    PlaceSettings(input, out);
    out.slotPositions = ComputeSlotTable(clientHeight, out.tiles.tileWidth, out.tiles.tileHeight,
                                         out.tiles.layerStepX, out.tiles.layerStepY);
    CentreBoard(clientWidth, out);

    PlaceToolbar(input, iconHeight, logoHeight, out);
    PlaceGroupBox(out);
    PlaceLabels(logoHeight, out);
    out.windowTop = input.currentTop;
    out.savedWidth = out.formWidth;
    out.savedHeight = out.formHeight;
    return out;
}

WindowPlacement PlaceWindow(std::int32_t width, std::int32_t height, std::int32_t screenWidth,
                            std::int32_t screenHeight, std::int32_t workHeight, std::int32_t currentTop)
{
    WindowPlacement place{0, currentTop, width, height};
    if (screenHeight > height)
        place.top = (workHeight - height) / 2;
    if (height == workHeight)
        place.top = 0;
    place.left = (screenWidth - width) / 2;
    return place;
}

WindowPlacement KeepFrameInside(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                                const LayoutRect& available)
{
    WindowPlacement place{left, top, width, height};
    if (available.width <= 0 || available.height <= 0)
        return place;
    // Past the right or lower edge first, so that a frame larger than the area keeps its top left
    // corner (and with it the title bar) on the screen.
    place.left = std::min(place.left, available.left + available.width - width);
    place.top = std::min(place.top, available.top + available.height - height);
    place.left = std::max(place.left, available.left);
    place.top = std::max(place.top, available.top);
    return place;
}

}  // namespace quorvel
