#include "core/game/best_time.h"

#include <gtest/gtest.h>

using namespace quorvel;

namespace {
constexpr qint64 Msecs(qint64 h, qint64 m, qint64 s, qint64 ms = 0) { return ((h * 60 + m) * 60 + s) * 1000 + ms; }
}  // namespace

TEST(BestTime, RuleCases)
{
    struct Case {
        const char* current;
        int level;
        qint64 elapsed;
        const char* expected;  // nullptr: no new best time
    } cases[] = {
        {"Record:  HSK2  13:40", 0, Msecs(0, 12, 5), "Record:  HSK1  12:05"},
        {"Record:  HSK2  13:40", 0, Msecs(0, 13, 40), nullptr},  // equal is not better
        {"Record:  HSK2  13:40", 0, Msecs(0, 13, 40, 999), nullptr},
        {"Record:  HSK2  13:40", 3, Msecs(0, 13, 39, 999), "Record:  HSK4  13:39"},
        {"Highst", 5, Msecs(0, 19, 59), "Record:  HSK6  19:59"},
        {"Highst", 0, Msecs(0, 20, 0), nullptr},               // 20 minutes never
        {"Highst", 0, Msecs(1, 5, 0), nullptr},                // an hour and more never
        {"Highst", 0, Msecs(24, 5, 0), nullptr},               // not even past a full day
        {"", 2, Msecs(0, 0, 0), "Record:  HSK3  00:00"},
        {"12345678", 0, Msecs(0, 1, 0), "Record:  HSK1  01:00"},  // 8 characters hold no best time
        {"Record:  HSK1  ab:cd", 0, Msecs(0, 19, 0), "Record:  HSK1  19:00"},
        {"Record:  HSK1  00:01", 0, -1000, nullptr},           // clock set back during the game
    };
    for (const Case& c : cases) {
        const std::optional<QString> got = NewBestTime(QString::fromLatin1(c.current), c.level, c.elapsed);
        if (c.expected) {
            ASSERT_TRUE(got.has_value()) << c.current << " " << c.elapsed;
            EXPECT_EQ(*got, QString::fromLatin1(c.expected));
            EXPECT_EQ(got->size(), 20);
        } else {
            EXPECT_FALSE(got.has_value()) << c.current << " " << c.elapsed;
        }
    }
}

TEST(BestTime, ElapsedSplitsIntoWholeUnits)
{
    const ElapsedTime e = SplitElapsed(Msecs(25, 3, 9, 750));
    EXPECT_EQ(e.hours, 25);
    EXPECT_EQ(e.minutes, 3);
    EXPECT_EQ(e.seconds, 9);
}

// The strip names a best time as one; what the record keeps is left as it is.
TEST(BestTime, ShownAsABestTime)
{
    EXPECT_EQ(BestTimeShown(QStringLiteral("Record:  HSK3  07:05")), QStringLiteral("Best time:  HSK3  07:05"));
    EXPECT_EQ(BestTimeShown(QStringLiteral("Highst")), QStringLiteral("Highst"));
    EXPECT_EQ(BestTimeShown(QStringLiteral("Record: nothing")), QStringLiteral("Record: nothing"));
}
