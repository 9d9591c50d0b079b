#pragma once
// The grid of collected characters as rows of 20: which rows each level takes, what every cell
// holds, and which character number a clicked cell stands for.
#include "core/content/text_lines.h"
#include "core/record/record_state.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace quorvel {

inline constexpr int kGridCharColumns = 20;               // character columns 1..20
inline constexpr int kGridColumns = kGridCharColumns + 1;  // column 0 holds the level labels

// Level colours of the grid rows and the chart lines, HSK1 first: red, green, blue, magenta, sky
// blue and grey, each dark enough to reach 4.5:1 as text on white and under white text.
struct Rgb {
    int r, g, b;
};
inline constexpr std::array<Rgb, kLevelCount> kLevelColours{
    Rgb{210, 0, 0}, Rgb{0, 128, 0}, Rgb{0, 0, 255}, Rgb{190, 0, 190}, Rgb{0, 110, 200}, Rgb{105, 105, 105}};
// The dot of a character due for review: orange, apart from every level's colour.
inline constexpr Rgb kDueDotColour{255, 140, 0};
inline constexpr Rgb kGridHeaderColour{240, 255, 255};  // header row and the grid panel
inline constexpr Rgb kMarkedCellColour{255, 255, 0};
inline constexpr Rgb kMarkedTextColour{255, 0, 0};

// The rows the levels take below the header row (row 0).
struct GridRows {
    int TotalRows = 0;
    std::array<int, kLevelCount> LevelRowCount{};
    std::array<int, kLevelCount - 1> LevelLastRow{};  // the last row of level 5 is TotalRows

    // The level of row r (1..TotalRows): the first level whose last row is at or below r;
    // rows past level 4's last row belong to level 5.
    int LevelOfRow(int row) const;
    // The first row of a level: the row that carries its label.
    int FirstRowOfLevel(int level) const;
};

// The characters a level shows: the whole level once it is done, otherwise the collected ones.
QString LevelGridString(const RecordState& record, const QStringList& levelChars, int level);
std::array<QString, kLevelCount> LevelGridStrings(const RecordState& record, const QStringList& levelChars);

// One row per started group of 20 characters; an empty level keeps its label row.
GridRows ComputeGridRows(const std::array<QString, kLevelCount>& levelStrings);

// The completed-level rule at every opening of the protocol window: a level whose collected
// characters are as many as the level has is emptied and marked done, so its collecting and its
// chart line start again from zero. Returns the levels reset now.
QVector<int> ResetCompletedLevels(RecordState& record, const QStringList& levelChars);

// Every cell's text: rows 0..TotalRows, 21 columns each. Row 0 holds the games started ("7 games")
// and the column numbers 1..20; each level's label stands in column 0 of its first row.
struct GridContent {
    GridRows rows;
    QVector<QStringList> cells;

    int RowCount() const { return static_cast<int>(cells.size()); }
    QString Cell(int column, int row) const;
    // A character cell: column and row at least 1 and the cell holds text.
    bool HoldsCharacter(int column, int row) const;
};
GridContent BuildGridContent(const std::array<QString, kLevelCount>& levelStrings, int rounds);

// The 1-based character number of `ch` shown in a row of `level`: its place in the six level
// lines taken without line breaks. The row's own level line is searched first, so that a
// character listed in two levels gets the meaning of the level it is shown in. 0 when the
// character is in no level line (a record file from another container).
int CharacterNumber(const QStringList& levelChars, QChar ch, int level);

// The line of a per-character list (meanings, pinyin) for a character number; empty when the
// number is 0 or the list is shorter.
QString CharacterLine(const TextLines& lines, int characterNumber);

// What a click on a collected character shows, as the board shows a selected tile: its pinyin
// with "Pinyin" on, its meaning with "Meaning" on, either, both or nothing.
struct ClickedCharacter {
    QString pinyin;
    QString meaning;
    bool operator==(const ClickedCharacter&) const = default;
};
ClickedCharacter ShownOnClick(bool pinyinOn, bool meaningOn, const QString& pinyin, const QString& meaning);

}  // namespace quorvel
