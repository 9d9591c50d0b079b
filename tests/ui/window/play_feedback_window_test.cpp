// The window around a selection: Escape that closes the settings panel keeps the selection, and
// the selected tile's pinyin stands beside the tile rather than far below the board.
#include "started_window_fixture.h"

#include "ui/board/board_widget.h"
#include "ui/window/character_panel.h"
#include "ui/window/settings_panel.h"

#include <QApplication>
#include <QTest>

namespace quorvel::test {
namespace {

class PlayFeedback : public StartedWindow {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartShown());
    }
    // Scans from the last slot down and returns the first tile that is not gone and is free on the
    // board, or -1 when none is left.
    int FreeTile()
    {
        for (int slot = kSlotCount - 1; slot >= 0; --slot)
            if (!game().IsGone(slot) && IsSlotFree(game().board(), slot))
                return slot;
        return -1;
    }
};

TEST_F(PlayFeedback, EscapeClosingTheSettingsPanelKeepsTheSelection)
{
    const int slot = FreeTile();
    ClickSlot(slot);
    ASSERT_EQ(game().selectedSlot(), slot);
    window->OpenSettingsPanel();
    ASSERT_TRUE(window->settingsPanel().isVisible());
    // Escape goes to the focused widget, or to the window when nothing has focus, so it reaches
    // whatever the player would be typing into.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->settingsPanel().isVisible());
    EXPECT_EQ(game().selectedSlot(), slot) << "the first Escape only closes the panel";
    // With the panel already closed, this second Escape is the one that drops the selection.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_Escape);
    EXPECT_EQ(game().selectedSlot(), -1);
}

TEST_F(PlayFeedback, TheSelectedTilesPinyinStandsBesideTheTile)
{
    // Pinyin on and meaning off is the case where the panel stands beside the tile.
    Settings settings = game().settings();
    settings.pinyin = true;
    settings.meaning = false;
    game().SetSettings(settings);
    const int slot = FreeTile();
    ClickSlot(slot);
    ASSERT_EQ(game().selectedSlot(), slot);
    const CharacterPanel& panel = *window->characterPanel();
    ASSERT_EQ(panel.text().isEmpty(), false);
    const QWidget* area = panel.parentWidget();
    // The tile's rectangle is mapped from board coordinates into the panel's parent, so both
    // rectangles are compared in one coordinate system.
    const QRect tile(window->board().mapTo(area, window->board().slotRect(slot).topLeft()),
                     window->board().slotRect(slot).size());
    const QRect shown = panel.geometry();
    EXPECT_TRUE(area->rect().contains(shown));
    EXPECT_FALSE(shown.intersects(tile)) << "the tile stays in view";
    EXPECT_LE(std::abs(shown.center().y() - tile.center().y()), tile.height()) << "level with the tile";
    // One distance is the real gap and the other spans the tile and panel, so the smaller one
    // holds whichever side the panel takes.
    const int gap = std::min(std::abs(shown.left() - tile.right()), std::abs(tile.left() - shown.right()));
    EXPECT_LE(gap, tile.width() / 2) << "right beside it";

    // With the meaning on, the panel below the board explains as before.
    settings.meaning = true;
    game().SetSettings(settings);
    // Dropping and selecting again lets the panel show the selection under the new settings.
    game().DropSelection();
    ClickSlot(slot);
    EXPECT_EQ(panel.text(), game().SlotMeaning(slot));
    EXPECT_GT(panel.geometry().top(), tile.bottom());
}

}  // namespace
}  // namespace quorvel::test
