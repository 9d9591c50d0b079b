#pragma once
// A long list of short lines held as one text: the container's meanings and pinyin run to thousands
// of lines each, and a QStringList of them costs a heap block per line. Here every line lies in one
// string, found by where it ends. Copies share the text, as Qt's containers do.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

namespace quorvel {

class TextLines {
public:
    TextLines() = default;
    explicit TextLines(const QStringList& lines);

    // The lines of `text` by the data files' rule (SplitLines): CR LF, a lone CR or a lone LF ends
    // a line, and a break after the last line adds no empty line.
    static TextLines FromText(QStringView text);

    qsizetype size() const { return ends_.size(); }
    bool isEmpty() const { return ends_.isEmpty(); }

    // Line `i`, which must exist. The view lasts as long as this list is neither changed nor gone.
    QStringView view(qsizetype i) const;
    // A copy of line `i`: const, so that assigning to it, which would change nothing, does not build.
    const QString at(qsizetype i) const { return view(i).toString(); }
    const QString operator[](qsizetype i) const { return at(i); }
    // Line `i`, or an empty string when there is none.
    const QString value(qsizetype i) const;

    void append(QStringView line);
    TextLines& operator<<(QStringView line);
    void removeLast();
    void squeeze();  // for a list that lives as long as the game
    // Room reserved beyond the lines, in bytes: none once squeezed.
    qsizetype spareBytes() const;

    QStringList toStringList() const;
    bool operator==(const TextLines& other) const;

private:
    QString text_;              // the lines one after the other, nothing between them
    QList<std::int32_t> ends_;  // where each line ends in text_; the next one starts there
};

}  // namespace quorvel
