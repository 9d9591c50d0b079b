// How many characters a week of review brings back: a made-up player keeps a record of several
// weeks of ordinary deals, then plays one more week with "Review" on and, from the same record,
// one week with it off. A character is brought back when a deal of that week holds it while its
// review is due.
//   quorvel_review_sim [CONTAINER] [--level 1..6] [--weeks N] [--games-per-day N] [--seed N]
// Without a container the level is 178 made-up characters (the size of HSK 1).
#include "core/board/dealer.h"
#include "core/learn/review_schedule.h"
#include "media/container.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <random>

using namespace quorvel;

namespace {

struct Player {
    std::mt19937 rng;
    // A character seen within its interval is recalled quickly more often than one long overdue.
    double MatchSeconds(const ReviewSchedule& schedule, QChar c, const QDateTime& now)
    {
        double quickChance = 0.5;
        if (schedule.Knows(c))
            quickChance = schedule.IsDue(c, now.addDays(-2)) ? 0.55 : 0.85;
        std::uniform_real_distribution<double> unit(0, 1);
        return unit(rng) < quickChance ? 3 + 5 * unit(rng) : 12 + 20 * unit(rng);
    }
};

struct Week {
    int deals = 0;
    int dueAtStart = 0;          // characters due when the week began
    QSet<QChar> broughtBack;     // due characters a deal of the week held
    int dueAppearances = 0;      // due characters over all deals
};

// Plays `days` days of `gamesPerDay` cleared deals from `start`, updating `schedule` and `learned`.
Week Play(ReviewSchedule& schedule, QString& learned, const QString& line, const TextLines& pinyin, int offset,
          const QDateTime& start, int days, int gamesPerDay, bool review, std::uint64_t seed)
{
    Week week;
    SeededRandom random(seed);
    Player player{std::mt19937(static_cast<std::uint32_t>(seed))};
    week.dueAtStart = schedule.DueAmong(line, start).size();
    for (int day = 0; day < days; ++day)
        for (int game = 0; game < gamesPerDay; ++game) {
            const QDateTime now = start.addDays(day).addSecs(3600 * (9 + 2 * game));
            DealRequest request;
            request.LevelLine = line;
            request.LevelCharOffset = offset;
            request.Pinyin = &pinyin;
            request.RequireSolvable = false;  // what is dealt matters here, not how it is laid
            if (review)
                request.FirstChoices = ReviewFirstChoices(schedule, line, learned, now);
            const DealResult deal = DealNewGame(request, random);
            if (!deal.Ok)
                continue;
            ++week.deals;
            for (QChar c : deal.Chosen) {
                if (schedule.IsDue(c, now)) {
                    week.broughtBack.insert(c);
                    ++week.dueAppearances;
                }
            }
            // The board is cleared: two pairs of every character, the second right after the first.
            for (QChar c : deal.Chosen) {
                schedule.Collected(c, now, player.MatchSeconds(schedule, c, now));
                schedule.Collected(c, now.addSecs(60), player.MatchSeconds(schedule, c, now));
                if (!learned.contains(c))
                    learned.append(c);
            }
        }
    return week;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QString container;
    int weeks = 4, gamesPerDay = 2, level = 1;
    std::uint64_t seed = 1;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == u"--weeks" && i + 1 < args.size())
            weeks = args[++i].toInt();
        else if (args[i] == u"--games-per-day" && i + 1 < args.size())
            gamesPerDay = args[++i].toInt();
        else if (args[i] == u"--level" && i + 1 < args.size())
            level = std::clamp(args[++i].toInt(), 1, 6);
        else if (args[i] == u"--seed" && i + 1 < args.size())
            seed = args[++i].toULongLong();
        else
            container = args[i];
    }
    QString line;
    TextLines pinyin;
    int offset = 0;
    if (!container.isEmpty()) {
        const ContainerData data = LoadContainer(QFileInfo(container).absoluteFilePath());
        line = data.LevelChars.value(level - 1);
        for (int i = 0; i + 1 < level; ++i)
            offset += data.LevelChars.value(i).size();
        pinyin = data.CharPinyin;
    } else {
        for (int i = 0; i < 178; ++i) {
            line.append(QChar(0x4E00 + i));
            pinyin << QStringLiteral("r%1").arg(i);
        }
    }

    const QDateTime start(QDate(2026, 1, 5), QTime(0, 0), Qt::UTC);
    ReviewSchedule schedule;
    QString learned;
    // Several weeks of ordinary play, with a day off now and then: every seventh day is skipped.
    for (int week = 0; week < weeks; ++week)
        Play(schedule, learned, line, pinyin, offset, start.addDays(7 * week), 6, gamesPerDay, false, seed + week);
    const QDateTime weekStart = start.addDays(7 * weeks);

    ReviewSchedule withSchedule = schedule, withoutSchedule = schedule;
    QString withLearned = learned, withoutLearned = learned;
    const Week with = Play(withSchedule, withLearned, line, pinyin, offset, weekStart, 7, gamesPerDay, true, seed + 100);
    const Week without =
        Play(withoutSchedule, withoutLearned, line, pinyin, offset, weekStart, 7, gamesPerDay, false, seed + 100);

    out << "HSK" << level << ", " << line.size() << " characters; record of " << weeks << " weeks, " << gamesPerDay
        << " cleared games a day (" << learned.size() << " characters collected)\n";
    out << "due when the week starts: " << with.dueAtStart << "\n";
    out << "week with Review on:  " << with.deals << " deals, " << with.broughtBack.size()
        << " different due characters brought back (" << with.dueAppearances << " times)\n";
    out << "week with Review off: " << without.deals << " deals, " << without.broughtBack.size()
        << " different due characters brought back (" << without.dueAppearances << " times)\n";
    return 0;
}
