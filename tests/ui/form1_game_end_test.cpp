// Clearing a board in the main window: the end of the game, the rewards and the best time.
#include "board_play_helpers.h"
#include "started_form_fixture.h"

#include "mahjong/model/ole_date.h"

#include <QSet>
#include <algorithm>

namespace quorvel::test {
namespace {

// Adds two ways of clearing a started board in a solving order from ClearingOrder, and the set of
// characters dealt.
class GameEnd : public StartedForm {
protected:
    // Clears the board by clicks in a solving order, one click a second from `now`; the clock
    // ticks once more at `elapsedSeconds` after the first click, and the last pair goes then.
    void ClearByClicks(qint64 elapsedSeconds)
    {
        // 144 entries, two per pair, with consecutive entries forming a pair.
        const std::vector<std::int32_t> order = ClearingOrder(*form);
        ASSERT_EQ(order.size(), 144u);
        const QDateTime first = now;
        for (std::size_t i = 0; i < order.size(); i += 2) {
            // Before the last pair, the fixture clock jumps to first + elapsedSeconds and
            // Timer1Timer runs once. The game's time at the end is then exactly elapsedSeconds:
            // 725 s reads 12:05.
            if (i + 2 == order.size()) {
                now = first.addSecs(elapsedSeconds);
                form->Timer1Timer();
            }
            ClickSlot(*form, order[i]);
            // The clock advances one second between clicks, except within and after the last pair,
            // which must happen at the set time.
            if (i + 2 < order.size())
                now = now.addSecs(1);
            ClickSlot(*form, order[i + 1]);
            // A pair not gone after its second click fails here, naming the move by its pair
            // index.
            ASSERT_TRUE(form->board.Gone[order[i]] && form->board.Gone[order[i + 1]]) << "move " << i / 2;
            if (i + 2 < order.size())
                now = now.addSecs(1);
        }
    }

    // The same without the player: the pairs go straight off the board, as collected pairs.
    void ClearByRemovals()
    {
        const std::vector<std::int32_t> order = ClearingOrder(*form);
        ASSERT_EQ(order.size(), 144u);
        // No clock changes happen here, so the game's time plays no part in these cases.
        for (std::size_t i = 0; i < order.size(); i += 2)
            form->RemovePair(order[i], order[i + 1], true);
    }

    QSet<QChar> CharsOnBoard() const
    {
        QSet<QChar> chars;
        // Reads every slot, gone or not.
        for (const QChar c : form->board.SlotChar)
            chars.insert(c);
        return chars;
    }
};

TEST_F(GameEnd, LastPairByClicksEndsTheGame)
{
    ASSERT_EQ(Start(), 0);
    const QSet<QChar> dealt = CharsOnBoard();
    // 12 minutes 5 seconds, or 725 s, read back from Label1 at the end.
    ClearByClicks(12 * 60 + 5);
    EXPECT_EQ(system.beeps, 0) << "a cleared board is no dead end";

    EXPECT_EQ(form->record_.Rounds, 1);
    EXPECT_EQ(form->Label3->text(), QStringLiteral("1 / 00"));
    EXPECT_FALSE(form->Timer1->isActive()) << "the clock stops with the game";
    EXPECT_EQ(form->record_.Fulfilments, 1);

    const QString learned = form->record_.LearnedChars[0];
    // The learned characters equal the dealt set, and the size check rules out duplicates.
    EXPECT_EQ(QSet<QChar>(learned.begin(), learned.end()), dealt);
    EXPECT_EQ(learned.size(), dealt.size()) << "each character collected once";
    // Index 29 of level 0's day statistics holds today's count and date; index 28 stays empty
    // after a single day.
    const DayRecord& today = form->record_.DayStats[0][29];
    EXPECT_EQ(today.count, learned.size());
    EXPECT_DOUBLE_EQ(today.date, ToOleDate(now));
    EXPECT_EQ(form->record_.DayStats[0][28].count, 0) << "one day of play";

    EXPECT_FALSE(form->Label5->isHidden());
    EXPECT_EQ(form->Label5->text(), QStringLiteral("Congratulation!"));
    EXPECT_NE(form->RewardImages[0], nullptr);

    // The frozen clock still reads the game's time.
    const QString shown = form->Label1->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("12:05"))) << shown.toStdString();
}

// One reward case: the fulfilments already in the record, the pictures expected after one more
// clear, and the congratulation text.
struct RewardCase {
    std::int32_t fulfilmentsBefore;
    int pictures;
    QString congratulation;
};

// Lets gtest name a failing case by its starting fulfilments.
void PrintTo(const RewardCase& c, std::ostream* out) { *out << "fulfilments " << c.fulfilmentsBefore; }

class Rewards : public GameEnd, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(Rewards, OnePicturePerClearedBoardInRowsOfTenUnderACentredFirstRow)
{
    const RewardCase c = GetParam();
    RecordState earlier;
    earlier.Rounds = 40;
    earlier.Fulfilments = c.fulfilmentsBefore;
    // 40 earlier rounds and the case's fulfilments are written to the record before the window
    // starts.
    PlaceRecord(folder.path(), earlier, container);
    ASSERT_EQ(Start(), 0);
    ClearByRemovals();

    const QSize picture = form->Image7->Picture().size();
    ASSERT_FALSE(picture.isEmpty());
    const int panelWidth = form->Panel1->width();
    const int panelHeight = form->Panel1->height();
    // The first row is centred: with 13 pictures it holds 10, so its left is (panelWidth - 10 *
    // width) / 2.
    const int firstRowLeft = (panelWidth - std::min(c.pictures, 10) * picture.width()) / 2;
    for (int k = 0; k < 30; ++k) {
        SCOPED_TRACE(k);
        ImageControl* image = form->RewardImages[k];
        if (k >= c.pictures) {
            EXPECT_EQ(image, nullptr);
            continue;
        }
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->parentWidget(), form->Panel1);
        EXPECT_FALSE(image->isHidden());
        // Picture k sits in column k % 10 and row k / 10, with rows starting a quarter of the way
        // down the panel; k = 12 is column 2, row 1.
        EXPECT_EQ(image->geometry(), QRect(firstRowLeft + k % 10 * picture.width(),
                                           k / 10 * picture.height() + panelHeight / 4, picture.width(),
                                           picture.height()));
    }
    EXPECT_EQ(form->RewardImages[0]->Picture().toImage(), form->Image7->Picture().toImage());
    EXPECT_GE(firstRowLeft, 0) << "ten pictures fit across the panel";

    QLabel* line = form->Label5;
    EXPECT_FALSE(line->isHidden());
    EXPECT_EQ(line->text(), c.congratulation);
    EXPECT_EQ(line->font().pixelSize(), form->Image1->width() / 2);
    // The line's top meets the bottom of the last picture, so it sits under the last row.
    EXPECT_EQ(line->y(), form->RewardImages[c.pictures - 1]->y() + picture.height()) << "under the last picture";
    EXPECT_EQ(line->x(), (panelWidth - line->width()) / 2);
    EXPECT_EQ(form->record_.Fulfilments, c.fulfilmentsBefore + 1);

    // The next deal takes the rewards away.
    form->Dice(form->Image3);
    for (ImageControl* image : form->RewardImages)
        EXPECT_EQ(image, nullptr);
    EXPECT_TRUE(line->isHidden());
}

// 0 before gives the single picture and the plain text. 12 and 29 give 13 and 30 with the count,
// and 30 fills three rows of ten.
INSTANTIATE_TEST_SUITE_P(
    FulfilmentsCounter, Rewards,
    ::testing::Values(RewardCase{0, 1, QStringLiteral("Congratulation!")},
                      RewardCase{12, 13, QStringLiteral("  13  x  Congratulations!")},
                      RewardCase{29, 30, QStringLiteral("  30  x  Congratulations!")}),
    [](const auto& info) { return "Before" + std::to_string(info.param.fulfilmentsBefore); });

struct BestTimeCase {
    const char* name;
    QString before;         // BestTimeText from the record
    qint64 elapsedSeconds;  // the game's time at the last pair
    QString after;
};

void PrintTo(const BestTimeCase& c, std::ostream* out) { *out << c.name; }

class BestTime : public GameEnd, public ::testing::WithParamInterface<BestTimeCase> {};

TEST_P(BestTime, ClearedBoardSetsTheRecordLabel)
{
    const BestTimeCase c = GetParam();
    RecordState earlier;
    earlier.BestTimeText = c.before;
    PlaceRecord(folder.path(), earlier, container);
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(form->CurrentLevel, 0);
    ASSERT_EQ(form->Label6->toolTip(), c.before) << "the best time comes from the record";
    for (int i = 0; i < 3; ++i)
        form->Timer2Timer();

    ClearByClicks(c.elapsedSeconds);
    ASSERT_EQ(form->MoveHistory.size(), 144);
    // Minutes are taken modulo 60, so 3660 s reads 01:00.
    const QString clock = QStringLiteral("%1:%2")
                              .arg(c.elapsedSeconds / 60 % 60, 2, 10, QLatin1Char('0'))
                              .arg(c.elapsedSeconds % 60, 2, 10, QLatin1Char('0'));
    EXPECT_TRUE(form->Label1->text().contains(clock)) << form->Label1->text().toStdString();
    EXPECT_EQ(form->Label6->toolTip(), c.after);

    // A case expects a new best exactly when its text after differs from its text before.
    const bool newBest = c.after != c.before;
    if (newBest) {
        // A new best resets Label6Tag to 0; after three ticks it stands at 2.
        EXPECT_EQ(form->Label6Tag, 0) << "drawn again on the next ticks";
        EXPECT_FALSE(form->Label6->isHidden());
    }
    for (int i = 0; i < 3; ++i)
        form->Timer2Timer();
    // A text under nine characters, such as Highst, leaves the label hidden after the ticks and
    // ends the case.
    if (c.after.size() < 9) {
        EXPECT_TRUE(form->Label6->isHidden());
        return;
    }
    EXPECT_EQ(form->Label6Tag, 2) << "two drawings, then left alone";
    EXPECT_FALSE(form->Label6->isHidden());
    EXPECT_TRUE(form->Label6->text().isEmpty());
    EXPECT_GT(form->Label6->height(), form->Label6->width()) << "a vertical strip";
    EXPECT_FALSE(form->Label6->geometry().intersects(form->Image1->geometry())) << "the strip ends above the logo";
}

// An equal time keeps the old record, twenty minutes or more sets none, and 3660 s sets none
// although its clock reads 01:00.
INSTANTIATE_TEST_SUITE_P(
    Cases, BestTime,
    ::testing::Values(
        BestTimeCase{"FasterClearReplacesIt", "Record:  HSK2  13:40", 12 * 60 + 5, "Record:  HSK1  12:05"},
        BestTimeCase{"EqualTimeIsNotBetter", "Record:  HSK2  13:40", 13 * 60 + 40, "Record:  HSK2  13:40"},
        BestTimeCase{"FirstClearUnderTwentyMinutes", "Highst", 19 * 60 + 59, "Record:  HSK1  19:59"},
        BestTimeCase{"TwentyMinutesNeverCount", "Highst", 20 * 60, "Highst"},
        BestTimeCase{"AnHourAndAMinuteIsNoMinute", "Record:  HSK2  13:40", 3600 + 60, "Record:  HSK2  13:40"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel::test
