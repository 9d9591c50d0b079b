// What the panel on an emptied board reports: the game's time and the characters it collected.
#include "game_model_fixture.h"

#include <QSet>

namespace quorvel::test {
namespace {

class BoardEndTest : public ModelTest {
protected:
    // Collects the distinct characters over all slots; the test expects 36 for a fresh deal.
    QSet<QChar> CharsOnBoard() const
    {
        QSet<QChar> chars;
        for (const QChar c : model.board().SlotChar)
            chars.insert(c);
        return chars;
    }
    // Clears the board by clicks, one pair a second; the clock ticks before each pair.
    void ClearByClicks()
    {
        const std::vector<std::int32_t> order = ClearingOrder();
        // The i + 1 bound stops before a lone last slot; the clock advances one second and ticks
        // after each pair.
        for (std::size_t i = 0; i + 1 < order.size(); i += 2) {
            RemoveByClicks({order[i], order[i + 1]});
            now = now.addSecs(1);
            model.ClockTick();
        }
    }
};

TEST_F(BoardEndTest, InPlayAndBlockedBoardsShowNoEnd)
{
    EXPECT_EQ(model.boardEnd().kind, BoardEnd::Kind::None);
    EXPECT_EQ(model.BoardEndText(), QString());
    // Taking the only free pair leaves the board blocked, which is not an end and reports no kind.
    const std::vector<int> free = FourteenLeftOnePairFree();
    RemoveByClicks({free[0], free[1]});
    ASSERT_EQ(model.outcome(), GameModel::Outcome::Blocked);
    EXPECT_EQ(model.boardEnd().kind, BoardEnd::Kind::None);
}

TEST_F(BoardEndTest, ClearedBoardCountsItsCharactersAndTheNewOnes)
{
    // Five of the board's 36 characters were collected on an earlier day.
    const QSet<QChar> dealt = CharsOnBoard();
    ASSERT_EQ(dealt.size(), 36);
    QString known;
    // QSet order is unspecified, so the five known characters are any five of the dealt ones.
    for (const QChar c : dealt)
        if (known.size() < 5)
            known.append(c);
    record.state().LearnedChars[0] = known;

    // A pair withdrawn and taken again counts once.
    const auto pair = FreePair();
    // Withdraw, redo and withdraw put the pair back, and clearing then takes it a second time.
    RemoveByClicks(pair);
    model.Withdraw();
    model.Redo();
    model.Withdraw();
    ClearByClicks();

    const BoardEnd end = model.boardEnd();
    EXPECT_EQ(end.kind, BoardEnd::Kind::Cleared);
    EXPECT_EQ(end.collected, 36);
    // 36 collected minus the 5 learned before gives 31 new.
    EXPECT_EQ(end.fresh, 31);
    EXPECT_EQ(record.CollectedCount(0), 36);
    EXPECT_EQ(end.elapsedMs, 71 * 1000) << "the first click at 0 s, the last pair after 71 ticks";
    const QString text = model.BoardEndText();
    EXPECT_TRUE(text.contains(QStringLiteral("1:11"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("36 characters collected, 31 of them new"))) << text.toStdString();

    ASSERT_TRUE(model.Deal());
    EXPECT_EQ(model.boardEnd(), BoardEnd{}) << "a new deal starts a new count";
}

TEST_F(BoardEndTest, ASecondBoardOfTheSameCharactersHasNoneNew)
{
    ClearByClicks();
    ASSERT_TRUE(model.Deal());
    const QSet<QChar> dealt = CharsOnBoard();
    QString all;
    for (const QChar c : dealt)
        all.append(c);
    // Every dealt character is marked as learned before the second board is cleared.
    record.state().LearnedChars[0] = all;
    ClearByClicks();
    EXPECT_EQ(model.boardEnd().fresh, 0);
    EXPECT_TRUE(model.BoardEndText().contains(QStringLiteral("none of them new"))) << model.BoardEndText().toStdString();
}

TEST_F(BoardEndTest, DemonstrationClearedBoardSaysSoAndCountsOnlyThePlayersPairs)
{
    const auto pair = FreePair();
    RemoveByClicks(pair);
    ASSERT_TRUE(model.StartDemo());
    // At most 200 steps, so a demonstration that never stops cannot hang the test.
    for (int step = 0; step < 200 && model.demoRunning(); ++step)
        model.DemoStep();
    ASSERT_EQ(model.outcome(), GameModel::Outcome::Cleared);
    const BoardEnd end = model.boardEnd();
    EXPECT_EQ(end.kind, BoardEnd::Kind::DemoCleared);
    // Only the player's single pair counts as collected; the demonstration's pairs do not.
    EXPECT_EQ(end.collected, 1);
    EXPECT_EQ(end.elapsedMs, 0);
    EXPECT_FALSE(model.clockRunning());
    EXPECT_TRUE(model.BoardEndText().contains(QStringLiteral("demonstration cleared"))) << model.BoardEndText().toStdString();
    EXPECT_EQ(model.rewardCount(), -1) << "no reward for the demonstration's board";
}

TEST(BoardEndWords, OneCharacterIsSingular)
{
    BoardEnd end;
    end.kind = BoardEnd::Kind::Cleared;
    end.collected = 1;
    end.fresh = 1;
    // With a count of 1 the word is character, not characters, and the time is put in as given.
    EXPECT_EQ(BoardEndText(end, QStringLiteral("0:00:40")),
              QStringLiteral("Board cleared in 0:00:40\n1 character collected, 1 of them new"));
}

}  // namespace
}  // namespace quorvel::test
