// The window's side of ending a game: the question before a game in progress is thrown away, its
// switch, the panel an emptied board shows, and the clock's pause while the record has the window.
#include "started_window_fixture.h"

#include "core/board/board_solver.h"
#include "ui/board/end_panel.h"
#include "ui/protocol/protocol_window.h"
#include "ui/window/settings_panel.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace quorvel::test {
namespace {

class GameEndWindow : public StartedWindow {
protected:
    // Start returns 0 on success; when it fails, the messages it collected are printed.
    void SetUp() override { ASSERT_EQ(Start(), 0) << system.messages.join("\n").toStdString(); }

    QString OptionsFile() const { return folder.filePath(QStringLiteral("Options.ini")); }

    void PressLevel(int level)
    {
        // Only a press is sent, with no release; the tests rely on the level button reacting to
        // the press alone.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(window->settingsPanel().levelButton(level), &press);
    }

    void ClearBoardByClicks()
    {
        // The solver's clearing order holds the slots two by two, one pair at a time, and every
        // pair is clicked in that order.
        const SolveResult solved = SolveBoard(game().board(), kDemoSolverNodeBudget);
        ASSERT_EQ(solved.Outcome, SolveOutcome::Solved);
        // The i + 1 < size test keeps an odd last slot from being read past the end.
        for (std::size_t i = 0; i + 1 < solved.ClearingOrder.size(); i += 2) {
            ClickSlot(solved.ClearingOrder[i]);
            ClickSlot(solved.ClearingOrder[i + 1]);
        }
        ASSERT_EQ(game().outcome(), GameModel::Outcome::Cleared);
    }
};

TEST_F(GameEndWindow, NewGameAndLevelAskOnlyWithAGameInProgress)
{
    // The deal number changes with each deal, so comparing it shows whether a new game was dealt.
    std::int32_t deal = game().dealNumber();
    window->newGameAction()->trigger();
    EXPECT_EQ(discardQuestions, 0) << "an untouched board goes without a question";
    EXPECT_NE(game().dealNumber(), deal);

    PlayOnePair();
    deal = game().dealNumber();
    // The first value answers whether to throw the game away, and the second whether to stop
    // asking; here the player keeps the game and the question.
    discardAnswer = {false, false};
    window->newGameAction()->trigger();
    EXPECT_EQ(discardQuestions, 1);
    EXPECT_EQ(game().dealNumber(), deal) << "the player kept the game";
    // One pair played is two moves in the history, both still there.
    EXPECT_EQ(game().MoveHistory().size(), 2);

    PressLevel(2);
    EXPECT_EQ(discardQuestions, 2);
    // Refusing the discard leaves level 0, and the checked radio button goes back to it.
    EXPECT_EQ(game().settings().level, 0) << "the level stays";
    EXPECT_TRUE(window->settingsPanel().levelButton(0)->isChecked()) << "and so does its button";
    EXPECT_FALSE(window->settingsPanel().levelButton(2)->isChecked());

    discardAnswer = {true, false};
    PressLevel(2);
    EXPECT_EQ(discardQuestions, 3);
    EXPECT_EQ(game().settings().level, 2);
    EXPECT_NE(game().dealNumber(), deal);
}

TEST_F(GameEndWindow, TheQuestionCanBeSwitchedOffAndOnAndIsRemembered)
{
    ASSERT_TRUE(window->askBeforeDiscardAction()->isChecked());
    PlayOnePair();
    discardAnswer = {true, true};  // "Don't ask again"
    window->newGameAction()->trigger();
    EXPECT_EQ(discardQuestions, 1);
    EXPECT_FALSE(window->askBeforeDiscardAction()->isChecked());
    // The switch is written to Options.ini at once, not only when the window closes.
    EXPECT_FALSE(ReadGameOptions(OptionsFile()).askBeforeDiscard);

    PlayOnePair();
    const std::int32_t deal = game().dealNumber();
    window->newGameAction()->trigger();
    EXPECT_EQ(discardQuestions, 1) << "switched off";
    EXPECT_NE(game().dealNumber(), deal);

    // Triggering the checked-off action turns it back on, and that too is saved at once.
    window->askBeforeDiscardAction()->trigger();  // the board menu's item
    EXPECT_TRUE(game().askBeforeDiscard());
    EXPECT_TRUE(ReadGameOptions(OptionsFile()).askBeforeDiscard);
    PlayOnePair();
    window->newGameAction()->trigger();
    EXPECT_EQ(discardQuestions, 2);
}

TEST_F(GameEndWindow, AWindowStartedWithTheQuestionOffDoesNotAsk)
{
    ASSERT_TRUE(WriteGameOptions(OptionsFile(), GameOptions{false}));
    // Shut down and dropped, so that the next Start builds a new window that reads the options
    // file just written.
    window->Shutdown();
    window.reset();
    ASSERT_EQ(Start(), 0);
    EXPECT_FALSE(window->askBeforeDiscardAction()->isChecked());
    PlayOnePair();
    window->newGameAction()->trigger();
    EXPECT_EQ(discardQuestions, 0);
    EXPECT_TRUE(game().MoveHistory().isEmpty());
}

TEST_F(GameEndWindow, AClearedBoardShowsItsEndAndANewGameButton)
{
    EndPanel* panel = window->endPanel();
    EXPECT_FALSE(panel->isVisibleTo(window.get()));
    ClearBoardByClicks();
    ASSERT_TRUE(panel->isVisibleTo(window.get()));
    EXPECT_EQ(panel->text(), game().BoardEndText());
    // The end text names how many characters the board collected.
    EXPECT_TRUE(panel->text().contains(QStringLiteral("36 characters collected"))) << panel->text().toStdString();
    // Below the rewards' first row and inside the board.
    EXPECT_TRUE(window->board().geometry().contains(panel->geometry())) << "the panel stays on the board";

    const std::int32_t deal = game().dealNumber();
    panel->newGameButton()->click();
    // A cleared board counts as no game in progress, so no question is asked before the new deal.
    EXPECT_EQ(discardQuestions, 0) << "a cleared board is no game in progress";
    EXPECT_NE(game().dealNumber(), deal);
    EXPECT_FALSE(panel->isVisibleTo(window.get()));
}

TEST_F(GameEndWindow, AFinishedDemonstrationSaysSoAndOffersANewGame)
{
    ASSERT_TRUE(game().StartDemo());
    // The 200-step bound makes a demonstration that never ends fail the test instead of hanging
    // it.
    for (int step = 0; step < 200 && game().demoRunning(); ++step)
        game().DemoStep();
    ASSERT_EQ(game().outcome(), GameModel::Outcome::Cleared);
    ASSERT_TRUE(window->endPanel()->isVisibleTo(window.get()));
    EXPECT_TRUE(window->endPanel()->text().contains(QStringLiteral("demonstration"))) << window->endPanel()->text().toStdString();
    window->endPanel()->newGameButton()->click();
    EXPECT_EQ(game().outcome(), GameModel::Outcome::Playing);
}

TEST_F(GameEndWindow, TheClockWaitsWhileTheRecordWindowIsOpen)
{
    const auto [a, b] = FreePair();
    ClickSlot(a);
    // The clock runs on the fixture's now, so moving it 10 seconds and ticking puts ten seconds on
    // the clock.
    now = now.addSecs(10);
    game().ClockTick();
    const QString shown = game().ClockText();

    window->OpenProtocolWindow();
    ASSERT_NE(window->protocolWindow(), nullptr);
    EXPECT_TRUE(game().clockPaused());
    // Six hundred seconds pass while the record window is open.
    now = now.addSecs(600);
    game().ClockTick();
    EXPECT_EQ(game().ClockText(), shown);

    window->protocolWindow()->close();
    EXPECT_FALSE(game().clockPaused());
    // After closing, the clock text still shows the same time, so the paused span is never added.
    EXPECT_EQ(game().ClockText(), shown) << "ten minutes away count for nothing";
}

// Without the protocol window's module (a broken installation) the record says why it cannot be
// shown, and the game goes on where it was.
TEST_F(GameEndWindow, AMissingRecordWindowIsReportedAndTheGameGoesOn)
{
    window->Shutdown();
    window.reset();
    // Set before Start, so the new window has no way to make the record window.
    protocolWindowMaker = nullptr;  // nothing lies beside a test program
    ASSERT_EQ(Start(), 0);
    window->show();
    const auto [a, b] = FreePair();
    ClickSlot(a);
    // Cleared, so that the single message counted below comes from opening the record.
    system.messages.clear();

    window->OpenProtocolWindow();
    EXPECT_EQ(window->protocolWindow(), nullptr);
    ASSERT_EQ(system.messages.size(), 1);
    EXPECT_TRUE(system.messages[0].contains(QStringLiteral("The record cannot be shown. The file quorvel-protocol.so is missing")))
        << system.messages[0].toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(game().clockPaused());
    // The failed opening also leaves the half-made move alone.
    EXPECT_EQ(game().selectedSlot(), a) << "the selection is kept";
}

}  // namespace
}  // namespace quorvel::test
