#pragma once
// The game clock label: zero until the first selection of a deal, then the time elapsed since
// it, in the locale's long time format without the time-zone name and without AM/PM. It never
// shows the time of day, which in the same form would read as a game's time.
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace quorvel {

// What the clock shows at `now`: zero before the game started. Elapsed time wraps at 24 hours.
QTime ClockTime(bool gameStarted, const QDateTime& now, const QDateTime& gameStart);

// The locale's long time format without the zone; for an elapsed time also without AM/PM,
// with 24-hour hours, so that five minutes read 0:05:00 rather than 12:05:00 AM.
QString ClockFormat(const QLocale& locale, bool elapsed);

QString ClockText(bool gameStarted, const QDateTime& now, const QDateTime& gameStart,
                  const QLocale& locale = QLocale::system());

}  // namespace quorvel
