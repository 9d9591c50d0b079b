/*
 * Checks the clock format taken from a locale, and the text shown before and after the game's
 * first selection.
 */
#include "core/game/game_clock.h"

#include <gtest/gtest.h>

using namespace quorvel;

TEST(GameClock, FormatsDropTheZoneAndElapsedTimeHasNoDayPeriod)
{
    const QLocale c(QLocale::C);
    EXPECT_EQ(ClockFormat(c, false), QStringLiteral("HH:mm:ss"));
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // The zone letter t is dropped from the locale's time format, while its AM/PM part stays for
    // the plain clock format.
    EXPECT_FALSE(ClockFormat(us, false).contains(u't'));
    EXPECT_TRUE(ClockFormat(us, false).contains(QStringLiteral("AP")));
    // The elapsed form uses H:mm:ss with no day period, so durations never read as times of day.
    EXPECT_EQ(ClockFormat(us, true), QStringLiteral("H:mm:ss"));
}

// The clock never shows the time of day: in the same form it would read as a game's time.
TEST(GameClock, ZeroBeforeTheFirstSelectionThenElapsed)
{
    const QLocale c(QLocale::C);
    const QDateTime start(QDate(2024, 3, 5), QTime(9, 58, 30), Qt::LocalTime);
    const QDateTime now(QDate(2024, 3, 5), QTime(10, 3, 37), Qt::LocalTime);
    // Before the first selection the elapsed form shows zero whatever the current time is.
    EXPECT_EQ(ClockText(false, now, start, c), QStringLiteral("00:00:00"));
    EXPECT_EQ(ClockText(false, now, start, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("0:00:00")) << "no AM/PM either";
    // From 09:58:30 to 10:03:37 is 5 minutes 7 seconds.
    EXPECT_EQ(ClockText(true, now, start, c), QStringLiteral("00:05:07"));
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(ClockText(true, now, start, us), QStringLiteral("0:05:07"));
}
