// Character and pinyin pairs: which tiles match, the solver and the pair search under that rule,
// and deals that put two pinyin tiles of each character on the board with no homophones.
#include "core/board/board_solver.h"
#include "core/board/dealer.h"
#include "small_board_area.h"
#include "core/board/demo_plan.h"

#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace quorvel {
namespace {

constexpr TileKind C = TileKind::Character;
constexpr TileKind P = TileKind::Pinyin;

struct Tile {
    char16_t character;
    TileKind kind;
};

BoardState OnlyTiles(const std::map<std::int32_t, Tile>& tiles, PairRule rule = PairRule::CharacterAndPinyin)
{
    BoardState board;
    board.Pairs = rule;
    board.Gone.fill(true);
    for (const auto& [slot, tile] : tiles) {
        board.Gone[slot] = false;
        board.SlotChar[slot] = QChar(tile.character);
        board.Kind[slot] = tile.kind;
    }
    return board;
}

// Plays the order through the freedom rule and the pairing rule; true when it takes every tile.
::testing::AssertionResult ClearsBoard(const BoardState& board, const std::vector<std::int32_t>& order)
{
    BoardState play = board;
    if (order.size() % 2 != 0)
        return ::testing::AssertionFailure() << "odd order length";
    for (std::size_t i = 0; i < order.size(); i += 2) {
        const std::int32_t a = order[i], b = order[i + 1];
        if (!PairTakeable(play, a, b))
            return ::testing::AssertionFailure() << "move " << i / 2 << " (" << a << ", " << b << ") is no pair";
        play.Gone[a] = play.Gone[b] = true;
    }
    for (std::int32_t s = 0; s < kSlotCount; ++s)
        if (!play.Gone[s])
            return ::testing::AssertionFailure() << "slot " << s << " left over";
    return ::testing::AssertionSuccess();
}

bool ClearableByTryingEverything(const BoardState& board, std::set<GoneSlots>& failed)
{
    bool any = false;
    for (bool g : board.Gone)
        any = any || !g;
    if (!any)
        return true;
    if (failed.count(board.Gone) != 0)
        return false;
    for (std::int32_t a = 0; a < kSlotCount; ++a)
        for (std::int32_t b = a + 1; b < kSlotCount; ++b) {
            if (!PairTakeable(board, a, b))
                continue;
            BoardState next = board;
            next.Gone[a] = next.Gone[b] = true;
            if (ClearableByTryingEverything(next, failed))
                return true;
        }
    failed.insert(board.Gone);
    return false;
}

TEST(CharacterPinyinPairs, WhichTilesMatch)
{
    struct Case {
        PairRule rule;
        Tile a, b;
        bool match;
    } cases[] = {
        {PairRule::CharacterAndPinyin, {u'A', C}, {u'A', P}, true},
        {PairRule::CharacterAndPinyin, {u'A', P}, {u'A', C}, true},
        {PairRule::CharacterAndPinyin, {u'A', C}, {u'A', C}, false},
        {PairRule::CharacterAndPinyin, {u'A', P}, {u'A', P}, false},
        {PairRule::CharacterAndPinyin, {u'A', C}, {u'B', P}, false},
        {PairRule::SameCharacter, {u'A', C}, {u'A', C}, true},
        {PairRule::SameCharacter, {u'A', C}, {u'B', C}, false},
    };
    for (const Case& c : cases) {
        const BoardState board = OnlyTiles({{0, c.a}, {11, c.b}}, c.rule);
        EXPECT_EQ(TilesMatch(board, 0, 11), c.match) << static_cast<int>(c.rule) << " " << static_cast<int>(c.a.kind)
                                                     << static_cast<int>(c.b.kind);
        BoardState search = board;
        EXPECT_EQ(FindFreePair(search) != 0, c.match);
        EXPECT_EQ(PairTakeable(board, 0, 11), c.match);
    }
}

TEST(CharacterPinyinPairs, PairSearchSkipsTwoTilesOfOneKind)
{
    // The search order visits 0 and 11 before 75 and 86: under character and pinyin pairs the
    // two character tiles 0 and 11 must be passed over for 0 with 75.
    BoardState board = OnlyTiles({{0, {u'A', C}}, {11, {u'A', C}}, {75, {u'A', P}}, {86, {u'A', P}}});
    ASSERT_NE(FindFreePair(board), 0);
    EXPECT_EQ(board.PairSlotA, 0);
    EXPECT_EQ(board.PairSlotB, 75);
}

TEST(CharacterPinyinPairs, SolverFollowsTheRule)
{
    // Two tiles of one kind never pair; the same two under the old rule do.
    EXPECT_EQ(SolveBoard(OnlyTiles({{0, {u'A', C}}, {11, {u'A', C}}}), 1000).Outcome, SolveOutcome::Unsolvable);
    EXPECT_EQ(SolveBoard(OnlyTiles({{0, {u'A', C}}, {11, {u'A', C}}}, PairRule::SameCharacter), 1000).Outcome,
              SolveOutcome::Solved);
    // Row 0 holds A B B A: 0 and 3 free first. With A's tiles both characters the board is stuck.
    const BoardState stuck = OnlyTiles({{0, {u'A', C}}, {1, {u'B', C}}, {2, {u'B', P}}, {3, {u'A', C}}});
    EXPECT_EQ(SolveBoard(stuck, 1000).Outcome, SolveOutcome::Unsolvable);
    // Four tiles of A: 13 lies under 87, and they are the only character/pinyin pair of their own
    // kinds that could go together; the solver must pair 87 with 11 and 13 with 0.
    const BoardState stacked = OnlyTiles({{0, {u'A', C}}, {11, {u'A', P}}, {87, {u'A', C}}, {13, {u'A', P}}});
    const SolveResult solved = SolveBoard(stacked, 1000);
    ASSERT_EQ(solved.Outcome, SolveOutcome::Solved);
    EXPECT_TRUE(ClearsBoard(stacked, solved.ClearingOrder));
    // The only character-pinyin pairings need a pinyin tile from under its own character.
    const BoardState blocked = OnlyTiles({{87, {u'A', C}}, {13, {u'A', P}}, {0, {u'B', C}}, {11, {u'B', P}}});
    EXPECT_EQ(SolveBoard(blocked, 1000).Outcome, SolveOutcome::Unsolvable);
}

// On small boards the answer must be the one found by trying every move in every order.
TEST(CharacterPinyinPairs, SolverAgreesWithTryingEverythingOnSmallBoards)
{
    const std::vector<std::int32_t> area = test::SmallBoardArea();
    std::mt19937 rng(4242);
    std::int32_t solvable = 0, unsolvable = 0;
    for (std::int32_t round = 0; round < 800; ++round) {
        std::vector<std::int32_t> pick = area;
        std::shuffle(pick.begin(), pick.end(), rng);
        const std::int32_t tiles = 8 + 2 * static_cast<std::int32_t>(rng() % 5);
        pick.resize(tiles);
        std::vector<Tile> faces;
        for (char16_t next = u'A'; static_cast<std::int32_t>(faces.size()) < tiles; ++next) {
            const bool four = tiles - static_cast<std::int32_t>(faces.size()) >= 4 && rng() % 2 == 0;
            faces.push_back({next, C});
            faces.push_back({next, P});
            if (four) {
                faces.push_back({next, C});
                faces.push_back({next, P});
            }
        }
        std::shuffle(faces.begin(), faces.end(), rng);
        std::map<std::int32_t, Tile> layout;
        for (std::int32_t i = 0; i < tiles; ++i)
            layout[pick[i]] = faces[i];
        const BoardState board = OnlyTiles(layout);
        std::set<GoneSlots> failed;
        const bool expected = ClearableByTryingEverything(board, failed);
        const SolveResult result = SolveBoard(board, 100000);
        ASSERT_NE(result.Outcome, SolveOutcome::Undecided) << "round " << round;
        ASSERT_EQ(result.Outcome == SolveOutcome::Solved, expected) << "round " << round;
        if (expected) {
            ++solvable;
            EXPECT_TRUE(ClearsBoard(board, result.ClearingOrder)) << "round " << round;
        } else {
            ++unsolvable;
        }
    }
    EXPECT_GT(solvable, 20);
    EXPECT_GT(unsolvable, 20);
}

// `count` characters from U+4E00 on; their pinyin lines from `readingOf`.
struct Lists {
    QString line;
    TextLines pinyin;
};
Lists MakeLists(std::int32_t count, const std::function<QString(std::int32_t)>& readingOf)
{
    Lists lists;
    for (std::int32_t i = 0; i < count; ++i) {
        lists.line.append(QChar(0x4E00 + i));
        lists.pinyin.append(readingOf(i));
    }
    return lists;
}

TEST(CharacterPinyinPairs, DealsTwoPinyinTilesPerCharacterAndNoHomophones)
{
    // Three characters share each main reading (second readings do not count): 50 readings.
    const Lists lists = MakeLists(150, [](std::int32_t i) {
        return QStringLiteral("shi%1 ma%2").arg(i / 3 + 1).arg(i);
    });
    for (std::uint64_t seed : {1ULL, 2ULL, 3ULL, 4ULL, 5ULL}) {
        SeededRandom random(seed);
        DealRequest request;
        request.LevelLine = lists.line;
        request.Pinyin = &lists.pinyin;
        request.Pairs = PairRule::CharacterAndPinyin;
        const DealResult deal = DealNewGame(request, random);
        ASSERT_TRUE(deal.Ok) << deal.Error.toStdString();
        EXPECT_EQ(deal.Board.Pairs, PairRule::CharacterAndPinyin);
        std::map<char16_t, std::pair<int, int>> kinds;
        for (std::int32_t s = 0; s < kSlotCount; ++s) {
            auto& k = kinds[deal.Board.SlotChar[s].unicode()];
            (deal.Board.Kind[s] == C ? k.first : k.second) += 1;
        }
        EXPECT_EQ(kinds.size(), 36U);
        for (const auto& [c, k] : kinds)
            EXPECT_EQ(k, std::make_pair(2, 2)) << "character " << static_cast<int>(c);
        QSet<QString> readings;
        for (QChar c : deal.Chosen)
            readings.insert(MainReading(lists.pinyin.at(lists.line.indexOf(c))));
        EXPECT_EQ(readings.size(), 36) << "seed " << seed;
        EXPECT_TRUE(ClearsBoard(deal.Board, deal.ClearingOrder)) << "seed " << seed;
    }
}

TEST(CharacterPinyinPairs, TooFewDistinctReadingsIsSaidNotDealtForever)
{
    const Lists lists = MakeLists(90, [](std::int32_t i) { return QStringLiteral("yi%1").arg(i % 30); });
    SeededRandom random(1);
    DealRequest request;
    request.LevelLine = lists.line;
    request.Pinyin = &lists.pinyin;
    request.Pairs = PairRule::CharacterAndPinyin;
    const DealResult deal = DealNewGame(request, random);
    EXPECT_FALSE(deal.Ok);
    EXPECT_TRUE(deal.Error.contains(QStringLiteral("30"))) << deal.Error.toStdString();
    // The same line deals under the old rule: homophones are no matter there.
    SeededRandom again(1);
    request.Pairs = PairRule::SameCharacter;
    EXPECT_TRUE(DealNewGame(request, again).Ok);
}

TEST(CharacterPinyinPairs, FirstChoicesComeFirstAndTheOldRuleDealsAsBefore)
{
    const Lists lists = MakeLists(120, [](std::int32_t i) { return QStringLiteral("r%1").arg(i); });
    DealRequest request;
    request.LevelLine = lists.line;
    request.Pinyin = &lists.pinyin;
    SeededRandom plainRandom(9);
    const DealResult plain = DealNewGame(request, plainRandom);
    // Readings and a pinyin list change nothing of a same-character deal.
    DealRequest bare;
    bare.LevelLine = lists.line;
    SeededRandom bareRandom(9);
    const DealResult bareDeal = DealNewGame(bare, bareRandom);
    EXPECT_EQ(plain.Chosen, bareDeal.Chosen);
    EXPECT_EQ(plain.Board.SlotChar, bareDeal.Board.SlotChar);
    for (TileKind k : plain.Board.Kind)
        EXPECT_EQ(k, C);

    // Ten due characters and thirty not yet seen: all ten come, then 26 of the thirty.
    const QString due = lists.line.mid(100, 10);
    const QString unseen = lists.line.mid(40, 30);
    request.FirstChoices = {due, unseen};
    SeededRandom random(9);
    const DealResult deal = DealNewGame(request, random);
    ASSERT_TRUE(deal.Ok);
    for (QChar c : due)
        EXPECT_TRUE(deal.Chosen.contains(c));
    std::int32_t fromUnseen = 0;
    for (QChar c : deal.Chosen)
        fromUnseen += unseen.contains(c) ? 1 : 0;
    EXPECT_EQ(fromUnseen, 26);
}

}  // namespace
}  // namespace quorvel
