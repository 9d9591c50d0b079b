// The demonstration on a started main window: its steps, what it leaves alone, and how it stops.
#include "started_form_fixture.h"

#include "mahjong/demo_player.h"
#include "mahjong/model/demo_plan.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <cstring>
#include <functional>
#include <vector>

namespace quorvel::test {
namespace {

// Each case starts the window through StartWindow. Its DemoPlayer's Speak callback then appends
// the lit slot to spoken instead of sounding it.
class Form1Demo : public StartedForm {
protected:
    // Starts the window and puts a demonstration on it whose speech is written down.
    void StartWindow(quint32 seed = 7)
    {
        // The joined system messages explain a failed start in the test output.
        ASSERT_EQ(Start(seed), 0) << system.messages.join("\n").toStdString();
        form->Demo = new DemoPlayer(*form);
        form->Demo->Speak = [this](int slot) { spoken.push_back(slot); };
    }

    // The player's own move, through the pointer and the click.
    void PlayerTakes(int a, int b)
    {
        // Each slot gets the pointer's enter before its click, a first and then b, as a real
        // pointer would.
        for (int slot : {a, b}) {
            form->ImgZMouseEnter(slot);
            form->ImgZClick(slot);
        }
    }

    static bool SameDayStats(const DayStatsBlock& x, const DayStatsBlock& y)
    {
        // Compared byte for byte over the whole block, so any changed count or date fails the
        // check.
        return std::memcmp(x.data(), y.data(), sizeof(DayStatsBlock)) == 0;
    }

    // Slots in the order Speak received them; cases that count speech clear it before their run.
    std::vector<int> spoken;
};

TEST_F(Form1Demo, PlaysTheSolversOrderToTheEndWithoutCollecting)
{
    StartWindow();
    // One move of the player's own first: it collects, the demonstration's moves do not.
    const auto [pa, pb] = FreePair();
    // A first slot of -1 means no free pair was found, and the case cannot go on.
    ASSERT_NE(pa, -1);
    PlayerTakes(pa, pb);
    ASSERT_EQ(form->MoveHistory.size(), 2);
    // The record is taken after the player's own pair, so the end can show that the demonstration
    // added nothing to it.
    const QStringList learned = form->record_.LearnedChars;
    ASSERT_TRUE(learned[form->CurrentLevel].contains(form->board.SlotChar[pa]));
    const DayStatsBlock days = form->record_.DayStats;
    const int fulfilments = form->record_.Fulfilments;
    const int rounds = form->record_.Rounds;
    const QString bestTime = form->Label6->toolTip();

    const DemoPlan plan = PlanDemo(form->board);
    ASSERT_EQ(plan.Status, DemoPlanStatus::Ready);
    // 144 tiles less the player's pair leave 71 pairs for the plan.
    ASSERT_EQ(plan.Pairs.size(), 71U);

    ASSERT_TRUE(form->StartDemo());
    EXPECT_TRUE(form->DemoRunning());
    EXPECT_TRUE(form->Demo->Timer().isActive());
    EXPECT_EQ(form->Demo->Timer().interval(), DemoPlayer::kStepMs);
    EXPECT_EQ(form->Demo->LitPair(), plan.Pairs[0]);
    EXPECT_EQ(form->MoveHistory.size(), 2);  // lit, not yet taken
    EXPECT_EQ(spoken, std::vector<int>{plan.Pairs[0].first});  // "Voice" is on by default

    form->Demo->Step();
    const auto [a, b] = plan.Pairs[0];
    // One step takes the lit pair and lights the next, so the history grows by two, to 4.
    ASSERT_EQ(form->MoveHistory.size(), 4);
    EXPECT_EQ(form->MoveHistory[2], a);
    EXPECT_EQ(form->MoveHistory[3], b);
    EXPECT_TRUE(form->board.Gone[a] && form->board.Gone[b]);
    EXPECT_TRUE(form->ImgZ[a]->isHidden() && form->TileBody[b]->isHidden());
    EXPECT_EQ(form->Demo->LitPair(), plan.Pairs[1]);
    EXPECT_TRUE(form->DemoPlayedThisDeal());

    // The bound of 200 only keeps a demonstration that never stops from hanging the test; 70 pairs
    // remain after the first step.
    for (int step = 1; step < 200 && form->DemoRunning(); ++step)
        form->Demo->Step();
    EXPECT_FALSE(form->DemoRunning());
    EXPECT_FALSE(form->Demo->Timer().isActive());
    // 2 from the player plus 71 pairs of 2 gives 144, so the board is empty.
    ASSERT_EQ(form->MoveHistory.size(), 144);
    for (std::size_t k = 0; k < plan.Pairs.size(); ++k) {
        // The demonstration's pair k sits at indices 2 + 2k and 3 + 2k, after the player's two;
        // pair 0 is at 2 and 3.
        EXPECT_EQ(form->MoveHistory[2 + 2 * int(k)], plan.Pairs[k].first) << "pair " << k;
        EXPECT_EQ(form->MoveHistory[3 + 2 * int(k)], plan.Pairs[k].second) << "pair " << k;
    }
    // One speech per lit pair: 71.
    EXPECT_EQ(spoken.size(), 71U);

    // Nothing the demonstration cleared counts as learned, as a day's statistic, a fulfilment, a
    // round or a best time.
    EXPECT_EQ(form->record_.LearnedChars, learned);
    EXPECT_TRUE(SameDayStats(form->record_.DayStats, days));
    EXPECT_EQ(form->record_.Fulfilments, fulfilments);  // no reward, no cleared board counted
    EXPECT_EQ(form->record_.Rounds, rounds);
    EXPECT_EQ(form->Label6->toolTip(), bestTime);
    // No congratulation is shown for a board the demonstration finished.
    EXPECT_FALSE(form->Label5->isVisible());
    // The round label still shows the earlier round count.
    EXPECT_EQ(form->Label3->text(), QStringLiteral("%1 / 00").arg(rounds));
    EXPECT_FALSE(form->Timer1->isActive());

    // A new deal is the player's own again.
    form->Dice(form->Image3);
    // Dealing again through Dice with Image3 resets the flag that marked this deal as helped.
    EXPECT_FALSE(form->DemoPlayedThisDeal());
}

TEST_F(Form1Demo, PanelExplainsTheLitPairAsASelectionDoes)
{
    StartWindow();
    // Each case sets the three settings boxes and gives the panel text expected for a given slot.
    struct Case {
        const char* name;
        bool pinyin, meaning, voice;
        std::function<QString(int)> expected;
    };
    const Case cases[] = {
        {"nothing", false, false, false, [](int) { return QString(); }},
        {"meaning", false, true, true, [this](int s) { return form->TileBody[s]->property("hint").toString(); }},
        {"pinyin", true, false, false, [this](int s) { return form->ImgZ[s]->property("hint").toString(); }},
        {"both: the meaning", true, true, false, [this](int s) { return form->TileBody[s]->property("hint").toString(); }},
    };
    for (const Case& c : cases) {
        // Boxes 0, 1 and 2 take the pinyin, meaning and voice flags, in that order.
        form->SettingBoxes[0]->setChecked(c.pinyin);
        form->SettingBoxes[1]->setChecked(c.meaning);
        form->SettingBoxes[2]->setChecked(c.voice);
        // Cleared each round so only this start's speech is compared.
        spoken.clear();
        ASSERT_TRUE(form->StartDemo()) << c.name;
        const int a = form->Demo->LitPair()->first;
        EXPECT_EQ(form->Label4->text(), c.expected(a)) << c.name;
        // With either hint on, the expected text must also be non-empty, so an empty hint property
        // cannot pass by matching an empty panel.
        if (c.meaning || c.pinyin) {
            EXPECT_FALSE(form->Label4->text().isEmpty()) << c.name;
        }
        EXPECT_EQ(spoken, c.voice ? std::vector<int>{a} : std::vector<int>{}) << c.name;
        form->Demo->Step();  // the panel explains the next pair
        EXPECT_EQ(form->Label4->text(), c.expected(form->Demo->LitPair()->first)) << c.name;
        // Each case stops the demonstration before the next StartDemo; the panel must then be
        // empty.
        form->StopDemo();
        EXPECT_TRUE(form->Label4->text().isEmpty()) << c.name;
    }
}

// Any key or press stops it; the board stays as the last step left it, and the press itself
// does nothing else.
TEST_F(Form1Demo, AnyKeyOrPressStopsIt)
{
    StartWindow();
    struct Case {
        const char* name;
        std::function<void(int freeSlot)> press;
    };
    // Four ways to interrupt: a printable key, F5 itself, a press at (5, 5) on Panel1, and a full
    // press and release on a free tile.
    const Case cases[] = {
        {"letter key",
         [this](int) {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
             QApplication::sendEvent(form.get(), &key);
         }},
        {"F5 again",
         [this](int) {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
             QApplication::sendEvent(form.get(), &key);
         }},
        {"press on the board",
         [this](int) {
             QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(form->Panel1, &press);
         }},
        {"click on a free tile",
         [this](int slot) {
             form->ImgZMouseEnter(slot);  // gives it the free mark
             const QPointF at(2, 2);
             // Qt mouse events carry both a local and a global position; the global one is mapped
             // from the tile's own (2, 2).
             QMouseEvent press(QEvent::MouseButtonPress, at, form->ImgZ[slot]->mapToGlobal(at), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(form->ImgZ[slot], &press);
             QMouseEvent release(QEvent::MouseButtonRelease, at, form->ImgZ[slot]->mapToGlobal(at), Qt::LeftButton,
                                 Qt::NoButton, Qt::NoModifier);
             QApplication::sendEvent(form->ImgZ[slot], &release);
         }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(form->StartDemo()) << c.name;
        // One step first, so the stop comes after the demonstration has already moved and lit its
        // next pair.
        form->Demo->Step();
        const auto lit = *form->Demo->LitPair();
        const GoneSlots gone = form->board.Gone;
        const QVector<std::int32_t> history = form->MoveHistory;
        // Taken before the press, since the click case needs a slot that is free on the board as
        // it stands.
        const int freeSlot = FreePair().first;

        c.press(freeSlot);
        EXPECT_FALSE(form->DemoRunning()) << c.name;
        EXPECT_FALSE(form->Demo->Timer().isActive()) << c.name;
        // LitPair is empty after the stop; elsewhere the test dereferences it only while the
        // demonstration runs.
        EXPECT_FALSE(form->Demo->LitPair()) << c.name;
        EXPECT_EQ(form->board.Gone, gone) << c.name;
        EXPECT_EQ(form->MoveHistory, history) << c.name;
        EXPECT_EQ(form->SelectedSlot, -1) << c.name;  // the stopping click selected nothing
        // The pair that was lit when the stop came is left on the board.
        EXPECT_FALSE(form->board.Gone[lit.first] || form->board.Gone[lit.second]) << c.name;

        form->Demo->Step();  // a late timer tick after the stop changes nothing
        EXPECT_EQ(form->MoveHistory, history) << c.name;
    }
}

TEST_F(Form1Demo, F5AndTheBoardMenuStartIt)
{
    StartWindow();
    // The board's context menu is looked up as a QMenu child of the form.
    QMenu* menu = form->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> items = menu->actions();
    int about = -1;
    // The last item whose text starts with ABOUT marks the position; Demo must come right after
    // it.
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->text().startsWith(QStringLiteral("ABOUT")))
            about = i;
    ASSERT_NE(about, -1);
    ASSERT_LT(about + 1, items.size());
    ASSERT_EQ(items[about + 1]->text(), QStringLiteral("Demo"));
    items[about + 1]->trigger();
    EXPECT_TRUE(form->DemoRunning());
    form->StopDemo();

    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &f5);
    EXPECT_TRUE(form->DemoRunning());
    // Its release and the held key's repeats do not stop it; the next key does.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &release);
    // The final true marks this press as an auto-repeat.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(form.get(), &repeat);
    EXPECT_TRUE(form->DemoRunning());
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(form.get(), &space);
    EXPECT_FALSE(form->DemoRunning());
}

TEST_F(Form1Demo, WithdrawAndRedoWorkOnItsMoves)
{
    StartWindow();
    ASSERT_TRUE(form->StartDemo());
    const auto [a, b] = *form->Demo->LitPair();
    form->Demo->Step();
    form->StopDemo();
    // After one step and a stop, the history holds only the demonstration's pair.
    ASSERT_EQ(form->MoveHistory, (QVector<std::int32_t>{a, b}));

    // Image5Click withdraws the last pair: its tiles return to the board and the pair moves to
    // RedoList.
    form->Image5Click();
    EXPECT_TRUE(form->MoveHistory.isEmpty());
    EXPECT_FALSE(form->board.Gone[a] || form->board.Gone[b]);
    EXPECT_TRUE(form->ImgZ[a]->isVisibleTo(form->Panel1) && form->ImgZ[b]->isVisibleTo(form->Panel1));
    EXPECT_EQ(form->RedoList, (QVector<std::int32_t>{a, b}));

    // Image6Click puts the withdrawn pair back from RedoList.
    form->Image6Click();
    EXPECT_EQ(form->MoveHistory, (QVector<std::int32_t>{a, b}));
    EXPECT_TRUE(form->board.Gone[a] && form->board.Gone[b]);

    // Withdrawn again, the demonstration takes over from there and empties the redo list as a
    // move does.
    form->Image5Click();
    ASSERT_TRUE(form->StartDemo());
    form->Demo->Step();
    EXPECT_TRUE(form->RedoList.isEmpty());
    EXPECT_EQ(form->MoveHistory.size(), 2);
}

TEST_F(Form1Demo, BoardThatCannotBeClearedShowsWhyAndStartsNothing)
{
    StartWindow();
    struct Case {
        const char* name;
        std::function<void(BoardState&)> shape;
        QString message;
    };
    // Each case shapes a fresh deal and expects StartDemo to refuse with its own panel text:
    // CannotClearText, UndecidedText, or nothing for an empty board.
    const Case cases[] = {
        {"a tile on its own partner",
         [](BoardState& board) {
             // Only the top tile and the one beneath it are left, both of one character.
             board.Gone.fill(true);
             board.Gone[139] = board.Gone[143] = false;
             board.SlotChar[139] = board.SlotChar[143];
         },
         DemoPlayer::CannotClearText()},
        {"beyond the search",
         [](BoardState& board) {
             board.Gone.fill(true);
             // Six tiles of the first slot's character are left, at these slots.
             for (int slot : {0, 11, 75, 86, 12, 19}) {
                 board.Gone[slot] = false;
                 board.SlotChar[slot] = board.SlotChar[0];
             }
         },
         DemoPlayer::UndecidedText()},
        {"already cleared", [](BoardState& board) { board.Gone.fill(true); }, QString()},
    };
    for (const Case& c : cases) {
        // A new deal first, so each case shapes a full board rather than the last case's
        // leftovers.
        form->Dice(form->Image3);
        c.shape(form->board);
        const GoneSlots gone = form->board.Gone;
        spoken.clear();
        EXPECT_FALSE(form->StartDemo()) << c.name;
        EXPECT_FALSE(form->DemoRunning()) << c.name;
        EXPECT_FALSE(form->Demo->Timer().isActive()) << c.name;
        EXPECT_EQ(form->Label4->text(), c.message) << c.name;
        EXPECT_EQ(form->board.Gone, gone) << c.name;
        EXPECT_TRUE(form->MoveHistory.isEmpty()) << c.name;
        EXPECT_TRUE(spoken.empty()) << c.name;
    }
}

// Letting the demonstration play most of a board and taking the last pair oneself clears the
// board, but sets no best time.
TEST_F(Form1Demo, ABoardItHelpedWithSetsNoBestTime)
{
    StartWindow();
    const auto [pa, pb] = FreePair();
    PlayerTakes(pa, pb);
    ASSERT_TRUE(form->StartDemo());
    // 142 entries are the player's pair plus 70 of the demonstration's, leaving one pair on the
    // board.
    while (form->MoveHistory.size() < 142 && form->DemoRunning())
        form->Demo->Step();
    form->StopDemo();
    ASSERT_EQ(form->MoveHistory.size(), 142);
    // The remaining pair, taken by the player, clears the board.
    const auto [la, lb] = FreePair();
    ASSERT_NE(la, -1);
    PlayerTakes(la, lb);
    // The label's round count is unchanged, as in the demonstration's full run.
    EXPECT_EQ(form->Label3->text(), QStringLiteral("%1 / 00").arg(form->record_.Rounds));
    EXPECT_FALSE(form->Label5->isHidden()) << "the clear itself is still congratulated";
    // Highst is the label's text when no best time is set, and it stays.
    EXPECT_EQ(form->Label6->toolTip(), QStringLiteral("Highst"));
}

}  // namespace
}  // namespace quorvel::test
