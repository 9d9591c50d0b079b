// The game model under character and pinyin pairs, and the review schedule its pairs keep.
#include "core/game/game_model.h"
#include "core/learn/review_schedule.h"
#include "core/record/learning_record.h"

#include "made_up_lists.h"

#include <gtest/gtest.h>

#include <QSet>

namespace quorvel {
namespace {

const QDateTime kStart(QDate(2026, 5, 4), QTime(10, 0));

// Made-up lists whose characters all read differently ("r1", "r2", ...), with a second reading.
CharacterLists ReadableLists()
{
    CharacterLists lists = test::MadeUpLists({60, 60, 60, 60, 60, 60});
    TextLines pinyin;
    for (int i = 0; i < lists.CharPinyin.size(); ++i)
        pinyin << QStringLiteral("r%1 alt%1").arg(i + 1);
    lists.CharPinyin = pinyin;
    return lists;
}

class RecallModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.SetReviewSchedule(&schedule);
        QObject::connect(&model, &GameModel::reviewChanged, &context, [this] { ++reviewSignals; });
    }
    void Click(int slot)
    {
        model.PointerEntered(slot);
        model.Click(slot);
    }
    QSet<QChar> OnBoard() const
    {
        QSet<QChar> chars;
        for (int s = 0; s < kSlotCount; ++s)
            chars.insert(model.SlotChar(s));
        return chars;
    }

    CharacterLists lists = ReadableLists();
    QDateTime now = kStart;
    LearningRecord record{[this] { return now; }};
    SeededRandom random{11};
    GameModel model{lists, record, random, [this] { return now; }};
    ReviewSchedule schedule;
    QObject context;
    int reviewSignals = 0;
};

TEST_F(RecallModelTest, CharacterTilesPairOnlyWithPinyinTilesAndAClickedBoardClears)
{
    model.SetPairRule(PairRule::CharacterAndPinyin);
    ASSERT_TRUE(model.Deal()) << model.panelText().toStdString();
    int pinyinTiles = 0;
    for (int s = 0; s < kSlotCount; ++s) {
        if (model.SlotKind(s) != TileKind::Pinyin) {
            EXPECT_EQ(model.SlotFaceText(s), QString(model.SlotChar(s)));
            continue;
        }
        ++pinyinTiles;
        EXPECT_EQ(model.SlotFaceText(s), QStringLiteral("r%1").arg(model.CharNumber(s))) << "the main reading only";
    }
    EXPECT_EQ(pinyinTiles, 72);

    // Two free tiles of one character and one kind: the second click only moves the selection.
    BoardState board = model.board();
    int a = -1, b = -1;
    for (int x = 0; x < kSlotCount && b < 0; ++x)
        for (int y = x + 1; y < kSlotCount && b < 0; ++y)
            if (board.SlotChar[x] == board.SlotChar[y] && board.Kind[x] == board.Kind[y] && IsSlotFree(board, x) &&
                IsSlotFree(board, y)) {
                a = x;
                b = y;
            }
    if (b >= 0) {
        Click(a);
        Click(b);
        EXPECT_FALSE(model.IsGone(a));
        EXPECT_FALSE(model.IsGone(b));
        EXPECT_EQ(model.selectedSlot(), b);
        Click(b);  // unselects
    }

    // The solver's order, clicked pair by pair, clears the whole board and collects 36 characters.
    const SolveResult solved = SolveBoard(model.board(), kDemoSolverNodeBudget);
    ASSERT_EQ(solved.Outcome, SolveOutcome::Solved);
    for (std::size_t i = 0; i < solved.ClearingOrder.size(); i += 2) {
        const int x = solved.ClearingOrder[i], y = solved.ClearingOrder[i + 1];
        ASSERT_NE(model.SlotKind(x), model.SlotKind(y));
        Click(x);
        now = now.addSecs(2);
        Click(y);
        ASSERT_TRUE(model.IsGone(x) && model.IsGone(y)) << "move " << i / 2;
    }
    EXPECT_EQ(model.outcome(), GameModel::Outcome::Cleared);
    EXPECT_EQ(record.state().LearnedChars.value(0).size(), 36);
    // Every pair was noted: 36 characters, twice each, two seconds a match.
    EXPECT_EQ(reviewSignals, 72);
    EXPECT_EQ(schedule.entries().size(), 36);
    for (const ReviewEntry& entry : schedule.entries()) {
        EXPECT_EQ(entry.timesCollected, 2);
        EXPECT_DOUBLE_EQ(entry.lastSeconds, 2.0);
    }
}

TEST_F(RecallModelTest, TheRuleChangesWithTheNextDealOnly)
{
    ASSERT_TRUE(model.Deal());
    model.SetPairRule(PairRule::CharacterAndPinyin);
    for (int s = 0; s < kSlotCount; ++s)
        ASSERT_EQ(model.SlotKind(s), TileKind::Character);
    EXPECT_EQ(model.board().Pairs, PairRule::SameCharacter);
    ASSERT_TRUE(model.Deal());
    EXPECT_EQ(model.board().Pairs, PairRule::CharacterAndPinyin);
}

TEST_F(RecallModelTest, ASlowMatchIsTimedFromTheFirstSelection)
{
    ASSERT_TRUE(model.Deal());
    BoardState board = model.board();
    ASSERT_NE(FindFreePair(board), 0);
    Click(board.PairSlotA);
    now = now.addSecs(25);
    Click(board.PairSlotB);
    const QChar c = model.SlotChar(board.PairSlotA);
    ASSERT_TRUE(schedule.Knows(c));
    EXPECT_DOUBLE_EQ(schedule.Entry(c).lastSeconds, 25.0);
    EXPECT_EQ(schedule.DueAt(c), now.toUTC().addDays(1));
}

TEST_F(RecallModelTest, ReviewDealsTakeTheDueCharactersFirst)
{
    // Eight characters of level 1 collected two days ago (due after one day), the rest collected
    // too but not yet due: a review deal holds all eight; without review they come only by chance.
    const QString line = lists.LevelChars.value(0);
    for (int i = 0; i < line.size(); ++i) {
        const QDateTime when = i < 8 ? kStart.addDays(-2) : kStart;
        schedule.Collected(line[i], when.toUTC(), 1.0);
        record.Collect(0, line[i]);
    }
    // Of five deals, how many hold all eight due characters.
    const auto dealsHoldingAllDue = [&] {
        int deals = 0;
        for (int round = 0; round < 5; ++round) {
            EXPECT_TRUE(model.Deal());
            const QSet<QChar> chars = OnBoard();
            bool all = true;
            for (int i = 0; i < 8; ++i)
                all = all && chars.contains(line[i]);
            deals += all;
        }
        return deals;
    };
    model.SetReviewDeals(true);
    EXPECT_EQ(dealsHoldingAllDue(), 5);
    model.SetReviewDeals(false);
    EXPECT_LT(dealsHoldingAllDue(), 5);
}

}  // namespace
}  // namespace quorvel
