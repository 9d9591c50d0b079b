// The window through Qt's accessibility bridge, as a screen reader meets it: the toolbar's
// pictures are buttons that can be pressed, the labels over the board read as their text, the
// Pairs choice is named by its label, and the keys of play (Enter, Escape, arrows, H, P) are heard.
#include "screen_reader.h"
#include "started_window_fixture.h"

#include "ui/board/board_accessible.h"
#include "ui/common/picture_button.h"
#include "ui/window/play_controls.h"
#include "ui/window/settings_panel.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QTest>

namespace quorvel::test {
namespace {

// A started, shown window with the board focused, and a ScreenReader that records what the
// accessibility bridge sends.
class WindowAccessibility : public StartedWindow {
protected:
    void SetUp() override
    {
        // Without a listening reader nothing is recorded and every Heard check would fail.
        ASSERT_TRUE(reader.listening());
        ASSERT_NO_FATAL_FAILURE(StartShown());
        // Keys go to QApplication::focusWidget(), so the board must hold focus for them to reach
        // the game.
        window->board().setFocus();
        ASSERT_TRUE(window->board().hasFocus());
        // The board's interface is kept for the pause test, which reads its name and focus child.
        board = QAccessible::queryAccessibleInterface(&window->board());
        ASSERT_NE(board, nullptr);
    }

    // Clearing the recorded events first makes Heard and Of see only what this key caused.
    void Press(Qt::Key key)
    {
        reader.events.clear();
        QTest::keyClick(QApplication::focusWidget(), key);
    }

    // The name is read afresh each time, so after a key it carries marks such as "; selected" or
    // "; hinted".
    QString TileName(int slot) const { return TileAccessibleName(window->game(), slot); }

    ScreenReader reader;
    QAccessibleInterface* board = nullptr;
};

TEST_F(WindowAccessibility, ToolbarPicturesAreButtonsThatAReaderCanPress)
{
    PlayControls& controls = *window->playControls();
    // Eight picture buttons, from the toolbar, the play controls and the settings panel.
    const QList<PictureButton*> buttons{window->withdrawButton(),   window->redoButton(),    window->recordButton(),
                                        window->settingsButton(),   window->logo(),          controls.hintButton(),
                                        controls.pauseButton(),     window->settingsPanel().newGameButton()};
    for (PictureButton* button : buttons) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(face, nullptr);
        SCOPED_TRACE(face->text(QAccessible::Name).toStdString());
        EXPECT_EQ(face->role(), QAccessible::Button);
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty());
        ASSERT_NE(face->actionInterface(), nullptr);
        // Without the press action a reader could find the button but not press it.
        EXPECT_TRUE(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(controls.hintButton())->text(QAccessible::Name), "Hint");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(controls.pauseButton())->text(QAccessible::Name), "Pause");
    // Pressed by the reader, the pause button pauses as a click does.
    QAccessibleInterface* pause = QAccessible::queryAccessibleInterface(controls.pauseButton());
    PlayOnePair();
    // The press goes through the accessibility action, not through a mouse click.
    pause->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(game().paused());
}

TEST_F(WindowAccessibility, TheLabelsReadAsWhatTheyShow)
{
    PlayOnePair();
    // The clock, level and rounds labels, each read after a pair is played.
    for (OutlinedLabel* label : {window->clockLabel(), window->levelLabel(), window->roundsLabel()}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label);
        ASSERT_NE(face, nullptr);
        // simplified() puts the shown text on one line for Name and Value; the text interface must
        // still give label->text() unchanged.
        const QString shown = label->text().simplified();
        SCOPED_TRACE(shown.toStdString());
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(face->role(), QAccessible::StaticText);
        // For example, a label named Rounds showing 3 reads "Rounds: 3", with Value "3".
        EXPECT_EQ(face->text(QAccessible::Name), label->accessibleName() + QStringLiteral(": ") + shown);
        EXPECT_EQ(face->text(QAccessible::Value), shown);
        QAccessibleTextInterface* text = face->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(0, text->characterCount()), label->text());
    }
    // The counter follows the game.
    const QString before = QAccessible::queryAccessibleInterface(window->roundsLabel())->text(QAccessible::Value);
    // A second pair moves the rounds counter, and the Value read through the bridge must change
    // with it.
    PlayOnePair();
    EXPECT_NE(QAccessible::queryAccessibleInterface(window->roundsLabel())->text(QAccessible::Value), before);
}

TEST_F(WindowAccessibility, ThePairsChoiceIsNamedByItsLabelAndValuedByItsChoice)
{
    QComboBox* pairs = window->settingsPanel().pairsChoice();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(pairs);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::ComboBox);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Pairs"));
    EXPECT_EQ(face->text(QAccessible::Value), pairs->currentText());
    // Two entries at least, so choosing index 1 is a real change of value while the name stays.
    ASSERT_GE(pairs->count(), 2);
    pairs->setCurrentIndex(1);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Pairs"));
    EXPECT_EQ(face->text(QAccessible::Value), pairs->itemText(1));
    EXPECT_EQ(face->childCount(), 1) << "the list of choices";
}

TEST_F(WindowAccessibility, AnArrowKeyChangesTheNameOfTheFocusedTileOnly)
{
    const struct {
        Qt::Key key;
        const char* name;
    } keys[] = {{Qt::Key_Right, "right"}, {Qt::Key_Down, "down"}, {Qt::Key_Left, "left"}, {Qt::Key_Up, "up"}};
    // The keys run in turn from wherever the last one left focus.
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        const int before = game().focusSlot();
        Press(k.key);
        const int focus = game().focusSlot();
        // A key at the edge of the board may leave focus where it was; such a key is not checked.
        if (focus == before)
            continue;
        const auto names = reader.Of(QAccessible::NameChanged);
        // Exactly one name change: the tile that gained focus, not the one that lost it.
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names.front().about, TileName(focus));
        EXPECT_TRUE(reader.Heard(QAccessible::Focus, TileName(focus)));
    }
}

TEST_F(WindowAccessibility, EnterAndEscapeAreHeardOnTheTile)
{
    // A fresh board puts focus on slot 0, which Enter then selects.
    ASSERT_EQ(game().focusSlot(), 0);
    Press(Qt::Key_Return);
    ASSERT_EQ(game().selectedSlot(), 0);
    EXPECT_TRUE(TileName(0).endsWith(QStringLiteral("; selected")));
    EXPECT_TRUE(reader.Heard(QAccessible::NameChanged, TileName(0))) << "the reader's tile says it is selected";
    EXPECT_TRUE(reader.Heard(QAccessible::Selection, TileName(0)));
    // The announcement travels as a DescriptionChanged event whose text is the selected tile's
    // name with "Selected: " before it.
    EXPECT_TRUE(reader.Heard(QAccessible::DescriptionChanged, QStringLiteral("Selected: ") + TileName(0)));

    // Escape drops the selection, so the tile's name loses its mark and the drop is announced.
    Press(Qt::Key_Escape);
    ASSERT_EQ(game().selectedSlot(), -1);
    EXPECT_FALSE(TileName(0).contains(QStringLiteral("selected")));
    EXPECT_TRUE(reader.Heard(QAccessible::NameChanged, TileName(0)));
    EXPECT_TRUE(reader.Heard(QAccessible::DescriptionChanged, BoardAnnouncer::DroppedText(TileName(0))));
}

TEST_F(WindowAccessibility, TheHintedPairIsHeard)
{
    // H asks for a hint; the hinted pair is read back from the game.
    Press(Qt::Key_H);
    const auto hint = game().hintPair();
    ASSERT_TRUE(hint.has_value()) << "a new board has a pair to hint";
    for (int slot : {hint->first, hint->second}) {
        EXPECT_TRUE(TileName(slot).endsWith(QStringLiteral("; hinted")));
        EXPECT_TRUE(reader.Heard(QAccessible::NameChanged, TileName(slot)));
    }
    EXPECT_TRUE(reader.Heard(QAccessible::DescriptionChanged, BoardAnnouncer::HintText(TileName(hint->first))));
    // Put out, the tiles lose the mark and say so.
    reader.events.clear();
    // The timer is stopped first so it cannot end the hint on its own while the test ends it by
    // hand.
    window->playControls()->hintTimer().stop();
    game().EndHint();
    EXPECT_FALSE(TileName(hint->first).contains(QStringLiteral("hinted")));
    EXPECT_TRUE(reader.Heard(QAccessible::NameChanged, TileName(hint->first)));
}

TEST_F(WindowAccessibility, APauseTakesTheReaderToTheCoveredBoardAndBack)
{
    PlayOnePair();
    // Focus is set on the board again so P reaches its key handling.
    window->board().setFocus();
    Press(Qt::Key_P);
    ASSERT_TRUE(game().paused());
    EXPECT_EQ(board->text(QAccessible::Name), window->board().accessibleName() + QStringLiteral(" (paused)"));
    EXPECT_TRUE(reader.Heard(QAccessible::Focus, board->text(QAccessible::Name)));
    EXPECT_TRUE(reader.Heard(QAccessible::DescriptionChanged, BoardAnnouncer::PausedText()));
    // Under the cover the board gives no focused tile, so a reader reads no tile.
    EXPECT_EQ(board->focusChild(), nullptr) << "no tile is read under the cover";

    Press(Qt::Key_P);
    ASSERT_FALSE(game().paused());
    // On resume focus is heard again on the tile the game has focused.
    EXPECT_TRUE(reader.Heard(QAccessible::Focus, TileName(game().focusSlot())));
    EXPECT_TRUE(reader.Heard(QAccessible::DescriptionChanged, BoardAnnouncer::ResumedText()));
}

}  // namespace
}  // namespace quorvel::test
