/*
 * Turns a data file's raw bytes into text by its byte-order mark and splits that text into lines
 * by the rule in the header.
 */
#include "core/content/text_decoding.h"

#include <QStringDecoder>

namespace quorvel {

QString DecodeText(const QByteArray& bytes)
{
    // Reports whether the bytes begin with the given mark, so a file shorter than the mark never
    // matches.
    auto starts = [&](std::initializer_list<unsigned char> mark) {
        if (bytes.size() < qsizetype(mark.size()))
            return false;
        qsizetype i = 0;
        for (unsigned char b : mark)
            if (static_cast<unsigned char>(bytes[i++]) != b)
                return false;
        return true;
    };
    if (starts({0xEF, 0xBB, 0xBF}))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (starts({0xFF, 0xFE}) || starts({0xFE, 0xFF})) {
        // After the match, the first byte tells FF FE (little-endian) from FE FF.
        const bool little = static_cast<unsigned char>(bytes[0]) == 0xFF;
        QStringDecoder decoder(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::Stateless);
        // The two mark bytes are dropped before decoding, so the mark never appears in the text.
        return decoder(QByteArrayView(bytes).sliced(2));
    }
    QStringDecoder system(QStringDecoder::System, QStringDecoder::Flag::Stateless);
    return system(bytes);
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    // Each line view is copied here, because it points into `text`.
    ForEachLine(text, [&lines](QStringView line) { lines.append(line.toString()); });
    return lines;
}

}  // namespace quorvel
