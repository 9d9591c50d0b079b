#pragma once
// The text rule of the data files: a byte-order mark chooses UTF-8, UTF-16 LE or UTF-16 BE and is
// never part of the text; without one the system locale's encoding applies. Lines end at CR LF,
// a lone CR or a lone LF; a break after the last line adds no empty line.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace quorvel {

QString DecodeText(const QByteArray& bytes);
// Hands each line of `text` to `take`, by the rule above.
template <typename Take>
void ForEachLine(QStringView text, Take&& take)
{
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        take(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        take(text.sliced(start));
}

QStringList SplitLines(const QString& text);
inline QStringList DecodeLines(const QByteArray& bytes) { return SplitLines(DecodeText(bytes)); }

}  // namespace quorvel
