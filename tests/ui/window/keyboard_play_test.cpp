// The game played with keys alone: the focus ring's way over the board, Enter, Escape, Tab
// through the toolbar, the hint on H and the pause on P, minimised or hidden.
#include "started_window_fixture.h"

#include "core/board/slot_focus.h"
#include "ui/board/end_panel.h"
#include "ui/common/picture_button.h"
#include "ui/window/play_controls.h"
#include "ui/window/best_time_strip.h"
#include "ui/window/character_panel.h"
#include "ui/window/settings_panel.h"

#include <QAccessible>
#include <QComboBox>
#include <QPushButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include <map>
#include <queue>

namespace quorvel::test {
namespace {

class KeyboardPlay : public StartedWindow {
protected:
    void SetUp() override
    {
        // The board must hold the focus, because Press sends each key to whichever widget has it.
        ASSERT_NO_FATAL_FAILURE(StartShown());
        window->board().setFocus();
        ASSERT_TRUE(window->board().hasFocus());
    }

    // The keys go where real typing would go, so a test can follow the focus as it moves across
    // the board and the toolbar.
    QWidget* focused() const { return QApplication::focusWidget(); }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focused(), key, modifiers);
    }

    // The arrow keys that take the focus ring to `slot` by the shortest way, pressed on the board.
    void ArrowTo(int slot)
    {
        // Searches breadth-first over FocusMove from the focused slot, so the first time a slot is
        // reached is by the fewest key presses.
        const GoneSlots& gone = game().board().Gone;
        const int start = game().focusSlot();
        // Each slot reached maps to the slot it came from and the key that got there; the start is
        // marked with -1 so the walk back stops there.
        std::map<int, std::pair<int, Qt::Key>> cameFrom{{start, {-1, Qt::Key_unknown}}};
        std::queue<int> next;
        next.push(start);
        const std::pair<FocusStep, Qt::Key> keys[] = {{FocusStep::Left, Qt::Key_Left},
                                                      {FocusStep::Right, Qt::Key_Right},
                                                      {FocusStep::Up, Qt::Key_Up},
                                                      {FocusStep::Down, Qt::Key_Down}};
        // The search stops once the target is reached or no reachable slot is left.
        while (!next.empty() && !cameFrom.count(slot)) {
            const int at = next.front();
            next.pop();
            for (const auto& [step, key] : keys)
                if (cameFrom.emplace(FocusMove(gone, at, step), std::make_pair(at, key)).second)
                    next.push(FocusMove(gone, at, step));
        }
        ASSERT_TRUE(cameFrom.count(slot)) << "slot " << slot;
        std::vector<Qt::Key> path;
        // Walks back from the target, putting each key in front, so the keys come out in the order
        // they are pressed.
        for (int at = slot; cameFrom[at].first != -1; at = cameFrom[at].first)
            path.insert(path.begin(), cameFrom[at].second);
        for (Qt::Key key : path)
            QTest::keyClick(&window->board(), key);
        // The model must land where the search predicted, so the test's FocusMove and the board
        // agree.
        ASSERT_EQ(game().focusSlot(), slot);
    }

    // Every pair taken by arrows and Enter, in the solver's order.
    void ClearTheBoardByKeys()
    {
        const SolveResult solved = SolveBoard(game().board(), kDemoSolverNodeBudget);
        ASSERT_EQ(solved.Outcome, SolveOutcome::Solved);
        // Consecutive slots in the clearing order form a pair: Return on the first selects it, and
        // Return on the second takes the pair.
        for (std::int32_t slot : solved.ClearingOrder) {
            ArrowTo(slot);
            QTest::keyClick(&window->board(), Qt::Key_Return);
        }
        ASSERT_EQ(game().outcome(), GameModel::Outcome::Cleared);
    }

    // The board's picture where a slot's face lies.
    QRgb PixelAt(QPoint point) { return window->board().grab().toImage().pixel(point); }
};

TEST_F(KeyboardPlay, ArrowsMoveTheRingAndEnterTakesOnlyAFreeTile)
{
    EXPECT_EQ(game().focusSlot(), 0) << "the board's focus starts on the first tile";
    Press(Qt::Key_Right);
    EXPECT_EQ(game().focusSlot(), 1);
    Press(Qt::Key_Return);
    EXPECT_EQ(game().selectedSlot(), -1) << "slot 1 is blocked";
    Press(Qt::Key_Left);
    Press(Qt::Key_Space);
    EXPECT_EQ(game().selectedSlot(), 0);
    Press(Qt::Key_Escape);
    EXPECT_EQ(game().selectedSlot(), -1);
    // After Escape, the dropped tile looks normal again.
    EXPECT_EQ(game().Look(0), GameModel::TileLook::Normal);
}

TEST_F(KeyboardPlay, TheRingIsDrawnOnlyWhileTheBoardHasTheFocus)
{
    const QRect tile = window->board().slotRect(0);
    // The sample point is tile.width() / 16 + 1 pixels in from the tile's left edge, at its middle
    // row; for a 50-pixel tile that is 3 + 1 = 4.
    const QPoint edge(tile.left() + tile.width() / 16 + 1, tile.center().y());
    const QRgb withRing = PixelAt(edge);
    // Moving the focus to a toolbar button must change that pixel, because the ring is gone.
    window->withdrawButton()->setFocus(Qt::TabFocusReason);
    const QRgb withoutRing = PixelAt(edge);
    EXPECT_NE(withRing, withoutRing);
}

TEST_F(KeyboardPlay, AWholeGameIsPlayedToAClearedBoardByKeysAlone)
{
    ClearTheBoardByKeys();
    // 144 moves are 72 pairs, since each pair adds two moves.
    EXPECT_EQ(game().MoveHistory().size(), 144);
    EXPECT_EQ(window->record().rounds(), 1) << "the game counts in the record";
    EXPECT_GT(window->record().CollectedCount(game().settings().level), 0);
    // A new game by its key, and the board holds the focus again.
    Press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(game().MoveHistory().size(), 0);
    EXPECT_EQ(focused(), &window->board());
}

TEST_F(KeyboardPlay, TheEmptiedBoardsNewGameButtonTakesTheKeys)
{
    ClearTheBoardByKeys();
    QPushButton* newGame = window->endPanel()->newGameButton();
    ASSERT_TRUE(newGame->isVisible());
    EXPECT_EQ(focused(), newGame) << "Enter on the emptied board deals again";
    // Shift+Tab from the end panel goes back to the board.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), &window->board());
    Press(Qt::Key_Tab);
    EXPECT_EQ(focused(), newGame) << "Tab goes from the board to the panel before the toolbar";
    Press(Qt::Key_Tab);
    EXPECT_EQ(focused(), window->playControls()->pauseButton());
    // Back on the new game button, so that Return below deals again.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    const std::int32_t deal = game().dealNumber();
    Press(Qt::Key_Return);
    // Exactly one deal, so Return was not handled twice.
    EXPECT_EQ(game().dealNumber(), deal + 1);
    EXPECT_FALSE(newGame->isVisible());
    EXPECT_EQ(focused(), &window->board()) << "the new board takes the keys back";
}

TEST_F(KeyboardPlay, TabGoesFromTheBoardThroughTheToolbarAndBack)
{
    PlayControls& controls = *window->playControls();
    // Tab leaves the board for these in this order, ending at the logo.
    const QList<QWidget*> order{controls.pauseButton(), controls.hintButton(), window->redoButton(),
                                window->withdrawButton(), window->recordButton(), window->settingsButton(),
                                window->logo()};
    for (QWidget* expected : order) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(focused(), expected) << expected->toolTip().toStdString();
    }
    // Starting one step from the end, because the focus is already on the logo; each Backtab goes
    // one control back.
    for (auto it = order.rbegin() + 1; it != order.rend(); ++it) {
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), *it) << (*it)->toolTip().toStdString();
    }
    // One more Backtab from the pause button goes back to the board, so the circle is closed.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), &window->board());
}

TEST_F(KeyboardPlay, ToolbarButtonsTakeEnterAndSpace)
{
    PlayOnePair();
    window->withdrawButton()->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    // Enter on withdraw takes back both moves of the pair, leaving 0; Space on redo brings them
    // back to 2.
    EXPECT_EQ(game().MoveHistory().size(), 0) << "Enter on withdraw";
    window->redoButton()->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Space);
    EXPECT_EQ(game().MoveHistory().size(), 2) << "Space on redo";
    window->settingsButton()->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    EXPECT_TRUE(window->settingsPanel().isVisible());
}

TEST_F(KeyboardPlay, EscapeDropsTheSelectionFromAToolbarButtonToo)
{
    // The ring starts on slot 0, which is free, so Return selects it.
    Press(Qt::Key_Return);
    ASSERT_EQ(game().selectedSlot(), 0);
    window->recordButton()->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Escape);
    EXPECT_EQ(game().selectedSlot(), -1);
}

TEST_F(KeyboardPlay, HKeyAndHintButtonLightAPairForAWhile)
{
    PlayControls& controls = *window->playControls();
    // A 20-millisecond hint, so the wait below ends well inside its 2000-millisecond limit.
    controls.hintTimer().setInterval(20);
    Press(Qt::Key_H);
    ASSERT_TRUE(game().hintPair());
    const auto [a, b] = *game().hintPair();
    EXPECT_EQ(game().Look(a), GameModel::TileLook::Highlighted);
    EXPECT_EQ(game().Look(b), GameModel::TileLook::Highlighted);
    // qWaitFor keeps processing events, so the timer can fire and clear the hint.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !game().hintPair(); }, 2000));
    EXPECT_EQ(game().Look(a), GameModel::TileLook::Normal);

    QTest::mouseClick(controls.hintButton(), Qt::LeftButton);
    EXPECT_TRUE(game().hintPair()) << "the toolbar button";
}

TEST_F(KeyboardPlay, PKeyCoversTheBoardStopsTheClockAndAnyKeyResumes)
{
    PlayOnePair();
    now = now.addSecs(20);
    game().ClockTick();
    const QString shown = game().ClockText();
    // Any tile would do; slot 143's centre shows the cover's colour only while the game is paused.
    const QRect tile = window->board().slotRect(143);
    Press(Qt::Key_P);
    ASSERT_TRUE(game().paused());
    // The cover is painted in (0, 64, 0), so a tile's centre in that colour shows the tiles are
    // hidden.
    EXPECT_EQ(QColor(PixelAt(tile.center())), QColor(0, 64, 0)) << "the cover hides the tiles";
    now = now.addSecs(300);
    game().ClockTick();
    // The 300 seconds under the cover do not count.
    EXPECT_EQ(game().ClockText(), shown);

    Press(Qt::Key_Return);  // a key on the cover resumes and takes no tile
    EXPECT_FALSE(game().paused());
    EXPECT_EQ(game().selectedSlot(), -1);
    EXPECT_NE(QColor(PixelAt(tile.center())), QColor(0, 64, 0));
    now = now.addSecs(1);
    game().ClockTick();
    // The 20 seconds before the pause plus 1 after it give 0:21; the 300 paused seconds are left
    // out.
    EXPECT_TRUE(game().ClockText().contains(QStringLiteral("0:21"))) << game().ClockText().toStdString();

    // The pause button, and a click on the cover.
    QTest::mouseClick(window->playControls()->pauseButton(), Qt::LeftButton);
    ASSERT_TRUE(game().paused());
    // Ctrl+Z under the cover only resumes, so the history keeps both moves.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(game().MoveHistory().size(), 2) << "withdraw waits under the cover; its key resumes";
    EXPECT_FALSE(game().paused());
    Press(Qt::Key_P);
    // A click on the cover resumes the game and selects no tile.
    QTest::mouseClick(&window->board(), Qt::LeftButton, {}, tile.center());
    EXPECT_FALSE(game().paused());
    EXPECT_EQ(game().selectedSlot(), -1);
}

TEST_F(KeyboardPlay, AGameLeftAlonePausesUntilThePlayerComesBack)
{
    window->showMinimized();
    // With no move played, minimising does not pause.
    EXPECT_FALSE(game().paused()) << "a game not started has nothing to pause";
    window->showNormal();
    PlayOnePair();
    window->showMinimized();
    EXPECT_TRUE(game().paused());
    window->showNormal();
    EXPECT_TRUE(game().paused()) << "coming back, the cover waits for a key or a click";
    // The key goes to the window, not the board, and resumes all the same.
    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_FALSE(game().paused());
    // Hiding pauses the same way minimising does.
    window->hide();
    EXPECT_TRUE(game().paused());
}

}  // namespace
}  // namespace quorvel::test

namespace quorvel::test {
namespace {

// What a screen reader reads of the window's controls: every toolbar button, box and label has a
// name, and every toolbar button's tip gives its keys.
TEST_F(KeyboardPlay, ControlsHaveNamesAndTheToolbarsTipsGiveTheirKeys)
{
    PlayControls& controls = *window->playControls();
    const struct {
        QWidget* control;
        const char* keys;
    } toolbar[] = {
        {window->withdrawButton(), "Ctrl+Z"}, {window->redoButton(), "Ctrl+Y"},  {window->recordButton(), "F3"},
        {window->settingsButton(), "F2"},     {window->logo(), "Shift+F1"},      {controls.hintButton(), "(H)"},
        {controls.pauseButton(), "(P)"},      {window->settingsPanel().newGameButton(), "Ctrl+N"},
    };
    for (const auto& button : toolbar) {
        // Each toolbar control must give screen readers a name through the accessibility
        // interface.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button.control);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << button.keys;
        // Each toolbar tip must contain the text of its keys, such as "Ctrl+Z" or "(H)".
        EXPECT_TRUE(button.control->toolTip().contains(QLatin1String(button.keys)))
            << button.control->toolTip().toStdString();
    }
    QList<QWidget*> named{window->clockLabel(), window->levelLabel(), window->roundsLabel(),
                          window->characterPanel(), window->bestTimeStrip(), &window->board()};
    named << window->settingsPanel().pinyinBox() << window->settingsPanel().meaningBox()
          << window->settingsPanel().voiceBox() << window->settingsPanel().toneColoursBox()
          << window->settingsPanel().pairsChoice() << window->settingsPanel().reviewBox();
    for (FaceStyle face : {FaceStyle::Kaiti, FaceStyle::SimHei, FaceStyle::SimCursive, FaceStyle::Traditional})
        named << window->settingsPanel().faceBox(face);
    for (QWidget* control : named) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << control->metaObject()->className();
        // The board is the only control here that needs no tooltip.
        if (control != &window->board()) {
            EXPECT_FALSE(control->toolTip().isEmpty()) << face->text(QAccessible::Name).toStdString();
        }
    }
    // The keys for the toolbar pictures that had none work.
    Press(Qt::Key_F2);
    EXPECT_TRUE(window->settingsPanel().isVisible());
    Press(Qt::Key_F2);
    EXPECT_FALSE(window->settingsPanel().isVisible());
}

}  // namespace
}  // namespace quorvel::test

namespace quorvel::test {
namespace {

TEST_F(KeyboardPlay, TabGoesDownTheSettingsPanelAsItsRowsStand)
{
    Press(Qt::Key_F2);
    SettingsPanel& panel = window->settingsPanel();
    ASSERT_TRUE(panel.isVisible());
    // The focus starts on the new game button, and each Tab must go one row down.
    panel.newGameButton()->setFocus(Qt::TabFocusReason);
    // The checked face and the checked level are the ones Tab reaches in their groups; arrows
    // move within a group.
    const QList<QWidget*> order{panel.toneColoursBox(), panel.pairsChoice(), panel.reviewBox(),
                                panel.pinyinBox(), panel.meaningBox(), panel.voiceBox(),
                                panel.faceBox(game().settings().face), panel.levelButton(game().settings().level)};
    int lastTop = panel.newGameButton()->geometry().top();
    for (QWidget* expected : order) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(focused(), expected) << expected->accessibleName().toStdString();
        // Each control reached must stand lower than the one before, so the tab order follows the
        // rows.
        EXPECT_GT(expected->geometry().top(), lastTop) << "each row stands below the one before";
        lastTop = expected->geometry().top();
    }
}

TEST_F(KeyboardPlay, ALevelIsDealtFromTheKeyboard)
{
    Press(Qt::Key_F2);
    ASSERT_TRUE(window->settingsPanel().isVisible());
    // Index 2 is the third level.
    QRadioButton* level3 = window->settingsPanel().levelButton(2);
    level3->setFocus(Qt::TabFocusReason);
    const std::int32_t deal = game().dealNumber();
    // Space checks the focused radio button; the board is untouched, so it deals with no question
    // asked.
    Press(Qt::Key_Space);
    EXPECT_EQ(game().settings().level, 2);
    // One deal, and the level is 2.
    EXPECT_EQ(game().dealNumber(), deal + 1);
}

}  // namespace
}  // namespace quorvel::test
