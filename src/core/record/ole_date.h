#pragma once
// Dates as the record file keeps them: OLE Automation form, days since 30 December 1899 with the
// local time of day as the fraction. Before that day the whole part counts back while the
// fraction still counts forward (-1.25 is 29 December 1899, 06:00).
#include <QDateTime>
#include <optional>

namespace quorvel {

double ToOleDate(const QDateTime& dateTime);

// The local date-time of an OLE date, to the millisecond; none for values that name no date
// (not finite, or outside the years 100 to 9999).
std::optional<QDateTime> FromOleDate(double oleDate);

// The calendar day of an OLE date: its whole part.
double OleDay(double oleDate);

}  // namespace quorvel
