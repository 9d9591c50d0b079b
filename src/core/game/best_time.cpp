/*
 * Reads and writes the best-time text. The stored time is taken from the "mm:ss" at the end of
 * BestTimeText. NewBestTime compares that time with a finished game's time and builds the
 * replacement text. BestTimeShown only relabels the stored text for display.
 */
#include "core/game/best_time.h"

namespace quorvel {

namespace {

// The minutes and seconds in the last five characters, "mm:ss"; none when they are not that.
std::optional<int> StoredSeconds(const QString& text)
{
    // Besides the five "mm:ss" characters, a shorter text cannot hold the level part in front of
    // them.
    if (text.size() < 9)
        return std::nullopt;
    const QString tail = text.right(5);
    for (int i : {0, 1, 3, 4})
        if (tail[i] < u'0' || tail[i] > u'9')
            return std::nullopt;
    if (tail[2] != u':')
        return std::nullopt;
    // "Record:  HSK1  09:41" gives 9 * 60 + 41 = 581 seconds.
    return tail.left(2).toInt() * 60 + tail.right(2).toInt();
}

}  // namespace

ElapsedTime SplitElapsed(qint64 msecs)
{
    const qint64 totalSeconds = msecs / 1000;
    // Fractions of a second are dropped. 3,723,500 ms is 3723 s, which splits into 1 h, 2 min and
    // 3 s.
    return {totalSeconds / 3600, static_cast<int>(totalSeconds / 60 % 60), static_cast<int>(totalSeconds % 60)};
}

QString FormatBestTime(int level, int minutes, int seconds)
{
    // `level` counts from 0, so level 0 prints as HSK1.
    return QStringLiteral("Record:  HSK%1  %2:%3")
        .arg(level + 1)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'));
}

std::optional<QString> NewBestTime(const QString& bestTimeText, int level, qint64 elapsedMsecs)
{
    if (elapsedMsecs < 0)
        return std::nullopt;
    const ElapsedTime e = SplitElapsed(elapsedMsecs);
    // Minutes wrap at 60, so checking the hours is what rejects games of an hour or more.
    if (e.hours != 0 || e.minutes >= kBestTimeMinuteLimit)
        return std::nullopt;
    const std::optional<int> stored = StoredSeconds(bestTimeText);
    // With no readable stored time, any game under the limit sets the record.
    if (stored && e.minutes * 60 + e.seconds >= *stored)
        return std::nullopt;
    return FormatBestTime(level, e.minutes, e.seconds);
}

QString BestTimeShown(const QString& bestTimeText)
{
    static const QString stored = QStringLiteral("Record:");
    // A text with no valid stored time, or one without the "Record:" prefix, is shown exactly as
    // stored.
    if (!StoredSeconds(bestTimeText) || !bestTimeText.startsWith(stored))
        return bestTimeText;
    // Only the prefix is replaced, so the two blanks before "HSK" remain.
    return QStringLiteral("Best time:") + bestTimeText.mid(stored.size());
}

}  // namespace quorvel
