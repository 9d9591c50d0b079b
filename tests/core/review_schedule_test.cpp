// The review schedule with a clock of the test's own, and its file beside the record.
#include "core/learn/review_file.h"
#include "core/learn/review_schedule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

const QDateTime kStart(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
const QChar kChar(0x597D);  // 好

TEST(ReviewSchedule, QuickMatchesClimbTheStepsSlowOnesGoBack)
{
    ReviewSchedule schedule;
    EXPECT_FALSE(schedule.DueAt(kChar).isValid());
    EXPECT_FALSE(schedule.IsDue(kChar, kStart.addYears(5)));

    QDateTime now = kStart;
    schedule.Collected(kChar, now, 3.0);
    EXPECT_EQ(schedule.Entry(kChar).step, 0);
    EXPECT_EQ(schedule.DueAt(kChar), now.addDays(1));
    // Each quick review on the day it falls due moves one step up: 1, 3, 7, 15, 30 days, then stays.
    const int expected[] = {3, 7, 15, 30, 30};
    for (int days : expected) {
        now = schedule.DueAt(kChar);
        EXPECT_TRUE(schedule.IsDue(kChar, now));
        EXPECT_FALSE(schedule.IsDue(kChar, now.addSecs(-1)));
        schedule.Collected(kChar, now, kQuickMatchSeconds);
        EXPECT_EQ(schedule.DueAt(kChar), now.addDays(days)) << days;
    }
    EXPECT_EQ(schedule.Entry(kChar).timesCollected, 6);

    // A quick match before it is due (the second pair of one game) moves nothing but the date.
    now = now.addDays(2);
    schedule.Collected(kChar, now, 1.0);
    EXPECT_EQ(schedule.Entry(kChar).step, 4);
    EXPECT_EQ(schedule.DueAt(kChar), now.addDays(30));

    // A slow match goes back to the first step, due or not.
    now = now.addSecs(60);
    schedule.Collected(kChar, now, kQuickMatchSeconds + 0.5);
    EXPECT_EQ(schedule.Entry(kChar).step, 0);
    EXPECT_EQ(schedule.DueAt(kChar), now.addDays(1));
    EXPECT_DOUBLE_EQ(schedule.Entry(kChar).lastSeconds, kQuickMatchSeconds + 0.5);
    EXPECT_EQ(schedule.Entry(kChar).timesCollected, 8);

    // What the grid marks: whole days left, rounded up; 0 once due; -1 for a stranger.
    EXPECT_EQ(schedule.DaysUntilDue(kChar, now), 1);
    EXPECT_EQ(schedule.DaysUntilDue(kChar, now.addSecs(3600)), 1);
    EXPECT_EQ(schedule.DaysUntilDue(kChar, now.addDays(1)), 0);
    EXPECT_EQ(schedule.DaysUntilDue(kChar, now.addDays(9)), 0);
    EXPECT_EQ(schedule.DaysUntilDue(QChar(0x4E01), now), -1);
}

TEST(ReviewSchedule, FirstChoicesAreTheDueLongestOverdueFirstThenTheUncollected)
{
    const QString line = QStringLiteral("一二三四五六");
    ReviewSchedule schedule;
    schedule.Collected(line[0], kStart, 1);               // due after day 1
    schedule.Collected(line[1], kStart.addDays(-3), 1);   // due two days earlier
    schedule.Collected(line[2], kStart.addDays(1), 1);    // not due yet at day 1.5
    const QDateTime now = kStart.addDays(1).addSecs(3600 * 12);
    EXPECT_EQ(schedule.DueAmong(line, now), line.mid(1, 1) + line.mid(0, 1));
    const QString learned = line.left(3);
    const std::vector<QString> tiers = ReviewFirstChoices(schedule, line, learned, now);
    ASSERT_EQ(tiers.size(), 2U);
    EXPECT_EQ(tiers[0], line.mid(1, 1) + line.mid(0, 1));
    EXPECT_EQ(tiers[1], line.mid(3));
    // Nothing due and everything collected: the deal draws as always.
    EXPECT_TRUE(ReviewFirstChoices(ReviewSchedule(), line, line, now).empty());
}

ReviewSchedule SomeSchedule()
{
    ReviewSchedule schedule;
    schedule.Collected(kChar, kStart, 4.2);
    schedule.Collected(QChar(0x4E00), kStart.addDays(-1), 30.0);
    schedule.Collected(QChar(0x4E00), kStart, 2.0);
    return schedule;
}

TEST(ReviewFile, ReadsWhatItWroteAndMissingIsNoDamage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = ReviewFilePath(QDir(dir.path()).filePath(QStringLiteral("Record.qvl")));
    EXPECT_EQ(path, QDir(dir.path()).filePath(QStringLiteral("Review.txt")));
    EXPECT_EQ(ReadReviewFile(path).status, ReviewReading::Missing);

    const ReviewSchedule schedule = SomeSchedule();
    ASSERT_EQ(WriteReviewFile(path, schedule), QString());
    const ReviewReading read = ReadReviewFile(path);
    ASSERT_EQ(read.status, ReviewReading::Read) << read.problem.toStdString();
    EXPECT_EQ(read.schedule, schedule);
    EXPECT_EQ(ReviewFileBytes(read.schedule), ReviewFileBytes(schedule));
}

TEST(ReviewFile, ADamagedFileGivesAnEmptyScheduleAndSaysWhy)
{
    const QByteArray good = ReviewFileBytes(SomeSchedule());
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"another header", QByteArray("Quorvel review 2\n")},
        {"cut mid-line", good.left(good.size() - 6)},
        {"a step beyond the last", QByteArray("Quorvel review 1\n\xe4\xb8\x80\t2026-03-01T09:00:00Z\t1\t5\t1.0\n")},
        {"no date", QByteArray("Quorvel review 1\n\xe4\xb8\x80\tyesterday\t1\t0\t1.0\n")},
        {"two characters", QByteArray("Quorvel review 1\n\xe4\xb8\x80\xe4\xb8\x80\t2026-03-01T09:00:00Z\t1\t0\t1.0\n")},
        {"not UTF-8", QByteArray("Quorvel review 1\n\xff\t2026-03-01T09:00:00Z\t1\t0\t1.0\n")},
    };
    for (const Case& c : cases) {
        const ReviewReading read = ParseReviewFile(c.bytes);
        EXPECT_EQ(read.status, ReviewReading::Damaged) << c.what;
        EXPECT_TRUE(read.schedule.isEmpty()) << c.what;
        EXPECT_FALSE(read.problem.isEmpty()) << c.what;
    }
    EXPECT_EQ(ParseReviewFile(good).status, ReviewReading::Read);
    // A file made but never filled (a crash between creating and writing it) is no damage.
    for (const QByteArray& empty : {QByteArray(), QByteArray("\n")}) {
        const ReviewReading read = ParseReviewFile(empty);
        EXPECT_EQ(read.status, ReviewReading::Read) << read.problem.toStdString();
        EXPECT_TRUE(read.schedule.isEmpty());
    }

    // On disk: a folder where the file should be is damage too, and the message names the file.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Review.txt"));
    ASSERT_TRUE(QDir().mkpath(path));
    const ReviewReading read = ReadReviewFile(path);
    EXPECT_EQ(read.status, ReviewReading::Damaged);
    const QString aside = QDir(dir.path()).filePath(QStringLiteral("Review.damaged-2026-03-01-090000.txt"));
    const QString kept = DamagedReviewMessage(path, read.problem, aside, QString());
    EXPECT_TRUE(kept.contains(path)) << kept.toStdString();
    EXPECT_TRUE(kept.contains(read.problem)) << kept.toStdString();
    EXPECT_TRUE(kept.contains(QStringLiteral("kept as ") + aside)) << "where the old schedule went: " << kept.toStdString();
    const QString stays = DamagedReviewMessage(path, read.problem, QString(), QStringLiteral("Permission denied"));
    EXPECT_TRUE(stays.contains(QStringLiteral("Permission denied"))) << stays.toStdString();
    EXPECT_TRUE(stays.contains(QStringLiteral("stays as it is"))) << stays.toStdString();
}

}  // namespace
}  // namespace quorvel
