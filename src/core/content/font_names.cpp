/*
 * Lists the family names held in a font's name table. It reads the table directory and the name
 * records big-endian and checks each read against the data size, so a short font yields fewer
 * names instead of reading past its end.
 */
#include "core/content/font_names.h"

#include <QString>

namespace quorvel {
namespace {

quint32 U32(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return (quint32(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
quint16 U16(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return quint16((p[0] << 8) | p[1]);
}

}  // namespace

QStringList FontFamilyNames(const QByteArray& font)
{
    QStringList names;
    if (font.size() < 12)
        return names;
    const int tables = U16(font, 4);
    if (font.size() < 12 + tables * 16)
        return names;
    for (int i = 0; i < tables; ++i) {
        const qsizetype record = 12 + i * 16;
        if (font.mid(record, 4) != "name")
            continue;
        const qsizetype table = U32(font, record + 8);
        // A name table whose header lies past the end stops the whole search and returns the names
        // found so far.
        if (table + 6 > font.size())
            return names;
        const int count = U16(font, table + 2);
        const qsizetype strings = table + U16(font, table + 4);
        for (int n = 0; n < count; ++n) {
            const qsizetype entry = table + 6 + n * 12;
            if (entry + 12 > font.size())
                break;
            const int platform = U16(font, entry);
            const int nameId = U16(font, entry + 6);
            const int length = U16(font, entry + 8);
            const qsizetype offset = strings + U16(font, entry + 10);
            // Only name ids 1 and 16 are kept. A string running past the end of the data is
            // skipped.
            if ((nameId != 1 && nameId != 16) || offset + length > font.size())
                continue;
            QString name;
            if (platform == 3 || platform == 0) {  // UTF-16 BE
                // Two bytes make each character, so an odd length drops the last byte.
                for (int c = 0; c + 1 < length; c += 2)
                    name.append(QChar(U16(font, offset + c)));
            } else {
                name = QString::fromLatin1(font.constData() + offset, length);
            }
            // Names repeated across platforms and ids are dropped, keeping the order in which they
            // were first seen.
            if (!name.isEmpty() && !names.contains(name))
                names.append(name);
        }
    }
    return names;
}

}  // namespace quorvel
