/*
 * Checks how the level grid lays out the six HSK character lists. ComputeGridRows turns level
 * lengths into row counts, and BuildGridContent places a header row, one label per level and
 * twenty characters per row. The record helpers decide which levels count as completed and which
 * string each level shows. Levels builds made-up lists of consecutive code points, so every
 * character is distinct and its position predictable, while RealSizedLevelChars uses lengths
 * totalling 2632. CharacterNumber, CharacterLine and the colour constants are checked against the
 * same lists.
 */
#include "core/protocol/grid_rows.h"
#include "core/board/background_table.h"
#include "core/board/label_contrast.h"

#include <cstdlib>

#include <gtest/gtest.h>

using namespace quorvel;

namespace {

// Returns n consecutive UTF-16 units starting at first; an n of 0 gives an empty string.
QString Chars(int n, char16_t first = 0x4E00)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s.append(QChar(char16_t(first + i)));
    return s;
}

// Gives each level its own run of code points by moving next past the previous level, so no
// character appears in two levels; lengths of 3 then 2 start the second level three code points
// after the first.
std::array<QString, kLevelCount> Levels(std::array<int, kLevelCount> lengths)
{
    std::array<QString, kLevelCount> levels;
    char16_t next = 0x4E00;
    for (int i = 0; i < kLevelCount; ++i) {
        levels[i] = Chars(lengths[i], next);
        next += lengths[i];
    }
    return levels;
}

// The lengths 178, 163, 276, 451, 640 and 924 sum to 2632, the highest character number checked
// below.
QStringList RealSizedLevelChars()
{
    const auto levels = Levels({178, 163, 276, 451, 640, 924});
    return QStringList(levels.begin(), levels.end());
}

}  // namespace

// With every level empty each still takes one row for its label, so six level rows plus the header
// give RowCount 7; column 0 holds the labels and columns 1 to 20 the header numbers.
TEST(GridRows, NothingCollectedLeavesSixLabelRows)
{
    const GridContent content = BuildGridContent(Levels({0, 0, 0, 0, 0, 0}), 7);
    EXPECT_EQ(content.rows.TotalRows, 6);
    EXPECT_EQ(content.RowCount(), 7);
    EXPECT_EQ(content.rows.LevelLastRow, (std::array<int, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(content.Cell(0, 0), "7 games");
    // A count of 1 takes the singular word.
    EXPECT_EQ(BuildGridContent(Levels({0, 0, 0, 0, 0, 0}), 1).Cell(0, 0), "1 game");
    for (int c = 1; c <= 20; ++c)
        EXPECT_EQ(content.Cell(c, 0), QString::number(c));
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(content.Cell(0, r), QStringLiteral("HSK%1").arg(r));
        EXPECT_EQ(content.rows.LevelOfRow(r), r - 1);
        for (int c = 1; c <= 20; ++c)
            EXPECT_FALSE(content.HoldsCharacter(c, r)) << c << "," << r;
    }
}

// A level's row count is its length divided by twenty, rounded up but never below one: 20 gives 1,
// 21 gives 2 and 41 gives 3, and the next level starts right below.
TEST(GridRows, RowsPerLevelFollowGroupsOfTwenty)
{
    struct Case {
        int length;
        int rows;
    };
    for (const Case& k : {Case{0, 1}, Case{1, 1}, Case{19, 1}, Case{20, 1}, Case{21, 2}, Case{40, 2}, Case{41, 3}}) {
        const GridRows rows = ComputeGridRows(Levels({k.length, 5, 0, 0, 0, 0}));
        EXPECT_EQ(rows.LevelRowCount[0], k.rows) << k.length;
        EXPECT_EQ(rows.LevelLastRow[0], k.rows) << k.length;
        EXPECT_EQ(rows.FirstRowOfLevel(1), k.rows + 1) << k.length;
        // The other five levels add one row each: HSK2 holds 5 characters and HSK3 to HSK6 none.
        EXPECT_EQ(rows.TotalRows, k.rows + 5) << k.length;
    }
}

TEST(GridRows, TwentyCharactersFillOneRowAndTheNextLabelFollows)
{
    const GridContent content = BuildGridContent(Levels({20, 3, 0, 0, 0, 0}), 0);
    EXPECT_EQ(content.Cell(0, 1), "HSK1");
    // Column 20 of row 1 holds the twentieth character, index 19, so HSK2 starts on a fresh row.
    EXPECT_EQ(content.Cell(20, 1), QString(QChar(char16_t(0x4E00 + 19))));
    EXPECT_EQ(content.Cell(0, 2), "HSK2");
    EXPECT_EQ(content.Cell(1, 2), QString(QChar(char16_t(0x4E00 + 20))));
    EXPECT_EQ(content.rows.LevelOfRow(2), 1);
}

TEST(GridRows, TwentyOneCharactersTakeTwoRowsTheSecondWithOne)
{
    // The 21 characters fill row 1 and put one in row 2; four empty levels of one row each and
    // HSK6's two characters give 2 + 1 + 1 + 1 + 1 + 1 = 7 rows.
    const GridContent content = BuildGridContent(Levels({21, 0, 0, 0, 0, 2}), 0);
    EXPECT_EQ(content.rows.TotalRows, 7);
    EXPECT_EQ(content.Cell(0, 2), "");  // the label stands in the first row only
    EXPECT_EQ(content.Cell(1, 2), QString(QChar(char16_t(0x4E00 + 20))));
    EXPECT_FALSE(content.HoldsCharacter(2, 2));
    EXPECT_EQ(content.rows.LevelOfRow(2), 0);
    EXPECT_EQ(content.Cell(0, 3), "HSK2");
    EXPECT_EQ(content.Cell(0, 7), "HSK6");
    EXPECT_EQ(content.rows.LevelOfRow(7), 5);
    EXPECT_TRUE(content.HoldsCharacter(2, 7));
    EXPECT_FALSE(content.HoldsCharacter(0, 7));  // labels are no characters
    EXPECT_FALSE(content.HoldsCharacter(1, 0));  // nor the header
    // A row past the grid holds nothing rather than failing.
    EXPECT_FALSE(content.HoldsCharacter(1, 99));
}

// With every level done each shows all its characters: 178 need 9 rows, 163 need 9, 276 need 14,
// 451 need 23, 640 need 32 and 924 need 47, for 134 in all.
TEST(GridRows, EveryLevelCompleteTakes134Rows)
{
    const auto levelChars = RealSizedLevelChars();
    RecordState record;
    record.LevelDone.fill(true);
    const GridContent content = BuildGridContent(LevelGridStrings(record, levelChars), 0);
    EXPECT_EQ(content.rows.LevelRowCount, (std::array<int, 6>{9, 9, 14, 23, 32, 47}));
    EXPECT_EQ(content.rows.TotalRows, 134);
    EXPECT_EQ(content.rows.LevelOfRow(134), 5);
    // Rows 1 to 9 belong to HSK1 and row 10 starts HSK2.
    EXPECT_EQ(content.rows.LevelOfRow(9), 0);
    EXPECT_EQ(content.rows.LevelOfRow(10), 1);
    // The last character of HSK6 sits in the last row, column 924 - 46 * 20 = 4.
    EXPECT_EQ(content.Cell(4, 134), levelChars[5].right(1));
    EXPECT_FALSE(content.HoldsCharacter(5, 134));
}

// ResetCompletedLevels returns the levels whose learned list covers the whole level, empties that
// list and sets LevelDone. LevelGridString then shows the full level for done levels and only the
// learned characters otherwise.
TEST(GridRows, CompletedLevelIsEmptiedAndShownWhole)
{
    const QStringList levelChars = RealSizedLevelChars();
    RecordState record;
    record.LearnedChars[1] = levelChars[1];            // every character of HSK2
    record.LearnedChars[2] = levelChars[2].left(275);  // one short of HSK3
    const QVector<int> reset = ResetCompletedLevels(record, levelChars);
    EXPECT_EQ(reset, QVector<int>{1});
    EXPECT_TRUE(record.LearnedChars[1].isEmpty());
    EXPECT_TRUE(record.LevelDone[1]);
    EXPECT_FALSE(record.LevelDone[2]);
    EXPECT_EQ(record.LearnedChars[2].size(), 275);
    EXPECT_EQ(LevelGridString(record, levelChars, 1), levelChars[1]);
    EXPECT_EQ(LevelGridString(record, levelChars, 2), record.LearnedChars[2]);
    // A second opening finds nothing more to reset; the level stays whole in the grid.
    EXPECT_TRUE(ResetCompletedLevels(record, levelChars).isEmpty());
    EXPECT_EQ(LevelGridString(record, levelChars, 1), levelChars[1]);
}

// An empty level list is matched by an empty learned list, yet such a level is never marked done.
TEST(GridRows, LevelMissingFromTheContainerIsNeverComplete)
{
    QStringList levelChars = RealSizedLevelChars();
    levelChars[4].clear();
    RecordState record;
    EXPECT_TRUE(ResetCompletedLevels(record, levelChars).isEmpty());
    EXPECT_FALSE(record.LevelDone[4]);
}

// A record with fewer than six learned lists is extended to six, so indexing by level stays in
// range.
TEST(GridRows, ShortLearnedListIsPaddedNotOverrun)
{
    RecordState record;
    record.LearnedChars = QStringList{QStringLiteral("一")};
    EXPECT_TRUE(ResetCompletedLevels(record, RealSizedLevelChars()).isEmpty());
    EXPECT_EQ(record.LearnedChars.size(), 6);
}

// Numbers count from 1 across the joined levels. The first HSK2 character follows HSK1's 178 and
// is 179, the last HSK6 character is 2632, and a character in no level gives 0.
TEST(CharacterNumbers, PositionInTheLevelsWithoutLineBreaks)
{
    const QStringList levelChars = RealSizedLevelChars();
    struct Case {
        QChar ch;
        int level;
        int number;
    };
    for (const Case& k : {Case{levelChars[0].at(0), 0, 1}, Case{levelChars[0].at(177), 0, 178},
                          Case{levelChars[1].at(0), 1, 179}, Case{levelChars[5].at(923), 5, 2632},
                          Case{QChar(u'A'), 3, 0}})
        EXPECT_EQ(CharacterNumber(levelChars, k.ch, k.level), k.number) << int(k.ch.unicode());
}

// Putting HSK1's sixth character also at index 10 of HSK3 makes it 178 + 163 + 11 = 352 when asked
// from an HSK3 row. From a row whose level lacks it, its first place, 6, is used.
TEST(CharacterNumbers, TheRowsOwnLevelWinsForACharacterListedTwice)
{
    QStringList levelChars = RealSizedLevelChars();
    const QChar shared = levelChars[0].at(5);
    levelChars[2][10] = shared;
    EXPECT_EQ(CharacterNumber(levelChars, shared, 2), 178 + 163 + 11);
    EXPECT_EQ(CharacterNumber(levelChars, shared, 0), 6);
    EXPECT_EQ(CharacterNumber(levelChars, shared, 1), 6);  // not in HSK2: its first place
}

// CharacterLine counts from 1: 1 gives the first line, while 0 or any number past the end gives an
// empty string.
TEST(CharacterNumbers, LinesOutsideTheListAreEmpty)
{
    const TextLines lines(QStringList{"one", "two"});
    EXPECT_EQ(CharacterLine(lines, 1), "one");
    EXPECT_EQ(CharacterLine(lines, 2), "two");
    EXPECT_EQ(CharacterLine(lines, 3), "");
    EXPECT_EQ(CharacterLine(lines, 0), "");
}

// The level's colour is the characters' colour on white and the ground of the white level label.
TEST(GridColours, EveryLevelReadsOnWhiteAndUnderWhite)
{
    for (int level = 0; level < kLevelCount; ++level) {
        const Rgb c = kLevelColours[level];
        // 4.5 is the lowest contrast ratio accepted for a level colour against white.
        EXPECT_GE(ContrastRatio(ColourValue(c.r, c.g, c.b), kColourWhite), 4.5) << "HSK" << level + 1;
    }
    // The due dot is none of the glyphs' colours, nor the marked cell's text.
    for (const Rgb& c : kLevelColours)
        EXPECT_GT(std::abs(c.r - kDueDotColour.r) + std::abs(c.g - kDueDotColour.g) + std::abs(c.b - kDueDotColour.b), 120);
    EXPECT_GT(std::abs(kMarkedTextColour.g - kDueDotColour.g), 120);
}
