#pragma once
// The glyph test font under the family names the game installs its fonts by, so that a started
// main window draws its faces with real installed fonts: regular style only, like the container's.
#include "glyph_test_font.h"
#include "synthetic_container.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <map>

namespace quorvel::test {

namespace detail {

inline void AppendBig16(QByteArray& out, quint16 value)
{
    out.append(char(value >> 8)).append(char(value & 0xFF));
}

inline void AppendBig32(QByteArray& out, quint32 value)
{
    AppendBig16(out, quint16(value >> 16));
    AppendBig16(out, quint16(value & 0xFFFF));
}

// A 'name' table with the family (1), style (2), full name (4) and PostScript name (6), each in
// Windows Unicode, US English.
inline QByteArray NameTable(const QString& family)
{
    const QString postScript = QString(family).remove(QLatin1Char(' '));
    const std::pair<quint16, QString> names[] = {
        {1, family}, {2, QStringLiteral("Regular")}, {4, family}, {6, postScript}};
    QByteArray strings;
    QByteArray table;
    AppendBig16(table, 0);
    AppendBig16(table, quint16(std::size(names)));
    AppendBig16(table, quint16(6 + 12 * std::size(names)));
    for (const auto& [id, text] : names) {
        QByteArray utf16;
        for (QChar c : text)
            AppendBig16(utf16, c.unicode());
        for (quint16 field : {quint16(3), quint16(1), quint16(0x409), id, quint16(utf16.size()), quint16(strings.size())})
            AppendBig16(table, field);
        strings.append(utf16);
    }
    return table + strings;
}

inline quint32 TableChecksum(const QByteArray& table)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < table.size(); i += 4) {
        quint32 word = 0;
        for (int k = 0; k < 4; ++k)
            word = (word << 8) | quint8(i + k < table.size() ? table[i + k] : 0);
        sum += word;
    }
    return sum;
}

}  // namespace detail

// `font` (a TrueType file) with its 'name' table replaced, so that it installs as `family`.
// Empty when `font` is not a font.
inline QByteArray RenamedFont(const QByteArray& font, const QString& family)
{
    if (font.size() < 12)
        return {};
    const auto* bytes = reinterpret_cast<const uchar*>(font.constData());
    const int count = qFromBigEndian<quint16>(bytes + 4);
    if (font.size() < 12 + 16 * count)
        return {};
    std::map<QByteArray, QByteArray> tables;  // by tag, the order a table directory keeps
    for (int i = 0; i < count; ++i) {
        const uchar* record = bytes + 12 + 16 * i;
        const QByteArray tag(reinterpret_cast<const char*>(record), 4);
        const quint32 offset = qFromBigEndian<quint32>(record + 8);
        const quint32 length = qFromBigEndian<quint32>(record + 12);
        if (qsizetype(offset) + qsizetype(length) > font.size())
            return {};
        tables[tag] = font.mid(offset, length);
    }
    tables["name"] = detail::NameTable(family);
    QByteArray out = font.left(12);
    out[4] = char(tables.size() >> 8);
    out[5] = char(tables.size() & 0xFF);
    quint32 offset = quint32(12 + 16 * tables.size());
    QByteArray body;
    for (const auto& [tag, table] : tables) {
        out.append(tag);
        detail::AppendBig32(out, detail::TableChecksum(table));
        detail::AppendBig32(out, offset + quint32(body.size()));
        detail::AppendBig32(out, quint32(table.size()));
        body.append(table);
        while (body.size() % 4)
            body.append('\0');
    }
    return out + body;
}

// The faces the game installs its four fonts by.
inline const QString kInstalledKaiti = QStringLiteral("KaiTi");
inline const QString kInstalledFaces[4] = {kInstalledKaiti, QStringLiteral("JDMEIHEIJ"), QStringLiteral("MSXINGKAIJ"),
                                           QStringLiteral("JDJZHUANF")};

// Puts the glyph test font into the container's four font blocks, named as the game expects them.
// Returns false when the test font cannot be read.
inline bool UseGlyphTestFonts(SyntheticContainer& container)
{
    const QByteArray font = GlyphTestFontData();
    if (font.isEmpty())
        return false;
    for (int k = 0; k < 4; ++k)
        container.fonts[k] = RenamedFont(font, kInstalledFaces[k]);
    return !container.fonts[0].isEmpty();
}

}  // namespace quorvel::test
