#pragma once
// The main window's layout as arithmetic: from the screen to the size and place of every control
// and tile. 32-bit integers, every division truncating toward zero, so the board looks the same
// wherever it runs.
//
// Form and client are one here: on Linux the window manager draws the title bar and frame outside
// our window, so "form height" and "form client height" are the same number (the size of the
// window's content). Every height the rules give the form is therefore the content height.
#include "core/content/work_area.h"
#include "core/board/slot_table.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace quorvel {

// The group box's width in the window design, used before any layout has sized it.
inline constexpr std::int32_t kDesignGroupBoxWidth = 74;

// The settings rows are as wide as this caption, the widest of them.
inline const QString kWidestSettingCaption = QStringLiteral("SimCursive");

// What the window manager draws around the window's content: title bar and borders.
struct FrameMargins {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const FrameMargins&, const FrameMargins&) = default;
};

// Width in pixels of `text` in the settings font (style none) of pixel height `fontHeight`.
using SettingsTextWidth = std::function<std::int32_t(const QString& text, std::int32_t fontHeight)>;

struct LayoutRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

struct WindowLayoutInput {
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
    std::int32_t frameSize = 0;
    std::int32_t taskbarHeight = 0;
    bool taskbarAutoHide = false;
    std::int32_t orientationIndicator = 0;   // screen height div screen width at the last turn
    std::int32_t currentFormHeight = 0;      // before this layout
    std::int32_t currentTop = 0;             // window top before this layout
    std::int32_t toolbarIconHeight = 48;     // the settings button's height as loaded
    std::int32_t previousGroupBoxWidth = kDesignGroupBoxWidth;
    SettingsTextWidth settingsTextWidth;     // required
    // The window manager's frame and the part of the screen its panels leave for windows; the
    // frame is kept inside it. An empty area sets no limit.
    FrameMargins frame;
    LayoutRect available;
};


struct LayoutPoint {
    std::int32_t left = 0;
    std::int32_t top = 0;
    friend bool operator==(const LayoutPoint&, const LayoutPoint&) = default;
};

struct TileMetrics {
    std::int32_t tileHeight = 0;
    std::int32_t tileWidth = 0;
    std::int32_t layerStepY = 0;  // row overlap and upward shift per layer
    std::int32_t layerStepX = 0;  // column overlap and leftward shift per layer
    std::int32_t columnPitch() const { return tileWidth - layerStepX; }
    std::int32_t rowPitch() const { return tileHeight - layerStepY; }
};

// Tile size and layer steps for a client area `clientHeight` high.
TileMetrics TileMetricsFor(std::int32_t clientHeight);

inline constexpr int kSettingBoxCount = 7;
inline constexpr int kLevelButtonCount = 6;

struct WindowLayout {
    WorkArea work;
    std::int32_t tileClientHeight = 0;  // the height the tiles were sized from
    std::int32_t formWidth = 0;         // final size of the window's content
    std::int32_t formHeight = 0;
    TileMetrics tiles;
    std::array<SlotPos, kSlotCount> slotPositions{};

    std::int32_t settingsFontHeight = 0;  // group box, setting boxes and level buttons
    std::array<LayoutRect, kSettingBoxCount> settingBoxes{};
    std::array<LayoutRect, kLevelButtonCount> levelButtons{};
    LayoutRect settingsPanel;  // inside the board area

    LayoutRect boardArea;       // in the window; its client area is its whole size
    LayoutRect logo;
    LayoutRect settingsButton;
    LayoutRect newGameButton;   // inside the settings panel
    LayoutRect recordButton;
    LayoutRect withdrawButton;
    LayoutRect redoButton;
    LayoutRect background;      // the board, under everything

    std::int32_t labelFontHeight = 0;   // clock, level line, rounds (bold) and congratulation
    std::int32_t bestTimeFontHeight = 0;  // the vertical best-time text
    LayoutPoint clockLabel;
    LayoutPoint levelLabel;
    LayoutPoint roundsLabel;
    LayoutPoint bestTimeStrip;

    std::int32_t windowLeft = 0;  // where the frame's top left corner goes
    std::int32_t windowTop = 0;
    std::int32_t savedWidth = 0;  // re-imposed on every paint
    std::int32_t savedHeight = 0;
};

// The whole layout, in the order its steps depend on each other: the tiles are sized from the
// client height chosen first, the window may then be resized for narrow screens without resizing
// the tiles, and the panel, toolbar and labels follow the final size. The window with its frame
// stays inside the available area, and the board stands centred across the window.
WindowLayout ComputeWindowLayout(const WindowLayoutInput& input);

// The layout for a window the player sized to `clientWidth` x `clientHeight`: the same rules with
// the client size in place of the work area. The tiles are as large as fits both the height and
// the width, and the board stands centred across the width; the window keeps its size.
WindowLayout ComputeClientLayout(const WindowLayoutInput& input, std::int32_t clientWidth, std::int32_t clientHeight);

// The largest content whose frame fits the available area (no limit without an area).
struct ContentLimit {
    std::int32_t width = 0;
    std::int32_t height = 0;
};
ContentLimit ContentLimitFor(const WindowLayoutInput& input);

// The toolbar buttons as the layout places them, with both places of the hint and pause buttons
// (left of the redo button, or under it and the withdraw button where the rounds text leaves no
// room): what the tiles must keep clear of.
std::array<LayoutRect, 9> ToolbarRects(const WindowLayout& layout);

// The smallest client the board is laid out for; a smaller window shows part of it.
inline constexpr std::int32_t kMinimumClientWidth = 480;
inline constexpr std::int32_t kMinimumClientHeight = 360;

// Height the window takes before the tiles are sized: 90 percent of the work height on tall
// screens; else the work height on a portrait screen, the whole screen with an auto-hiding
// taskbar, or the screen above the taskbar. A maximised window is sized by the window manager and
// laid out for the client area it gets.
std::int32_t ChooseFormHeight(const WindowLayoutInput& input, const WorkArea& work);

struct WindowPlacement {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// Centres a window of width x height: vertically in the work height when it is lower than the
// screen, at the top when it fills the work height, otherwise at `currentTop`; horizontally on the
// screen. Used at the end of a layout and on every paint (with the saved size).
WindowPlacement PlaceWindow(std::int32_t width, std::int32_t height, std::int32_t screenWidth,
                            std::int32_t screenHeight, std::int32_t workHeight, std::int32_t currentTop);

// Moves a window frame of `width` x `height` whose top left corner the rules put at `left`, `top`
// into `available` as far as it fits there; an empty area leaves it where it is.
WindowPlacement KeepFrameInside(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                                const LayoutRect& available);

}  // namespace quorvel
