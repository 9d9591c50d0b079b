// The demonstration on the game model: its steps, what it leaves alone, and how it stops.
#include "game_model_fixture.h"

#include <cstring>
#include <functional>

namespace quorvel::test {
namespace {

using Look = GameModel::TileLook;

// Fixture for the demonstration tests. It adds two helpers for showing that the demonstration
// changed nothing and for comparing move lists with `std::vector` literals.
class Demo : public ModelTest {
protected:
    static bool SameDayStats(const DayStatsBlock& x, const DayStatsBlock& y)
    {
        // Compares every byte of the two blocks, so a change to any day's count or date fails the
        // check.
        return std::memcmp(x.data(), y.data(), sizeof(DayStatsBlock)) == 0;
    }
    // Copies the list into a `std::vector` so gtest can compare it against a braced literal and
    // print both sides on failure.
    static std::vector<std::int32_t> Vector(const QVector<std::int32_t>& list) { return {list.begin(), list.end()}; }
};

TEST_F(Demo, PlaysTheSolversOrderToTheEndWithoutCollecting)
{
    // One move of the player's own first: it collects, the demonstration's moves do not.
    const auto [pa, pb] = FreePair();
    // `FreePair` returns -1 when no free pair exists, and the rest of the test needs the player's
    // own move to have happened.
    ASSERT_NE(pa, -1);
    RemoveByClicks({pa, pb});
    // One pair taken by clicks adds two history entries, one per slot.
    ASSERT_EQ(model.MoveHistory().size(), 2);
    // Snapshots taken after the player's move, so the later checks show that only that move was
    // collected and the demonstration's 71 pairs added nothing.
    const QStringList learned = record.state().LearnedChars;
    ASSERT_TRUE(learned[0].contains(model.SlotChar(pa)));
    const DayStatsBlock days = record.state().DayStats;
    const std::int32_t fulfilments = record.fulfilments();
    const std::int32_t rounds = record.rounds();

    const DemoPlan plan = PlanDemo(model.board());
    ASSERT_EQ(plan.Status, DemoPlanStatus::Ready);
    // 144 slots minus the player's 2 leaves 142 tiles, which is 71 pairs.
    ASSERT_EQ(plan.Pairs.size(), 71U);

    // Cleared so that the counts of timers, speak and cut below cover only the demonstration.
    log.Clear();
    ASSERT_TRUE(model.StartDemo());
    EXPECT_TRUE(model.demoRunning());
    EXPECT_EQ(log.Count("timers"), 1) << "the window starts the step timer";
    ASSERT_TRUE(model.demoLitPair());
    EXPECT_EQ(*model.demoLitPair(), std::make_pair(int(plan.Pairs[0].first), int(plan.Pairs[0].second)));
    EXPECT_EQ(model.Look(plan.Pairs[0].first), Look::Highlighted);
    EXPECT_EQ(model.Look(plan.Pairs[0].second), Look::Highlighted);
    // Starting only lights the first pair; the history still holds just the player's two slots.
    EXPECT_EQ(model.MoveHistory().size(), 2);  // lit, not yet taken
    EXPECT_EQ(log.spoken, std::vector<int>{plan.Pairs[0].first});  // "Voice" is on by default
    // Lighting a pair does not count as playing; only a taken pair does.
    EXPECT_FALSE(model.DemoPlayedThisDeal());

    // One step takes the lit pair and lights the next planned pair.
    model.DemoStep();
    const auto [a, b] = plan.Pairs[0];
    // The demonstration's slots are appended after the player's, in plan order.
    EXPECT_EQ(Vector(model.MoveHistory()), (std::vector<std::int32_t>{pa, pb, a, b}));
    EXPECT_TRUE(model.IsGone(a) && model.IsGone(b));
    EXPECT_EQ(*model.demoLitPair(), std::make_pair(int(plan.Pairs[1].first), int(plan.Pairs[1].second)));
    EXPECT_TRUE(model.DemoPlayedThisDeal());

    // The bound of 200 keeps a demonstration that never stops from hanging the test. Seventy more
    // steps take the remaining pairs.
    for (int step = 1; step < 200 && model.demoRunning(); ++step)
        model.DemoStep();
    EXPECT_FALSE(model.demoRunning());
    EXPECT_FALSE(model.demoLitPair());
    // 2 player entries plus 71 pairs of 2 gives 144, the whole board.
    ASSERT_EQ(model.MoveHistory().size(), 144);
    for (std::size_t k = 0; k < plan.Pairs.size(); ++k) {
        // Pair k sits at indices 2 + 2k and 3 + 2k, behind the player's pair; for example, k = 0
        // uses indices 2 and 3.
        EXPECT_EQ(model.MoveHistory()[2 + 2 * int(k)], plan.Pairs[k].first) << "pair " << k;
        EXPECT_EQ(model.MoveHistory()[3 + 2 * int(k)], plan.Pairs[k].second) << "pair " << k;
    }
    // With voice on, one slot is spoken per lit pair.
    EXPECT_EQ(log.spoken.size(), 71U);
    // Every removal cut what was being said before the next pair was said.
    EXPECT_EQ(log.Count("cut"), 72);

    // The record is compared against the snapshots taken after the player's own move.
    EXPECT_EQ(record.state().LearnedChars, learned);
    EXPECT_TRUE(SameDayStats(record.state().DayStats, days));
    EXPECT_EQ(record.fulfilments(), fulfilments);  // no reward, no cleared board counted
    EXPECT_EQ(record.rounds(), rounds);
    // The best time text is left at the value it had before any board was cleared.
    EXPECT_EQ(record.bestTimeText(), QStringLiteral("Highst"));
    EXPECT_EQ(log.Count("cleared"), 0);
    EXPECT_EQ(log.Count("best"), 0);
    // -1 is the value a deal leaves before any clear, so no reward is shown.
    EXPECT_EQ(model.rewardCount(), -1);
    EXPECT_EQ(model.RoundsText(), QStringLiteral("Games %1 · Cleared").arg(rounds));
    EXPECT_FALSE(model.clockRunning());

    // A new deal is the player's own again.
    ASSERT_TRUE(model.Deal());
    EXPECT_FALSE(model.DemoPlayedThisDeal());
}

TEST_F(Demo, PanelExplainsTheLitPairAsASelectionDoes)
{
    struct Case {
        const char* name;
        bool pinyin, meaning, voice;
        std::function<QString(int)> expected;
    };
    // When both pinyin and meaning are on, the panel shows the meaning.
    const Case cases[] = {
        {"nothing", false, false, false, [](int) { return QString(); }},
        {"meaning", false, true, true, [this](int s) { return model.SlotMeaning(s); }},
        {"pinyin", true, false, false, [this](int s) { return model.SlotHint(s); }},
        {"both: the meaning", true, true, false, [this](int s) { return model.SlotMeaning(s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings are applied before each start, so each case's lit pair is explained under that
        // case's settings.
        Use(c.pinyin, c.meaning, c.voice);
        // Cleared so that `spoken` holds only this case's speech.
        log.Clear();
        ASSERT_TRUE(model.StartDemo());
        const int a = model.demoLitPair()->first;
        EXPECT_EQ(model.panelText(), c.expected(a));
        // Keeps a case from passing trivially when the expected text is empty.
        if (c.meaning || c.pinyin) {
            EXPECT_FALSE(model.panelText().isEmpty());
        }
        // Only the first slot of the lit pair is spoken, and only when voice is on.
        EXPECT_EQ(log.spoken, c.voice ? std::vector<int>{a} : std::vector<int>{});
        model.DemoStep();  // the panel explains the next pair
        EXPECT_EQ(model.panelText(), c.expected(model.demoLitPair()->first));
        model.StopDemo();
        // The lit pair's explanation goes; the panel says the pair taken was not collected.
        EXPECT_EQ(model.panelText(), GameModel::DemoStoppedText());
    }
}

// Stopping leaves the board as the last step left it; a step that comes late changes nothing.
TEST_F(Demo, StopLeavesTheBoardAsItStands)
{
    ASSERT_TRUE(model.StartDemo());
    model.DemoStep();
    // Snapshots taken after one step: one pair taken, the next pair lit.
    const auto lit = *model.demoLitPair();
    const GoneSlots gone = model.board().Gone;
    const std::vector<std::int32_t> history = Vector(model.MoveHistory());

    log.Clear();
    model.StopDemo();
    EXPECT_FALSE(model.demoRunning());
    // Stopping emits one timers signal, so the window can stop its step timer.
    EXPECT_EQ(log.Count("timers"), 1);
    EXPECT_FALSE(model.demoLitPair());
    EXPECT_EQ(model.board().Gone, gone);
    EXPECT_EQ(Vector(model.MoveHistory()), history);
    EXPECT_EQ(model.selectedSlot(), -1);
    // The lit pair stays on the board: stopping does not take it, it only unlights it.
    EXPECT_FALSE(model.IsGone(lit.first) || model.IsGone(lit.second));
    EXPECT_EQ(model.Look(lit.first), Look::Normal);
    EXPECT_EQ(model.Look(lit.second), Look::Normal);
    EXPECT_EQ(HighlightedTiles(), 0);

    model.DemoStep();  // a late timer tick after the stop
    EXPECT_EQ(Vector(model.MoveHistory()), history);
    EXPECT_EQ(HighlightedTiles(), 0);
}

TEST_F(Demo, TheSelectionGivesWayAndADealEndsIt)
{
    // Selects one tile of a free pair so that a half-made selection exists when the demonstration
    // starts.
    const int selected = FreePair().first;
    EnterAndClick(selected);
    ASSERT_TRUE(model.StartDemo());
    EXPECT_EQ(model.selectedSlot(), -1) << "no half-made selection among the lit pairs";
    const auto lit = *model.demoLitPair();
    // If the selected tile happens to be in the lit pair, it is highlighted for that reason, so
    // its look is not checked.
    if (selected != lit.first && selected != lit.second) {
        EXPECT_EQ(model.Look(selected), Look::Normal);
    }
    EXPECT_TRUE(model.StartDemo()) << "starting again while it runs changes nothing";
    EXPECT_EQ(*model.demoLitPair(), lit);

    // A deal ends the demonstration, after which a step must not touch the new board.
    ASSERT_TRUE(model.Deal());
    EXPECT_FALSE(model.demoRunning());
    EXPECT_FALSE(model.demoLitPair());
    EXPECT_EQ(HighlightedTiles(), 0);
    model.DemoStep();
    EXPECT_TRUE(model.MoveHistory().isEmpty()) << "the new board is left alone";
}

TEST_F(Demo, WithdrawAndRedoWorkOnItsMoves)
{
    ASSERT_TRUE(model.StartDemo());
    const auto [a, b] = *model.demoLitPair();
    model.DemoStep();
    model.StopDemo();
    // The history holds only the demonstration's pair, because the player made no move.
    ASSERT_EQ(Vector(model.MoveHistory()), (std::vector<std::int32_t>{a, b}));

    model.Withdraw();
    EXPECT_TRUE(model.MoveHistory().isEmpty());
    EXPECT_FALSE(model.IsGone(a) || model.IsGone(b));
    // Withdrawing moves the pair onto the redo list in its original order.
    EXPECT_EQ(Vector(model.RedoList()), (std::vector<std::int32_t>{a, b}));

    model.Redo();
    EXPECT_EQ(Vector(model.MoveHistory()), (std::vector<std::int32_t>{a, b}));
    EXPECT_TRUE(model.IsGone(a) && model.IsGone(b));

    // Withdrawn again, the demonstration takes over from there and empties the redo list as a
    // move does.
    model.Withdraw();
    ASSERT_TRUE(model.StartDemo());
    model.DemoStep();
    // After a withdraw the redo list held a pair; the demonstration's step empties it.
    EXPECT_TRUE(model.RedoList().isEmpty());
    EXPECT_EQ(model.MoveHistory().size(), 2);
}

TEST_F(Demo, BoardThatCannotBeClearedShowsWhyAndStartsNothing)
{
    // `shape` rewrites the fresh deal through the fixture's access; `message` is the panel text
    // expected after the refused start.
    struct Case {
        const char* name;
        std::function<void(BoardState&)> shape;
        QString message;
    };
    const Case cases[] = {
        {"a tile on its own partner",
         [](BoardState& board) {
             // Only the top tile and the one beneath it are left, both of one character.
             board.Gone.fill(true);
             board.Gone[139] = board.Gone[143] = false;
             // Both remaining tiles get one character, so they form the only pair, yet the upper
             // tile must go before the lower one is free.
             board.SlotChar[139] = board.SlotChar[143];
         },
         GameModel::CannotClearText()},
        {"beyond the search",
         [](BoardState& board) {
             board.Gone.fill(true);
             // Leaves six tiles of one character, a position for which the planner reports
             // undecided instead of a plan or a verdict.
             for (int slot : {0, 11, 75, 86, 12, 19}) {
                 board.Gone[slot] = false;
                 board.SlotChar[slot] = board.SlotChar[0];
             }
         },
         GameModel::UndecidedText()},
        {"already cleared", [](BoardState& board) { board.Gone.fill(true); }, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh deal per case, so each shape starts from a full board and an empty history.
        ASSERT_TRUE(model.Deal());
        c.shape(board());
        // Snapshotted to show that the refused start leaves the board untouched.
        const GoneSlots gone = model.board().Gone;
        log.Clear();
        EXPECT_FALSE(model.StartDemo());
        EXPECT_FALSE(model.demoRunning());
        EXPECT_EQ(model.panelText(), c.message);
        EXPECT_EQ(model.board().Gone, gone);
        EXPECT_TRUE(model.MoveHistory().isEmpty());
        EXPECT_TRUE(log.spoken.empty());
    }
}

// Letting the demonstration play most of a board and taking the last pair oneself clears the
// board, but sets no best time.
TEST_F(Demo, ABoardItHelpedWithSetsNoBestTime)
{
    const auto [pa, pb] = FreePair();
    RemoveByClicks({pa, pb});
    ASSERT_TRUE(model.StartDemo());
    // Stops at 142 entries: the player's 2 plus 70 demonstration pairs, which leaves one pair for
    // the player.
    while (model.MoveHistory().size() < 142 && model.demoRunning())
        model.DemoStep();
    model.StopDemo();
    ASSERT_EQ(model.MoveHistory().size(), 142);
    // Five minutes on the clock would count as a first clear under twenty minutes, so only the
    // demonstration's help keeps the best time unset.
    now = now.addSecs(5 * 60);
    model.ClockTick();
    log.Clear();
    const auto [la, lb] = FreePair();
    ASSERT_NE(la, -1);
    RemoveByClicks({la, lb});
    EXPECT_EQ(model.RoundsText(), QStringLiteral("Games %1 · Cleared").arg(record.rounds()));
    EXPECT_EQ(log.Count("cleared"), 1) << "the clear itself is still congratulated";
    // The clear still counts as a fulfilment and gives the reward count of a first clear, 0.
    EXPECT_EQ(model.rewardCount(), 0);
    EXPECT_EQ(record.fulfilments(), 1);
    EXPECT_EQ(record.bestTimeText(), QStringLiteral("Highst"));
    EXPECT_EQ(log.Count("best"), 0);
}

}  // namespace
}  // namespace quorvel::test
