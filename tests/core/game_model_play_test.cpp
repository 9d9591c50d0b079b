// Play on the game model: hovering, selecting, removing pairs, the two ends of a game, and what
// is said and cut meanwhile.
#include "game_model_fixture.h"

namespace quorvel::test {
namespace {

using Look = GameModel::TileLook;
using Play = ModelTest;

TEST_F(Play, HoverHighlightsOnlyFreeTilesAndLeavesTheFreeMark)
{
    const auto [free, other] = FreePair();
    ASSERT_NE(free, -1);
    const int blocked = CoveredTile();
    ASSERT_NE(blocked, -1);

    // A blocked tile under the pointer gets no highlight and no free mark, and nothing is
    // repainted.
    model.PointerEntered(blocked);
    EXPECT_EQ(model.Look(blocked), Look::Normal);
    EXPECT_FALSE(model.IsFreeMarked(blocked));
    EXPECT_TRUE(log.changes.empty()) << "nothing to repaint";

    // Use takes the pinyin, meaning and voice settings, in that order.
    Use(true, false, true);  // "Pinyin": the face offers its hint
    model.PointerEntered(free);
    EXPECT_EQ(model.Look(free), Look::Highlighted);
    EXPECT_TRUE(model.IsFreeMarked(free));
    EXPECT_EQ(model.hoveredSlot(), free);
    EXPECT_EQ(model.PinyinTip(free), model.SlotPinyin(free));
    EXPECT_FALSE(model.PinyinTip(free).isEmpty());
    // Entering a free tile repaints only that tile.
    EXPECT_EQ(log.changes, (std::vector<std::vector<int>>{{free}}));

    model.PointerLeft(free);
    EXPECT_EQ(model.Look(free), Look::Normal);
    EXPECT_TRUE(model.IsFreeMarked(free)) << "leaving keeps the free mark";
    EXPECT_EQ(model.hoveredSlot(), -1);
    EXPECT_EQ(log.changes.back(), std::vector<int>{free});

    Use(false, false, true);
    model.PointerEntered(other);
    EXPECT_TRUE(model.PinyinTip(other).isEmpty());
    // The tip is read from the current setting, so it also goes empty for the tile hovered
    // earlier.
    EXPECT_TRUE(model.PinyinTip(free).isEmpty()) << "the tip follows the setting";
    EXPECT_TRUE(log.spoken.empty()) << "hovering says nothing";
}

TEST_F(Play, FreeTileNeverEnteredCannotBeSelected)
{
    const int free = FreePair().first;
    ASSERT_NE(free, -1);
    const QString rounds = model.RoundsText();

    // A click on a tile the pointer never entered is ignored entirely: no selection, no round, no
    // cut, no speech and no counter update.
    model.Click(free);
    EXPECT_EQ(model.selectedSlot(), -1);
    EXPECT_EQ(record.rounds(), 0);
    EXPECT_FALSE(model.gameStarted());
    EXPECT_EQ(model.RoundsText(), rounds);
    EXPECT_EQ(log.Count("cut"), 0);
    EXPECT_EQ(log.Count("speak"), 0);
    EXPECT_EQ(log.Count("counters"), 0);

    EnterAndClick(free);
    EXPECT_EQ(model.selectedSlot(), free);
}

// Only a tile that lies on the board and cannot be taken answers a click with a shake.
TEST_F(Play, AClickOnATileThatIsNotFreeAsksForAShake)
{
    std::vector<int> shaken;
    QObject::connect(&model, &GameModel::blockedTileClicked, &model, [&](int slot) { shaken.push_back(slot); });
    const int covered = CoveredTile();
    const auto [free, other] = FreePair();
    // Only the covered tile draws a shake. The free but never-entered tile, the removed tile and
    // the slot past the board draw none.
    EnterAndClick(covered);
    model.Click(free);  // free, though the pointer never found it so: no shake
    board().Gone[other] = true;
    model.Click(other);
    model.Click(kSlotCount);
    EXPECT_EQ(shaken, std::vector<int>{covered});
    EXPECT_EQ(model.selectedSlot(), -1);
    EXPECT_FALSE(model.gameStarted());
}

TEST_F(Play, FirstSelectionStartsTheRoundOnce)
{
    const auto [a, b] = FreePair();
    ASSERT_NE(a, -1);
    // Rounds starts at 4, so the first selection raises it to 5.
    record.state().Rounds = 4;
    const QDateTime started = now;
    model.PointerEntered(a);
    log.Clear();

    model.Click(a);
    EXPECT_EQ(model.selectedSlot(), a);
    EXPECT_EQ(record.rounds(), 5);
    EXPECT_TRUE(model.gameStarted());
    EXPECT_TRUE(model.clockRunning());
    // The counter text shows the games played and the tiles left, here all 144.
    EXPECT_EQ(model.RoundsText(), QStringLiteral("Games 5 · Tiles 144"));
    EXPECT_EQ(log.Count("counters"), 1);
    EXPECT_EQ(model.Look(a), Look::Highlighted);

    now = now.addSecs(30);
    EnterAndClick(b);  // removes the pair
    const int c = FreePair().first;
    ASSERT_NE(c, -1);
    EnterAndClick(c);
    EXPECT_EQ(model.selectedSlot(), c);
    EXPECT_EQ(record.rounds(), 5) << "later selections of the deal count no round";
    model.ClockTick();
    // The clock is 30 s on from the first selection, so its text matches ElapsedText of that
    // moment.
    EXPECT_EQ(model.ClockText(), ElapsedText(started)) << "the clock counts from the first selection";
}

TEST_F(Play, SelectionFillsThePanelAndSpeaksByTheSettings)
{
    struct Case {
        bool pinyin, meaning, voice;
        bool panelShowsMeaning, panelShowsPinyin;
    };
    // The panel shows the meaning when "Meaning" is on, else the pinyin when "Pinyin" is on, else
    // nothing. The voice says the selected slot whenever it is on.
    const Case cases[] = {
        {false, false, false, false, false},
        {true, false, true, false, true},
        {false, true, false, true, false},
        {true, true, true, true, false},
    };
    const int a = FreePair().first;
    ASSERT_NE(a, -1);
    const QString meaning = model.SlotMeaning(a);
    const QString pinyin = model.SlotPinyin(a);
    ASSERT_EQ(meaning, lists.CharMeanings[model.CharNumber(a) - 1]);
    ASSERT_EQ(pinyin, lists.CharPinyin[model.CharNumber(a) - 1]);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pinyin " << c.pinyin << ", meaning " << c.meaning << ", voice " << c.voice);
        Use(c.pinyin, c.meaning, c.voice);
        log.Clear();
        EnterAndClick(a);  // first a selection, then the same tile again
        ASSERT_EQ(model.selectedSlot(), a);
        const QString expected = c.panelShowsMeaning ? meaning : c.panelShowsPinyin ? pinyin : QString();
        EXPECT_EQ(model.panelText(), expected);
        EXPECT_EQ(model.panelKind(), GameModel::PanelKind::Explanation);
        // The hover tip depends on the pinyin setting alone.
        EXPECT_EQ(model.PinyinTip(a), c.pinyin ? pinyin : QString());
        EXPECT_EQ(log.spoken, c.voice ? std::vector<int>{a} : std::vector<int>{});
    }
}

TEST_F(Play, ReselectKeepsAndAnotherCharacterMovesTheSelection)
{
    const int a = FreePair().first;
    ASSERT_NE(a, -1);
    const int c = FreeTileOtherThan(a);
    ASSERT_NE(c, -1);

    EnterAndClick(a);
    model.PointerLeft(a);  // the selected tile stays highlighted
    log.Clear();
    // Clicking the selected tile again keeps the selection, says it again and records no move.
    model.Click(a);
    EXPECT_EQ(model.selectedSlot(), a);
    EXPECT_EQ(model.Look(a), Look::Highlighted);
    EXPECT_TRUE(model.MoveHistory().isEmpty());
    EXPECT_EQ(log.spoken, std::vector<int>{a}) << "said again";
    EXPECT_TRUE(log.changes.empty()) << "it looks as it did";

    model.PointerEntered(c);
    log.Clear();
    model.Click(c);
    EXPECT_EQ(model.selectedSlot(), c);
    EXPECT_EQ(model.Look(a), Look::Normal) << "the first tile returns to the normal body";
    EXPECT_EQ(model.Look(c), Look::Highlighted);
    EXPECT_EQ(log.spoken, std::vector<int>{c}) << "the first tile is not said again";
    // Only a is repainted, because the pointer had already lit c.
    EXPECT_EQ(log.changes, (std::vector<std::vector<int>>{{a}})) << "the pointer had lit the new one already";
    EXPECT_FALSE(model.IsGone(a) || model.IsGone(c));
    EXPECT_TRUE(model.MoveHistory().isEmpty());
}

// The parameter tells whether the pair's character is already among the learned characters.
class PairRemoval : public ModelTest, public testing::WithParamInterface<bool> {};

TEST_P(PairRemoval, RecordsThePairAndCollectsTheCharacterOnce)
{
    const bool known = GetParam();
    // A withdrawn pair leaves something to redo, which the removal takes away.
    RemoveByClicks(FreePair());
    // Withdrawing the removed pair leaves a redo, which the next removal has to clear.
    model.Withdraw();
    ASSERT_TRUE(model.CanRedo());

    const auto [a, b] = FreePair();
    ASSERT_NE(a, -1);
    const QChar character = model.SlotChar(a);
    // In the known case, the learned string already holds another character followed by this one,
    // so its size is 2. In the new case it starts empty.
    const QString before = known ? QStringLiteral("%1%2").arg(QChar(0x4E01)).arg(character) : QString();
    record.state().LearnedChars[0] = before;
    now = FixedStartTime().addSecs(600);

    // Selected second-first: the history keeps the selected tile first.
    EnterAndClick(b);
    model.PointerEntered(a);
    log.Clear();
    model.Click(a);
    EXPECT_TRUE(model.IsGone(a) && model.IsGone(b));
    // The two removed slots are repainted in one change, in ascending order.
    EXPECT_EQ(log.changes, (std::vector<std::vector<int>>{{std::min(a, b), std::max(a, b)}}));
    // The history lists b, the tile selected first, before a.
    EXPECT_EQ(std::vector<std::int32_t>(model.MoveHistory().begin(), model.MoveHistory().end()),
              (std::vector<std::int32_t>{b, a}));
    EXPECT_FALSE(model.CanRedo());
    EXPECT_TRUE(model.RedoList().isEmpty());
    EXPECT_EQ(model.selectedSlot(), -1);
    EXPECT_EQ(log.Count("speak"), 0) << "a removal says nothing";
    const QString learned = known ? before : QString(character);
    EXPECT_EQ(record.state().LearnedChars[0], learned);
    // The collected count is the size of the learned string: 2 when the character was known, 1
    // when it was new.
    EXPECT_EQ(model.LevelLine(), QStringLiteral("HSK1 · %1/40 collected").arg(learned.size()));
    // One game was counted by the first selection. The withdraw put 144 tiles back and this
    // removal leaves 142.
    EXPECT_EQ(model.RoundsText(), QStringLiteral("Games 1 · Tiles 142"));
    EXPECT_EQ(log.Count("counters"), 1);
    // Today's statistics are written either way.
    EXPECT_EQ(record.state().DayStats[0][29].count, learned.size());
    EXPECT_DOUBLE_EQ(record.state().DayStats[0][29].date, ToOleDate(now));

    // Gone tiles take neither the pointer nor a click.
    log.Clear();
    model.PointerEntered(a);
    model.Click(a);
    // The history still holds only the two slots of this removal.
    EXPECT_EQ(model.MoveHistory().size(), 2);
    EXPECT_EQ(model.Look(a), Look::Normal);
    EXPECT_TRUE(log.changes.empty());
    EXPECT_EQ(log.Count("cut"), 0);
}

INSTANTIATE_TEST_SUITE_P(NewOrKnownCharacter, PairRemoval, testing::Bool());

TEST_F(Play, PanelAfterRemovalFollowsTheSettings)
{
    // A glyph test that accepts every character keeps font coverage out of these cases.
    model.SetGlyphTest([](QChar) { return true; });
    enum class Shown { Nothing, Pinyin, Character };
    struct Case {
        bool pinyin, meaning;
        bool traditionalDeal, traditionalNow;
        Shown shown;
    };
    const Case cases[] = {
        {true, true, false, false, Shown::Pinyin},
        {true, true, true, true, Shown::Pinyin},
        // The faces of a traditional deal hint the character; without "Traditional" checked the
        // panel takes that hint.
        {true, true, true, false, Shown::Character},
        {true, false, false, false, Shown::Nothing},
        {false, true, false, false, Shown::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pinyin << c.meaning << c.traditionalDeal << c.traditionalNow);
        UseFace(c.traditionalDeal ? FaceStyle::Traditional : FaceStyle::Kaiti);
        ASSERT_TRUE(model.Deal());
        // The deal takes one face style and the panel is judged under the style set after it, so
        // the two can differ.
        UseFace(c.traditionalNow ? FaceStyle::Traditional : FaceStyle::Kaiti);
        Use(c.pinyin, c.meaning, false);
        const auto [a, b] = FreePair();
        ASSERT_NE(a, -1);
        RemoveByClicks({a, b});
        // Pairs must stay free, because a cleared or blocked board empties the panel.
        ASSERT_NE(FreePair().first, -1) << "the test needs pairs left";
        // The panel tells of b, the tile that completed the removal.
        const QString expected = c.shown == Shown::Pinyin      ? model.SlotPinyin(b)
                                 : c.shown == Shown::Character ? QString(model.SlotChar(b))
                                                               : QString();
        EXPECT_EQ(model.panelText(), expected);
        if (c.shown != Shown::Nothing) {
            EXPECT_FALSE(expected.isEmpty());
            EXPECT_EQ(model.panelKind(), GameModel::PanelKind::RemovedPinyin);
        }
    }
}

TEST_F(Play, LastPairClearsTheBoard)
{
    KeepOnly({0, 1}, QStringLiteral("一一"));
    // KeepOnly leaves slots 0 and 1 on the board and records the other 142 removals in the
    // history.
    ASSERT_EQ(model.MoveHistory().size(), 142);
    record.state().Rounds = 6;
    record.state().Fulfilments = 0;

    RemoveByClicks({0, 1});
    EXPECT_EQ(model.MoveHistory().size(), 144);
    EXPECT_EQ(model.outcome(), GameModel::Outcome::Cleared);
    // Rounds goes from 6 to 7 and the counter says the board was cleared.
    EXPECT_EQ(model.RoundsText(), QStringLiteral("Games 7 · Cleared"));
    EXPECT_TRUE(model.panelText().isEmpty());
    EXPECT_FALSE(model.clockRunning());
    EXPECT_EQ(log.Count("cleared"), 1);
    EXPECT_EQ(model.rewardCount(), 0);
    EXPECT_EQ(record.fulfilments(), 1);
    EXPECT_EQ(log.Count("blocked"), 0);

    // A cleared board cannot be withdrawn.
    EXPECT_FALSE(model.CanWithdraw());
    // Withdraw on a cleared board changes neither the history nor the redo list, and tile 1 stays
    // gone.
    model.Withdraw();
    EXPECT_EQ(model.MoveHistory().size(), 144);
    EXPECT_TRUE(model.RedoList().isEmpty());
    EXPECT_TRUE(model.IsGone(1));
}

TEST_F(Play, BlockedBoardSaysHowManyTilesAreLeft)
{
    const std::vector<int> free = FourteenLeftOnePairFree();
    ASSERT_GE(free.size(), 2u);
    record.state().Rounds = 6;

    RemoveByClicks({free[0], free[1]});
    // Fourteen tiles were left and one pair is taken, so 12 stay blocked. The history holds 144 -
    // 12 = 132 slots.
    EXPECT_EQ(model.MoveHistory().size(), 132);
    EXPECT_EQ(model.outcome(), GameModel::Outcome::Blocked);
    EXPECT_EQ(model.RoundsText(), QStringLiteral("Games 7 · Blocked: 12"));
    EXPECT_EQ(log.Count("blocked"), 1) << "the window beeps once";
    EXPECT_TRUE(model.panelText().isEmpty());
    EXPECT_FALSE(model.clockRunning());
    EXPECT_EQ(log.Count("cleared"), 0);
    // A blocked game leaves rewardCount at -1, where the cleared game above left 0, and counts no
    // fulfilment.
    EXPECT_EQ(model.rewardCount(), -1);
    EXPECT_EQ(record.fulfilments(), 0);
}

// Speaking does not hold the game up any more, so whatever is still being said is cut before a
// new selection, a removal or a deal says anything.
TEST_F(Play, SpeechIsCutBeforeAnythingNewIsSaid)
{
    const auto [a, b] = FreePair();
    ASSERT_NE(a, -1);
    const int other = FreeTileOtherThan(a);
    ASSERT_NE(other, -1);
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> said;  // the cut and the speaking, in order
    };
    // In every step that says something, the cut comes before the speech. A removal and a deal
    // only cut, and the click on the removed tile a neither cuts nor speaks.
    const Step steps[] = {
        {"a selection", [&] { EnterAndClick(a); }, {"cut", "speak"}},
        {"the selection moves", [&] { EnterAndClick(other); }, {"cut", "speak"}},
        {"the same tile again", [&] { model.Click(other); }, {"cut", "speak"}},
        {"back to the first", [&] { EnterAndClick(a); }, {"cut", "speak"}},
        {"a removal", [&] { EnterAndClick(b); }, {"cut"}},
        {"a deal", [&] { model.Deal(); }, {"cut"}},
        {"an ignored click", [&] { model.Click(a); }, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        log.Clear();
        step.act();
        std::vector<std::string> said;
        // Only the cut and speak events are kept, so other log entries do not disturb the
        // comparison.
        for (const std::string& event : log.events)
            if (event == "cut" || event == "speak")
                said.push_back(event);
        EXPECT_EQ(said, step.said);
    }
}

TEST_F(Play, VoiceOffSaysNothingButStillCuts)
{
    Use(false, false, false);
    const auto [a, b] = FreePair();
    RemoveByClicks({a, b});
    EXPECT_TRUE(log.spoken.empty());
    // With the voice off nothing is said, but the selection and the removal each still cut, which
    // makes two cuts.
    EXPECT_EQ(log.Count("cut"), 2);
}

}  // namespace
}  // namespace quorvel::test
