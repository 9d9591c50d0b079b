#pragma once
// The text rule of the data files: a byte-order mark chooses UTF-8, UTF-16 LE or UTF-16 BE and is
// never part of the text; without one the system locale's encoding applies. Lines end at CR LF,
// a lone CR or a lone LF; a break after the last line adds no empty line.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quorvel {

QString DecodeText(const QByteArray& bytes);
QStringList SplitLines(const QString& text);
inline QStringList DecodeLines(const QByteArray& bytes) { return SplitLines(DecodeText(bytes)); }

}  // namespace quorvel
