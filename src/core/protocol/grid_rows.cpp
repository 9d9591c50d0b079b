/*
 * Lays out the protocol grid from one string per level. ComputeGridRows counts the rows,
 * BuildGridContent fills a cell table with the same wrapping at 20, and GridRows maps rows back to
 * levels. ResetCompletedLevels empties completed levels and sets LevelDone, which LevelGridString
 * reads, so calling it before the strings are built shows a just-completed level whole.
 * CharacterNumber and CharacterLine turn a clicked character into its line of a per-character
 * list.
 */
#include "core/protocol/grid_rows.h"

#include "core/record/record_file.h"

namespace quorvel {

int GridRows::LevelOfRow(int row) const
{
    // LevelLastRow holds running row totals, so the first level whose last row is not below `row`
    // owns it. Example: row counts 1,2,… give last rows 1,3,…, so row 2 belongs to level 1.
    for (int i = 0; i < kLevelCount - 1; ++i)
        if (row <= LevelLastRow[i])
            return i;
    return kLevelCount - 1;
}

int GridRows::FirstRowOfLevel(int level) const
{
    // Levels at or below 0 start right under the header, and levels past the last clamp to the
    // last level's first row.
    if (level <= 0)
        return 1;
    return LevelLastRow[std::min(level, kLevelCount - 1) - 1] + 1;
}

QString LevelGridString(const RecordState& record, const QStringList& levelChars, int level)
{
    // LearnedChars.value gives an empty string for a level the list does not reach.
    if (record.LevelDone[level])
        return levelChars.value(level);
    return record.LearnedChars.value(level);
}

std::array<QString, kLevelCount> LevelGridStrings(const RecordState& record, const QStringList& levelChars)
{
    std::array<QString, kLevelCount> strings;
    for (int i = 0; i < kLevelCount; ++i)
        strings[i] = LevelGridString(record, levelChars, i);
    return strings;
}

GridRows ComputeGridRows(const std::array<QString, kLevelCount>& levelStrings)
{
    GridRows rows;
    for (int i = 0; i < kLevelCount; ++i) {
        const int n = static_cast<int>(levelStrings[i].size());
        // One row per started group of 20, at least one: 45 characters take 3 rows, 40 take 2 and
        // 0 take 1.
        rows.LevelRowCount[i] = n == 0 ? 1 : n / kGridCharColumns + (n % kGridCharColumns > 0 ? 1 : 0);
        rows.TotalRows += rows.LevelRowCount[i];
        // The last level's last row is TotalRows itself, so it is not stored.
        if (i < kLevelCount - 1)
            rows.LevelLastRow[i] = rows.TotalRows;
    }
    return rows;
}

QVector<int> ResetCompletedLevels(RecordState& record, const QStringList& levelChars)
{
    const LevelLengths lengths = LevelLengthsOf(levelChars);
    QVector<int> reset;
    // Pads the list so LearnedChars[i] below stays in range.
    while (record.LearnedChars.size() < kLevelCount)
        record.LearnedChars.append(QString());
    for (int i = 0; i < kLevelCount; ++i) {
        if (!IsLevelComplete(record, i, lengths))
            continue;
        // Only the collected characters and the done flag change here.
        record.LearnedChars[i].clear();
        record.LevelDone[i] = true;
        reset.append(i);
    }
    return reset;
}

QString GridContent::Cell(int column, int row) const
{
    if (row < 0 || row >= cells.size())
        return {};
    return cells[row].value(column);
}

bool GridContent::HoldsCharacter(int column, int row) const
{
    return column >= 1 && row >= 1 && !Cell(column, row).isEmpty();
}

GridContent BuildGridContent(const std::array<QString, kLevelCount>& levelStrings, int rounds)
{
    GridContent content;
    content.rows = ComputeGridRows(levelStrings);
    QStringList empty;
    for (int c = 0; c < kGridColumns; ++c)
        empty.append(QString());
    // Row 0 is the header and rows 1..TotalRows belong to the levels. Every row starts with 21
    // empty strings so that every column index written below exists.
    content.cells.fill(empty, content.rows.TotalRows + 1);

    QStringList& header = content.cells[0];
    header[0] = rounds == 1 ? QStringLiteral("1 game") : QStringLiteral("%1 games").arg(rounds);
    for (int c = 1; c <= kGridCharColumns; ++c)
        header[c] = QString::number(c);

    int r = 0;
    for (int i = 0; i < kLevelCount; ++i) {
        // Each level starts on a fresh row carrying its label. Its characters wrap to a new row at
        // k = 20, 40 and so on, so exactly 20 characters fill one row.
        ++r;
        content.cells[r][0] = QStringLiteral("HSK%1").arg(i + 1);
        const QString& s = levelStrings[i];
        for (qsizetype k = 0; k < s.size(); ++k) {
            const int column = static_cast<int>(k % kGridCharColumns) + 1;
            if (column == 1 && k > 0)
                ++r;  // a level ending exactly at column 20 does not open a row
            content.cells[r][column] = s.at(k);
        }
    }
    return content;
}

int CharacterNumber(const QStringList& levelChars, QChar ch, int level)
{
    int offset = 0;
    // Each level's starting offset in the joined level lines. Example: with a first level of 150,
    // the character at index 4 of the second level is number 155.
    std::array<int, kLevelCount> offsets{};
    for (int i = 0; i < kLevelCount; ++i) {
        offsets[i] = offset;
        offset += static_cast<int>(levelChars.value(i).size());
    }
    // The shown level is tried first; otherwise the first level containing the character wins.
    if (level >= 0 && level < kLevelCount) {
        const qsizetype at = levelChars.value(level).indexOf(ch);
        if (at >= 0)
            return offsets[level] + static_cast<int>(at) + 1;
    }
    for (int i = 0; i < kLevelCount; ++i) {
        const qsizetype at = levelChars.value(i).indexOf(ch);
        if (at >= 0)
            return offsets[i] + static_cast<int>(at) + 1;
    }
    return 0;
}

QString CharacterLine(const TextLines& lines, int characterNumber)
{
    if (characterNumber < 1)
        return {};
    return lines.value(characterNumber - 1);
}

ClickedCharacter ShownOnClick(bool pinyinOn, bool meaningOn, const QString& pinyin, const QString& meaning)
{
    // Each part is emptied when its switch is off.
    return {pinyinOn ? pinyin : QString(), meaningOn ? meaning : QString()};
}

}  // namespace quorvel
