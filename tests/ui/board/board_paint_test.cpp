// What the painted board shows, probed pixel by pixel in images of one and more device pixels per
// board pixel: faces in their group colour on their bodies, the background where a tile went, the
// highlighted body, the peeked tile slid aside, and the rewards of a cleared board.
#include "board_fixture.h"
#include "face_on_tile.h"

#include "core/game/rewards.h"

#include <QPainter>

namespace quorvel::test {
namespace {

// The pixels of `image` (device pixels) lying in `area` (board pixels).
QRect DeviceArea(const QImage& image, const QRect& area)
{
    const qreal ratio = image.devicePixelRatio();
    return QRect(qCeil(area.left() * ratio), qCeil(area.top() * ratio), qFloor(area.width() * ratio),
                 qFloor(area.height() * ratio));
}

int CountColour(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    const QRect device = DeviceArea(image, area).intersected(image.rect());
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            count += image.pixel(x, y) == colour.rgb();
    return count;
}

// Where pixels of `colour` lie within `area`, in board pixels.
QRect ColourBounds(const QImage& image, const QRect& area, const QColor& colour)
{
    QRect bounds;
    const QRect device = DeviceArea(image, area).intersected(image.rect());
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            if (image.pixel(x, y) == colour.rgb())
                bounds |= QRect(x, y, 1, 1);
    const qreal ratio = image.devicePixelRatio();
    return QRect(int(bounds.x() / ratio), int(bounds.y() / ratio), int(bounds.width() / ratio), int(bounds.height() / ratio));
}

QColor At(const QImage& image, QPoint boardPoint)
{
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(int(boardPoint.x() * ratio), int(boardPoint.y() * ratio));
}

class BoardPaint : public BoardTest, public ::testing::WithParamInterface<qreal> {};

TEST_P(BoardPaint, TheTopTileShowsItsFaceInTheGroupColourOnItsBody)
{
    const QImage image = Render(GetParam());
    const QRect top = board.slotRect(143);
    const int ratioSquared = int(GetParam() * GetParam());
    EXPECT_GT(CountColour(image, top, FaceColour(143)), 20 * ratioSquared) << "the face's strokes";
    EXPECT_GT(CountColour(image, top, BodyColour(TileBodyKind::Normal)), top.width() * top.height() / 3 * ratioSquared)
        << "the body around the face";
    // The faces are made for the device's pixels, not stretched to them, and only their inked part
    // is kept: well under half the tile.
    const TileFace& face = board.pictures().face(143);
    EXPECT_EQ(face.picture.devicePixelRatio(), GetParam());
    const QRect part(face.offset, face.picture.deviceIndependentSize().toSize());
    EXPECT_TRUE(QRect(QPoint(), tile()).contains(part)) << "the face reaches out of its tile";
    EXPECT_LT(part.width() * part.height() * 2, tile().width() * tile().height());
}

TEST_P(BoardPaint, ARemovedTileShowsTheBackgroundWhereNothingLiesBeneath)
{
    // Removes pairs until one of them leaves a bare piece of background.
    for (const auto& move : ClearingMoves()) {
        const QImage before = Render(GetParam());
        RemoveByClicks(move);
        const QImage after = Render(GetParam());
        for (int slot : {move.first, move.second}) {
            const QRect place = board.slotRect(slot);
            for (QPoint point : {place.center(), place.topLeft() + QPoint(3, 3), place.bottomRight() - QPoint(3, 3)}) {
                if (board.SlotAt(point) != -1)
                    continue;
                // Every synthetic background is the same along a row; the board's left edge is bare.
                EXPECT_EQ(At(after, point), At(after, QPoint(2, point.y()))) << "slot " << slot;
                EXPECT_NE(At(before, point), At(after, point)) << "slot " << slot << " was not drawn before";
                return;
            }
        }
    }
    FAIL() << "no removal bared the background";
}

TEST_P(BoardPaint, AHighlightedTileHasTheOtherBody)
{
    const QPoint corner = board.slotRect(143).topLeft() + QPoint(2, 2);
    EXPECT_EQ(At(Render(GetParam()), corner), BodyColour(TileBodyKind::Normal));
    MoveTo(board.slotRect(143).center());
    ASSERT_EQ(model.Look(143), GameModel::TileLook::Highlighted);
    const QImage lit = Render(GetParam());
    EXPECT_EQ(At(lit, corner), BodyColour(TileBodyKind::Highlighted));
    EXPECT_NE(BodyColour(TileBodyKind::Highlighted), BodyColour(TileBodyKind::Normal));
    EXPECT_GT(CountColour(lit, board.slotRect(143), FaceColour(143)), 0) << "the face stays on the lit body";
}

// The top tile, which nothing covers, is its cached body and face copied without any scaling.
TEST_P(BoardPaint, TheTopTileIsItsBodyAndFaceCopiedPixelForPixel)
{
    const qreal ratio = GetParam();
    const QImage image = Render(ratio);
    QImage expected = board.pictures().body(TileBodyKind::Normal).toImage().convertToFormat(image.format());
    QImage face = quorvel::testing::FaceOnTile(board.pictures().face(143), tile(), ratio);
    expected.setDevicePixelRatio(1);
    QPainter(&expected).drawImage(0, 0, face);
    const QRect place = board.slotRect(143);
    QImage painted = image.copy(QRect(QPoint(int(place.x() * ratio), int(place.y() * ratio)), expected.size()));
    painted.setDevicePixelRatio(1);
    EXPECT_EQ(painted.size(), tile() * ratio);
    EXPECT_TRUE(painted == expected);
}

INSTANTIATE_TEST_SUITE_P(Ratios, BoardPaint, ::testing::Values(1.0, 2.0),
                         [](const auto& info) { return "Ratio" + std::to_string(int(info.param)); });

// Device pixels of `place` (inset from its edges) that are neither its body nor full face colour:
// the antialiased rim of the strokes.
int RimPixels(const QImage& image, const QRect& place, const QColor& body, const QColor& face)
{
    const int inset = qCeil(3 * image.devicePixelRatio());
    const QRect inner = DeviceArea(image, place).adjusted(inset, inset, -inset, -inset);
    int rim = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            rim += pixel != body.rgb() && pixel != face.rgb();
        }
    return rim;
}

class FaceSharpness : public BoardTest, public ::testing::WithParamInterface<qreal> {};

// Faces are made at the device's pixels: their rim is about one device pixel wide, narrower than
// that of a face smoothed up from board pixels.
TEST_P(FaceSharpness, FacesAreDrawnForTheDevicesPixelsNotStretched)
{
    const qreal ratio = GetParam();
    const QRect top = board.slotRect(143);
    const QColor body = BodyColour(TileBodyKind::Normal);
    const QColor face = FaceColour(143);
    QImage smoothed = Render(1).scaled(board.size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    smoothed.setDevicePixelRatio(ratio);
    const QImage sharp = Render(ratio);

    // The face's part starts on a whole device pixel, where the whole face had it.
    const TileFace& picture = board.pictures().face(143);
    EXPECT_EQ(picture.picture.devicePixelRatio(), ratio);
    const QPointF start = QPointF(picture.offset) * ratio;
    EXPECT_EQ(start, QPointF(start.toPoint()));
    const int sharpRim = RimPixels(sharp, top, body, face);
    const int smoothedRim = RimPixels(smoothed, top, body, face);
    EXPECT_GT(sharpRim, 0);
    EXPECT_LT(sharpRim * 10, smoothedRim * 6) << "sharp " << sharpRim << ", smoothed up " << smoothedRim;
}

INSTANTIATE_TEST_SUITE_P(Ratios, FaceSharpness, ::testing::Values(1.25, 1.5, 2.0),
                         [](const auto& info) { return "Ratio" + std::to_string(int(info.param * 100)); });

// A part of `place` that no tile numbered above `slot` covers, at home and `offset` away.
QRect UncoveredBothWays(const BoardWidget& board, int slot, QPoint offset)
{
    QRegion home(board.slotRect(slot));
    QRegion moved(board.slotRect(slot).translated(offset));
    for (int above = slot + 1; above < kSlotCount; ++above) {
        home -= board.slotRect(above);
        moved -= board.slotRect(above);
    }
    QRect best;
    for (const QRect& part : home & moved.translated(-offset))
        if (part.width() * part.height() > best.width() * best.height())
            best = part;
    return best;
}

TEST_F(BoardTest, APeekedTileIsDrawnSlidAsideAndComesBack)
{
    constexpr int kSlot = 87;  // the second layer's first row slides up
    const QRect home = board.slotRect(kSlot);
    const QPoint offset(0, -(home.height() * 4 / 5));
    const QRect part = UncoveredBothWays(board, kSlot, offset);
    ASSERT_GT(part.width() * part.height(), home.width() * home.height() / 3);

    const QImage before = Render();
    QTest::mousePress(&board, Qt::RightButton, Qt::NoModifier, home.center());
    ASSERT_EQ(model.peekSlot(), kSlot);
    ASSERT_EQ(model.peekDirection(), QPoint(0, -1));
    const QImage during = Render();
    EXPECT_EQ(during.copy(part.translated(offset)), before.copy(part)) << "the tile drawn where it slid to";
    EXPECT_NE(during.copy(part), before.copy(part)) << "the tile still drawn at home";

    QTest::qWait(GameModel::kPeekMs + 100);
    QTest::mouseRelease(&board, Qt::RightButton, Qt::NoModifier, home.center());
    EXPECT_EQ(model.peekSlot(), -1) << "the board ends the peek after its time";
    EXPECT_EQ(Render(), before);
}

TEST_F(BoardTest, AClearedBoardShowsOneRewardPerBoardClearedAndTheCongratulation)
{
    QPixmap reward(54, 100);
    reward.fill(Qt::cyan);
    board.SetRewardPicture(reward);
    board.SetLogoWidth(64);
    const std::vector<RewardPlace> places = RewardPlaces(0, board.width(), board.height(), 54, 100);
    ASSERT_EQ(places.size(), 1u);
    const QRect picture(QPoint(places[0].left, places[0].top), reward.size());
    const int top = CongratulationTop(places, board.height(), 100);
    const QRect line(0, top, board.width(), 32 * 3 / 2);
    EXPECT_EQ(CountColour(Render(), picture, Qt::cyan), 0);

    for (const auto& move : ClearingMoves())
        RemoveByClicks(move);
    ASSERT_EQ(model.outcome(), GameModel::Outcome::Cleared);
    ASSERT_EQ(model.rewardCount(), 0);
    for (qreal ratio : {1.0, 2.0}) {
        const QImage image = Render(ratio);
        EXPECT_EQ(CountColour(image, picture, Qt::cyan), int(54 * 100 * ratio * ratio)) << "ratio " << ratio;
        // The yellow line of text under the picture, centred on the board.
        const QRect text = ColourBounds(image, line, Qt::yellow);
        EXPECT_GT(text.width(), 100) << "ratio " << ratio;
        EXPECT_LT(text.width(), board.width() / 2) << "ratio " << ratio;
        EXPECT_NEAR(text.center().x(), board.width() / 2, 4) << "ratio " << ratio;
    }
}

}  // namespace
}  // namespace quorvel::test
