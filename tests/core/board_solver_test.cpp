#include "core/board/board_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "core/board/dealer.h"
#include "small_board_area.h"

namespace quorvel {
namespace {

// A board with only the given tiles on it.
BoardState OnlyTiles(const std::map<std::int32_t, char16_t>& tiles) {
    BoardState board;
    board.Gone.fill(true);
    for (const auto& [slot, c] : tiles) {
        board.Gone[slot] = false;
        board.SlotChar[slot] = QChar(c);
    }
    return board;
}

// Plays the order through the freedom rule; true when it takes every tile on the board.
::testing::AssertionResult ClearsBoard(const BoardState& board, const std::vector<std::int32_t>& order) {
    GoneSlots gone = board.Gone;
    if (order.size() % 2 != 0) return ::testing::AssertionFailure() << "odd order length";
    for (std::size_t i = 0; i < order.size(); i += 2) {
        const std::int32_t a = order[i], b = order[i + 1];
        if (a == b || gone[a] || gone[b]) return ::testing::AssertionFailure() << "move " << i / 2 << " takes a gone tile";
        if (!IsSlotFree(gone, a) || !IsSlotFree(gone, b))
            return ::testing::AssertionFailure() << "move " << i / 2 << " (" << a << ", " << b << ") takes a blocked tile";
        if (board.SlotChar[a] != board.SlotChar[b]) return ::testing::AssertionFailure() << "move " << i / 2 << " mismatched";
        gone[a] = gone[b] = true;
    }
    for (std::int32_t s = 0; s < kSlotCount; ++s)
        if (!gone[s]) return ::testing::AssertionFailure() << "slot " << s << " left over";
    return ::testing::AssertionSuccess();
}

// Every move, every order: the plain answer for small boards.
bool ClearableByTryingEverything(const GoneSlots& gone, const SlotChars& chars, std::set<GoneSlots>& failed) {
    bool any = false;
    for (bool g : gone) any = any || !g;
    if (!any) return true;
    if (failed.count(gone) != 0) return false;
    for (std::int32_t a = 0; a < kSlotCount; ++a) {
        if (gone[a] || !IsSlotFree(gone, a)) continue;
        for (std::int32_t b = a + 1; b < kSlotCount; ++b) {
            if (gone[b] || !IsSlotFree(gone, b) || chars[a] != chars[b]) continue;
            GoneSlots next = gone;
            next[a] = next[b] = true;
            if (ClearableByTryingEverything(next, chars, failed)) return true;
        }
    }
    failed.insert(gone);
    return false;
}

TEST(BoardSolverTest, TwoPairBoards) {
    // Row 0 holds 0..3 only: 0 and 3 are free, 1 and 2 wait for a neighbour to go.
    const BoardState clearable = OnlyTiles({{0, u'A'}, {1, u'B'}, {2, u'B'}, {3, u'A'}});
    const SolveResult solved = SolveBoard(clearable, 1000);
    EXPECT_EQ(solved.Outcome, SolveOutcome::Solved);
    EXPECT_TRUE(ClearsBoard(clearable, solved.ClearingOrder));

    const BoardState crossed = OnlyTiles({{0, u'A'}, {1, u'B'}, {2, u'A'}, {3, u'B'}});
    EXPECT_EQ(SolveBoard(crossed, 1000).Outcome, SolveOutcome::Unsolvable);
}

TEST(BoardSolverTest, FourTilesStackedInOneColumnIsUnsolvable) {
    BoardState board;
    std::int32_t next = 0;
    for (std::int32_t s = 0; s < kSlotCount; ++s) board.SlotChar[s] = QChar(0x4E00 + 1 + next++ / 4);
    // Swap the stack under the top tile into one character; its old tiles take the others' places.
    const std::int32_t stack[] = {36, 101, 128, 139};
    const std::int32_t old[] = {0, 1, 2, 3};
    for (std::int32_t i = 0; i < 4; ++i) std::swap(board.SlotChar[stack[i]], board.SlotChar[old[i]]);
    const SolveResult result = SolveBoard(board, 100000);
    EXPECT_EQ(result.Outcome, SolveOutcome::Unsolvable);
    EXPECT_TRUE(result.ClearingOrder.empty());
}

TEST(BoardSolverTest, GreedyPlayFailsButTheSolverClears) {
    // Row 0: A C C; row 7: A B B A A. The pair search offers 0 with 75 first, which leaves
    // B at 76, 77 and A at 78, 79 locking each other. 0 with 79 first clears the board.
    const BoardState board = OnlyTiles(
        {{0, u'A'}, {1, u'C'}, {2, u'C'}, {75, u'A'}, {76, u'B'}, {77, u'B'}, {78, u'A'}, {79, u'A'}});
    BoardState greedy = board;
    while (FindFreePair(greedy)) greedy.Gone[greedy.PairSlotA] = greedy.Gone[greedy.PairSlotB] = true;
    EXPECT_FALSE(greedy.Gone[78]);  // greedy play is stuck

    const SolveResult result = SolveBoard(board, 1000);
    ASSERT_EQ(result.Outcome, SolveOutcome::Solved);
    EXPECT_TRUE(ClearsBoard(board, result.ClearingOrder));
}

TEST(BoardSolverTest, EdgeCases) {
    BoardState empty = OnlyTiles({});
    const SolveResult cleared = SolveBoard(empty, 0);
    EXPECT_EQ(cleared.Outcome, SolveOutcome::Solved);
    EXPECT_TRUE(cleared.ClearingOrder.empty());

    EXPECT_EQ(SolveBoard(OnlyTiles({{0, u'A'}, {11, u'A'}, {75, u'A'}}), 1000).Outcome, SolveOutcome::Unsolvable);
    EXPECT_EQ(SolveBoard(OnlyTiles({{0, u'A'}, {11, u'A'}, {75, u'A'}, {86, u'A'}, {12, u'A'}, {19, u'A'}}), 1000).Outcome,
              SolveOutcome::Undecided);
    // A pair with one tile on the other can never be taken.
    EXPECT_EQ(SolveBoard(OnlyTiles({{139, u'A'}, {143, u'A'}}), 1000).Outcome, SolveOutcome::Unsolvable);

    SeededRandom random(3);
    DealRequest request;
    request.LevelLine = QStringLiteral("一二三四五六七八九十百千万上下左右中大小人口手日月水火山石田土木禾竹米车马牛羊鸟鱼");
    const DealResult deal = DealNewGame(request, random);
    EXPECT_EQ(SolveBoard(deal.Board, 0).Outcome, SolveOutcome::Undecided);
}

// On small boards the answer must be the one found by trying every move in every order.
TEST(BoardSolverTest, AgreesWithTryingEverythingOnSmallBoards) {
    const std::vector<std::int32_t> area = test::SmallBoardArea();

    std::mt19937 rng(77);
    std::int32_t solvable = 0, unsolvable = 0;
    for (std::int32_t round = 0; round < 1500; ++round) {
        std::vector<std::int32_t> pick = area;
        std::shuffle(pick.begin(), pick.end(), rng);
        const std::int32_t tiles = 8 + 2 * static_cast<std::int32_t>(rng() % 6);
        pick.resize(tiles);
        // Characters of four and of two tiles.
        std::vector<char16_t> faces;
        for (char16_t next = u'A'; static_cast<std::int32_t>(faces.size()) < tiles; ++next) {
            const std::int32_t copies = tiles - static_cast<std::int32_t>(faces.size()) >= 4 && rng() % 2 == 0 ? 4 : 2;
            faces.insert(faces.end(), copies, next);
        }
        std::shuffle(faces.begin(), faces.end(), rng);
        std::map<std::int32_t, char16_t> layout;
        for (std::int32_t i = 0; i < tiles; ++i) layout[pick[i]] = faces[i];
        const BoardState board = OnlyTiles(layout);

        std::set<GoneSlots> failed;
        const bool expected = ClearableByTryingEverything(board.Gone, board.SlotChar, failed);
        const SolveResult result = SolveBoard(board, 100000);
        ASSERT_NE(result.Outcome, SolveOutcome::Undecided) << "round " << round;
        ASSERT_EQ(result.Outcome == SolveOutcome::Solved, expected) << "round " << round << [&] {
            std::string tilesText;
            for (const auto& [slot, c] : layout) tilesText += " " + std::to_string(slot) + "=" + static_cast<char>(c);
            return tilesText;
        }();
        if (expected) {
            ++solvable;
            EXPECT_TRUE(ClearsBoard(board, result.ClearingOrder)) << "round " << round;
        } else {
            ++unsolvable;
        }
    }
    // The rounds must have exercised both answers.
    EXPECT_GT(solvable, 20);
    EXPECT_GT(unsolvable, 20);
}

TEST(BoardSolverTest, SolvesFromAGameInProgress) {
    SeededRandom random(21);
    DealRequest request;
    request.LevelLine = QStringLiteral("一二三四五六七八九十百千万上下左右中大小人口手日月水火山石田土木禾竹米车马牛羊鸟鱼");
    const DealResult deal = DealNewGame(request, random);
    ASSERT_TRUE(deal.Ok);
    // Play the first ten moves of the deal's own order, then ask again.
    BoardState board = deal.Board;
    for (std::size_t i = 0; i < 20; ++i) board.Gone[deal.ClearingOrder[i]] = true;
    const SolveResult result = SolveBoard(board, 100000);
    ASSERT_EQ(result.Outcome, SolveOutcome::Solved);
    EXPECT_EQ(result.ClearingOrder.size(), 124U);
    EXPECT_TRUE(ClearsBoard(board, result.ClearingOrder));
}

// Full boards with the characters simply shuffled (no deal rules): every order the solver returns
// takes all 144 tiles through the freedom rule, and the demonstration's budget decides most boards.
TEST(BoardSolverTest, SolvedOrdersClearFullShuffledBoards) {
    std::mt19937 rng(505);
    std::int32_t solved = 0;
    for (std::int32_t round = 0; round < 20; ++round) {
        BoardState board;
        for (std::int32_t s = 0; s < kSlotCount; ++s) board.SlotChar[s] = QChar(0x4E00 + s / 4);
        std::shuffle(board.SlotChar.begin(), board.SlotChar.end(), rng);
        const SolveResult result = SolveBoard(board, kDemoSolverNodeBudget);
        if (result.Outcome != SolveOutcome::Solved) continue;
        ++solved;
        EXPECT_EQ(result.ClearingOrder.size(), 144U) << "round " << round;
        EXPECT_TRUE(ClearsBoard(board, result.ClearingOrder)) << "round " << round;
    }
    EXPECT_GE(solved, 10);
}

// Deals never hand out a board that a patient solver proves hopeless, and their orders clear
// all 144 tiles.
TEST(BoardSolverTest, DealsAreNeverUnsolvable) {
    SeededRandom random(1234);
    DealRequest request;
    request.LevelLine = QStringLiteral("的一是不了人我在有他这中大来上国个到说们为子和你地出道也时年得就那要下以生会自着去之过家学对可里后小么心多天而能好都然没日于起还发成事只作当想看文无开手十用主行方又如前所本见经头面公同三已老从动两长知民样现分将外但身些与高意进把法此实回二理美点月明其种声全工己话儿者向情部正名定女问力机给等几很业最间新什打便位因重被走电四第门相次东政海口使教西再平真听世气信北少关并内加化由却代军产入先山五太水万市眼体别处总才场师书比住员九笑性通目华报立马命张活难神数件安表原车白应路期叫死常提感金何更反合放做系计或司利受光王果亲界及今京务制解各任至清物台象记边共风战干接它许八特觉望直服毛林题建南度统色字请交爱让认算论百吃义科怎元社术结六功指思非流每青管夫连远资队跟带花快条院变联言权往展该领传近留红治决周保达办运武半候七必城父强步完革深区即求品士转量空甚众技轻程告江语英基派满式李息写呢识极令黄德收脸钱党倒未持取设始版双历越史商千片容研像找友孩站广改议形委早房音火际则首单据导影失拿网香似斯专石若兵弟谁校读志飞观争究包组造落视济");
    for (std::int32_t n = 0; n < 25; ++n) {
        const DealResult deal = DealNewGame(request, random);
        ASSERT_TRUE(deal.Ok);
        EXPECT_TRUE(ClearsBoard(deal.Board, deal.ClearingOrder)) << "deal " << n;
        EXPECT_NE(SolveBoard(deal.Board, 50000).Outcome, SolveOutcome::Unsolvable) << "deal " << n;
    }
}

}  // namespace
}  // namespace quorvel
