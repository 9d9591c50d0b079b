/*
 * Scans the process's own memory map for the range holding an address and returns that line's path
 * column, or an empty string when the map cannot be read or no range matches.
 */
#include "mapped_file.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cstdint>

namespace quorvel::testing {

QString MappedFileAt(const void* address)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        const QList<QByteArray> range = fields.value(0).split('-');
        if (range.size() != 2)
            continue;
        // Ranges are hex and half-open; field 5 onward is the path, joined again after
        // simplified() collapsed its spaces.
        if (at >= range[0].toULongLong(nullptr, 16) && at < range[1].toULongLong(nullptr, 16))
            return fields.size() >= 6 ? QString::fromUtf8(fields.mid(5).join(' ')) : QString();
    }
    return {};
}

}  // namespace quorvel::testing
