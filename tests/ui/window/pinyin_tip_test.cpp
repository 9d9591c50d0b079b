// The pinyin tip on the board: as large as the level line, beside the tile, gone with the pointer.
#include "started_window_fixture.h"

#include "ui/window/game_tooltips.h"

#include <QApplication>
#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QTextDocumentFragment>

namespace quorvel::test {
namespace {

// Fixture that starts the window with pinyin switched on and the window shown, so each test begins
// with tips enabled.
class PinyinTip : public StartedWindow {
protected:
    void SetUp() override
    {
        // A nonzero result from Start fails the setup and prints the collected system messages.
        ASSERT_EQ(Start(), 0) << system.messages.join("\n").toStdString();
        // Copies the current settings and changes only pinyin, so the other settings keep their
        // started values.
        Settings settings = game().settings();
        settings.pinyin = true;
        game().SetSettings(settings);
        window->show();
    }
    void AskTip(int slot)
    {
        const QPoint at = window->board().slotRect(slot).center();
        // A ToolTip help event at the tile's centre, carrying both board and screen positions, is
        // what the board receives when the pointer rests there.
        QHelpEvent help(QEvent::ToolTip, at, window->board().mapToGlobal(at));
        QApplication::sendEvent(&window->board(), &help);
    }
};

TEST_F(PinyinTip, ShowsBesideTheTileAtLeastAsLargeAsTheLevelLine)
{
    const int slot = FreePair().first;
    // The tile must first be reported under the pointer; the next test shows that a tip asked for
    // before this is refused.
    game().PointerEntered(slot);
    AskTip(slot);
    PinyinTips* tips = window->pinyinTips();
    ASSERT_EQ(tips->shownSlot(), slot);
    QLabel* label = tips->label();
    EXPECT_TRUE(label->isVisible());
    // Tone colours are on unless the player turns them off: the tip reads as its text, in colour.
    EXPECT_EQ(QTextDocumentFragment::fromHtml(label->text()).toPlainText(), game().PinyinTip(slot));
    EXPECT_TRUE(label->text().contains(QStringLiteral("<span style=\"color:"))) << label->text().toStdString();
    tips->SetToneColours(false);
    EXPECT_EQ(label->text(), game().PinyinTip(slot));
    EXPECT_GE(QFontInfo(label->font()).pixelSize(), QFontInfo(window->levelLabel()->font()).pixelSize());
    // The tile is mapped into screen coordinates to compare it with the label's geometry.
    const QRect tile(window->board().mapToGlobal(window->board().slotRect(slot).topLeft()),
                     window->board().slotRect(slot).size());
    EXPECT_FALSE(label->geometry().intersects(tile)) << "the character stays in view";
}

TEST_F(PinyinTip, NoTipForATileNotFoundFreeAndGoneWithTheTile)
{
    const auto [a, b] = FreePair();
    AskTip(a);
    EXPECT_EQ(window->pinyinTips()->shownSlot(), -1) << "the pointer has not found it free yet";

    game().PointerEntered(a);
    AskTip(a);
    ASSERT_EQ(window->pinyinTips()->shownSlot(), a);
    // Clicking both tiles of the free pair removes them, which must clear the shown tip.
    ClickSlot(a);
    ClickSlot(b);
    EXPECT_EQ(window->pinyinTips()->shownSlot(), -1) << "the tile left the board";
    EXPECT_FALSE(window->pinyinTips()->label()->isVisible());
}

TEST_F(PinyinTip, WithoutPinyinNothingShows)
{
    Settings settings = game().settings();
    settings.pinyin = false;
    game().SetSettings(settings);
    const int slot = FreePair().first;
    game().PointerEntered(slot);
    AskTip(slot);
    EXPECT_EQ(window->pinyinTips()->shownSlot(), -1);
}

}  // namespace
}  // namespace quorvel::test
