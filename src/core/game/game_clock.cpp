#include "core/game/game_clock.h"

namespace quorvel {

QTime ClockTime(bool gameStarted, const QDateTime& now, const QDateTime& gameStart)
{
    // Before the first selection the game clock rests at zero: a time of day in the same form
    // would read as a game's time.
    if (!gameStarted)
        return QTime(0, 0);
    const qint64 msecs = gameStart.msecsTo(now);
    constexpr qint64 kDay = 24 * 3600 * 1000;
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(((msecs % kDay) + kDay) % kDay));
}

QString ClockFormat(const QLocale& locale, bool elapsed)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c == u'\'') {
            out += c;
            continue;
        }
        if (c == u't')
            continue;
        if (elapsed && (c == u'A' || c == u'a')) {
            if (i + 1 < format.size() && (format[i + 1] == u'P' || format[i + 1] == u'p'))
                ++i;
            continue;
        }
        out += elapsed && c == u'h' ? QChar(u'H') : c;
    }
    return out.simplified();
}

QString ClockText(bool gameStarted, const QDateTime& now, const QDateTime& gameStart, const QLocale& locale)
{
    return locale.toString(ClockTime(gameStarted, now, gameStart), ClockFormat(locale, true));
}

}  // namespace quorvel
