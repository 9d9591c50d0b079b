#pragma once
// The best time over all levels: a clear in under 20 minutes that beats the "mm:ss" at the end of
// BestTimeText replaces it with "Record:  HSK" + level digit + "  " + mm:ss.
#include <QString>
#include <QtGlobal>
#include <optional>

namespace quorvel {

// Whole hours, minutes and seconds of an elapsed time, as the game clock shows it.
struct ElapsedTime {
    qint64 hours = 0;
    int minutes = 0;
    int seconds = 0;
};
ElapsedTime SplitElapsed(qint64 msecs);

inline constexpr int kBestTimeMinuteLimit = 20;

QString FormatBestTime(int level, int minutes, int seconds);

// The new BestTimeText when a game of `elapsedMsecs` at `level` sets a best time, else none.
// A text shorter than 9 characters (the design hint "Highst") or one not ending in "mm:ss" holds
// no best time. Equal is not better; 20 minutes or more, or a negative time (clock set back
// during the game), never count.
std::optional<QString> NewBestTime(const QString& bestTimeText, int level, qint64 elapsedMsecs);

// The best time as the player reads it: "Best time:  HSK1  09:41". The record keeps its own
// "Record:" form; the game's "Record" is the window of collected characters.
QString BestTimeShown(const QString& bestTimeText);

}  // namespace quorvel
