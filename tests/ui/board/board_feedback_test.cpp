// What the board shows beyond the tiles' own looks: a refused click shakes its tile, and a free
// tile in a pit is drawn whole while the player points at it.
#include "board_fixture.h"

namespace quorvel::test {
namespace {

constexpr int kBlocked = 1;   // a bottom tile with both neighbours in its row
constexpr int kPitTile = 12;  // the left end of the second row, free
constexpr int kOverIt = 87;   // the second layer's corner, over the pit tile's right edge

using BoardFeedback = BoardTest;

TEST_F(BoardFeedback, AClickOnATileThatIsNotFreeShakesItAndItSettlesBack)
{
    const QImage before = Render();
    const QRect place = board.slotRect(kBlocked);
    ClickAt(VisiblePoint(kBlocked));
    EXPECT_EQ(model.selectedSlot(), -1);
    const QImage shaking = Render();
    EXPECT_NE(shaking.copy(place), before.copy(place)) << "the tile is drawn off its place";
    // A shake passes its place on the way; past its third of a second it rests there.
    QTest::qWait(500);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Render() == before; }, 3000)) << "and comes back to rest";

    ClickAt(VisiblePoint(143));  // a free tile is selected, not shaken
    EXPECT_EQ(model.selectedSlot(), 143);
    const QImage selected = Render();
    QTest::qWait(50);
    EXPECT_EQ(Render(), selected);
}

TEST_F(BoardFeedback, AFreeTileInAPitIsDrawnWholeWhileThePointerIsOnIt)
{
    ASSERT_TRUE(IsSlotFree(model.board(), kPitTile));
    const QRect under = board.slotRect(kPitTile) & board.slotRect(kOverIt);
    ASSERT_FALSE(under.isEmpty()) << "the upper tile's edge lies over the pit tile";
    const QImage before = Render();
    MoveTo(VisiblePoint(kPitTile));
    ASSERT_EQ(model.Look(kPitTile), GameModel::TileLook::Highlighted);
    const QImage lifted = Render();

    // Where the upper tile's bare body lay over the pit tile, the pit tile's lit body shows now.
    int uncovered = 0;
    QPoint found;
    for (int y = under.top(); y <= under.bottom(); ++y)
        for (int x = under.left(); x <= under.right(); ++x)
            if (before.pixelColor(x, y) == BodyColour(TileBodyKind::Normal) &&
                lifted.pixelColor(x, y) == BodyColour(TileBodyKind::Highlighted)) {
                ++uncovered;
                found = QPoint(x, y);
            }
    ASSERT_GT(uncovered, under.width() * under.height() / 4);
    EXPECT_EQ(board.SlotAt(found), kPitTile) << "what is drawn on top takes the pointer";

    MoveTo(QPoint(2, 2));
    EXPECT_EQ(Render(), before) << "back under once the pointer leaves";
}

}  // namespace
}  // namespace quorvel::test
