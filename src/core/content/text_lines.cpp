#include "core/content/text_lines.h"

#include "core/content/text_decoding.h"

namespace quorvel {

TextLines::TextLines(const QStringList& lines)
{
    for (const QString& line : lines)
        append(line);
}

TextLines TextLines::FromText(QStringView text)
{
    TextLines lines;
    lines.text_.reserve(text.size());  // at most the whole text: the breaks are left out
    ForEachLine(text, [&lines](QStringView line) { lines.append(line); });
    return lines;
}

QStringView TextLines::view(qsizetype i) const
{
    Q_ASSERT(i >= 0 && i < size());
    const std::int32_t start = i == 0 ? 0 : ends_[i - 1];
    return QStringView(text_).sliced(start, ends_[i] - start);
}

const QString TextLines::value(qsizetype i) const
{
    if (i < 0 || i >= size())
        return {};
    return at(i);
}

bool TextLines::operator==(const TextLines& other) const
{
    // Qt's list comparison hands memcmp a null pointer for an empty list that never held a line.
    if (ends_.size() != other.ends_.size())
        return false;
    return ends_.isEmpty() || (ends_ == other.ends_ && text_ == other.text_);
}

void TextLines::append(QStringView line)
{
    text_.append(line);
    // The data's texts are a few hundred kilobytes: far from the limit of a 32-bit offset.
    ends_.append(static_cast<std::int32_t>(text_.size()));
}

TextLines& TextLines::operator<<(QStringView line)
{
    append(line);
    return *this;
}

void TextLines::removeLast()
{
    if (ends_.isEmpty())
        return;
    ends_.removeLast();
    text_.truncate(ends_.isEmpty() ? 0 : ends_.constLast());
}

void TextLines::squeeze()
{
    text_.squeeze();
    ends_.squeeze();
}

qsizetype TextLines::spareBytes() const
{
    return (text_.capacity() - text_.size()) * qsizetype(sizeof(QChar)) +
           (ends_.capacity() - ends_.size()) * qsizetype(sizeof(std::int32_t));
}

QStringList TextLines::toStringList() const
{
    QStringList lines;
    lines.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        lines.append(at(i));
    return lines;
}

}  // namespace quorvel
