// Clearing a board: the end of the game, the rewards and the best time.
#include "game_model_fixture.h"

#include <QSet>

namespace quorvel::test {
namespace {

class GameEnd : public ModelTest {
protected:
    // Clears the board by clicks in a solving order, one click a second from `now`. Before the
    // last pair the clock ticks once, `tickMs` after the first click; the last pair goes
    // `lastPairMs` after the first click.
    void ClearByClicks(qint64 tickMs, qint64 lastPairMs)
    {
        const std::vector<std::int32_t> order = ClearingOrder();
        ASSERT_EQ(order.size(), 144u);
        const QDateTime first = now;
        for (std::size_t i = 0; i < order.size(); i += 2) {
            if (i + 2 == order.size()) {
                now = first.addMSecs(tickMs);
                model.ClockTick();
                now = first.addMSecs(lastPairMs);
            }
            EnterAndClick(order[i]);
            if (i + 2 < order.size())
                now = now.addSecs(1);
            EnterAndClick(order[i + 1]);
            ASSERT_TRUE(model.IsGone(order[i]) && model.IsGone(order[i + 1])) << "move " << i / 2;
            if (i + 2 < order.size())
                now = now.addSecs(1);
        }
    }
    void ClearByClicks(qint64 elapsedSeconds) { ClearByClicks(elapsedSeconds * 1000, elapsedSeconds * 1000); }

    QSet<QChar> CharsOnBoard() const
    {
        QSet<QChar> chars;
        for (const QChar c : model.board().SlotChar)
            chars.insert(c);
        return chars;
    }
};

TEST_F(GameEnd, LastPairByClicksEndsTheGame)
{
    const QSet<QChar> dealt = CharsOnBoard();
    ClearByClicks(12 * 60 + 5);
    EXPECT_EQ(log.Count("blocked"), 0) << "a cleared board is no dead end";
    EXPECT_EQ(log.Count("cleared"), 1);

    EXPECT_EQ(record.rounds(), 1);
    EXPECT_EQ(model.RoundsText(), QStringLiteral("Games 1 · Cleared"));
    EXPECT_FALSE(model.clockRunning()) << "the clock stops with the game";
    EXPECT_EQ(model.rewardCount(), 0) << "the first board ever cleared";
    EXPECT_EQ(record.fulfilments(), 1);

    const QString learned = record.state().LearnedChars[0];
    EXPECT_EQ(QSet<QChar>(learned.begin(), learned.end()), dealt);
    EXPECT_EQ(learned.size(), dealt.size()) << "each character collected once";
    const DayRecord& today = record.state().DayStats[0][29];
    EXPECT_EQ(today.count, learned.size());
    EXPECT_DOUBLE_EQ(today.date, ToOleDate(now));
    EXPECT_EQ(record.state().DayStats[0][28].count, 0) << "one day of play";

    // The frozen clock still reads the game's time, and that is the best time.
    EXPECT_TRUE(model.ClockText().contains(QStringLiteral("12:05"))) << model.ClockText().toStdString();
    EXPECT_EQ(record.bestTimeText(), QStringLiteral("Record:  HSK1  12:05"));
    EXPECT_EQ(log.Count("best"), 1);
}

class Rewards : public GameEnd, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(Rewards, CountTheBoardsClearedBeforeUntilTheNextDeal)
{
    const std::int32_t before = GetParam();
    record.state().Rounds = 40;
    record.state().Fulfilments = before;
    ASSERT_TRUE(model.Deal());
    EXPECT_EQ(model.rewardCount(), -1);
    ClearByClicks(5 * 60);

    EXPECT_EQ(model.rewardCount(), before);
    EXPECT_EQ(record.fulfilments(), before + 1);
    EXPECT_EQ(log.Count("cleared"), 1);

    ASSERT_TRUE(model.Deal());  // the next deal takes the rewards away
    EXPECT_EQ(model.rewardCount(), -1);
    EXPECT_EQ(record.fulfilments(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(FulfilmentsCounter, Rewards, ::testing::Values(0, 12, 29));

struct BestTimeCase {
    const char* name;
    QString before;     // BestTimeText from the record
    qint64 tickMs;      // the clock's last tick, after the first selection
    qint64 lastPairMs;  // the last pair, after the first selection
    QString after;
};

void PrintTo(const BestTimeCase& c, std::ostream* out) { *out << c.name; }

class BestTime : public GameEnd, public ::testing::WithParamInterface<BestTimeCase> {};

TEST_P(BestTime, ClearedBoardOffersTheTimeTheClockShowed)
{
    const BestTimeCase c = GetParam();
    record.state().BestTimeText = c.before;
    ClearByClicks(c.tickMs, c.lastPairMs);
    ASSERT_EQ(model.MoveHistory().size(), 144);
    const qint64 shownSeconds = c.tickMs / 1000;
    const QString clock = QStringLiteral("%1:%2")
                              .arg(shownSeconds / 60 % 60, 2, 10, QLatin1Char('0'))
                              .arg(shownSeconds % 60, 2, 10, QLatin1Char('0'));
    EXPECT_TRUE(model.ClockText().contains(clock)) << model.ClockText().toStdString();
    EXPECT_EQ(record.bestTimeText(), c.after);
    EXPECT_EQ(log.Count("best"), c.after != c.before ? 1 : 0);
    EXPECT_EQ(log.Count("cleared"), 1) << "a clear is congratulated whatever its time";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BestTime,
    ::testing::Values(
        BestTimeCase{"FasterClearReplacesIt", "Record:  HSK2  13:40", 725000, 725000, "Record:  HSK1  12:05"},
        BestTimeCase{"EqualTimeIsNotBetter", "Record:  HSK2  13:40", 820000, 820000, "Record:  HSK2  13:40"},
        BestTimeCase{"FirstClearUnderTwentyMinutes", "Highst", 1199000, 1199000, "Record:  HSK1  19:59"},
        BestTimeCase{"TwentyMinutesNeverCount", "Highst", 1200000, 1200000, "Highst"},
        BestTimeCase{"AnHourAndAMinuteIsNoMinute", "Record:  HSK2  13:40", 3660000, 3660000,
                     "Record:  HSK2  13:40"},
        // The label read 17:15 when the last pair went at 17:16.3: the record is what was shown.
        BestTimeCase{"WhatTheClockLastShowed", "Highst", 1035600, 1036300, "Record:  HSK1  17:15"},
        BestTimeCase{"TheShownTimeBeatsWhatTheMomentWouldTie", "Record:  HSK1  19:00", 1139900, 1140100,
                     "Record:  HSK1  18:59"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel::test
