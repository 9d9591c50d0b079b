/*
 * Converts between QDateTime and the OLE Automation doubles the record file stores, in both
 * directions through local time, with a fixed epoch day as the zero point.
 */
#include "core/record/ole_date.h"

#include <cmath>

namespace quorvel {

namespace {

constexpr double kMsecsPerDay = 86400000.0;
// 1 January 100 and 31 December 9999, the range the OLE form allows.
constexpr double kFirstOleDay = -657434.0;
constexpr double kLastOleDay = 2958465.0;

QDate OleEpoch() { return QDate(1899, 12, 30); }

}  // namespace

double ToOleDate(const QDateTime& dateTime)
{
    const QDateTime local = dateTime.toLocalTime();
    const double days = static_cast<double>(OleEpoch().daysTo(local.date()));
    const double fraction = local.time().msecsSinceStartOfDay() / kMsecsPerDay;
    // Before the epoch the whole part is negative and the fraction is subtracted, so 29 December
    // 1899 at 18:00 gives -1 - 0.75 = -1.75.
    return days >= 0 ? days + fraction : days - fraction;
}

std::optional<QDateTime> FromOleDate(double oleDate)
{
    if (!std::isfinite(oleDate))
        return std::nullopt;
    // trunc rounds toward zero, so the whole part is the day on both sides of the epoch: -1.75
    // gives day -1.
    double day = std::trunc(oleDate);
    if (day < kFirstOleDay || day > kLastOleDay)
        return std::nullopt;
    // fabs turns the subtracted fraction of negative dates back into a forward time: -1.75 gives
    // 0.75 * 86400000 = 64800000 ms, 18:00.
    qint64 msecs = std::llround(std::fabs(oleDate - day) * kMsecsPerDay);
    if (msecs >= static_cast<qint64>(kMsecsPerDay)) {  // rounded up to the next midnight
        day += 1;
        msecs = 0;
    }
    const QDate date = OleEpoch().addDays(static_cast<qint64>(day));
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs));
    return QDateTime(date, time, Qt::LocalTime);
}

double OleDay(double oleDate) { return std::trunc(oleDate); }

}  // namespace quorvel
