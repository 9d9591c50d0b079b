// What the board repaints: only the places of the slots the model says changed (and where a
// peeked tile slides to), the whole board for a deal, and nothing at all while nothing changes.
// The pictures are not made again for a paint.
#include "board_fixture.h"

#include <QPaintEvent>
#include <QSignalSpy>

namespace quorvel::test {
namespace {

// Every paint the board receives, with what it was asked to paint.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
    void Clear()
    {
        paints = 0;
        painted = QRegion();
    }
    int paints = 0;
    QRegion painted;
};

class BoardRepaint : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        board.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
        Settle();
        ASSERT_GT(log.paints, 0) << "the board was never painted";
        log.Clear();
    }

    // Lets every queued update be painted.
    void Settle() { QTest::qWait(30); }

    // The places of every slot in every slotsChanged `spy` heard.
    QRegion PlacesOf(const QSignalSpy& spy) const
    {
        QRegion places;
        for (const QList<QVariant>& emitted : spy)
            for (int slot : emitted.at(0).value<QVector<int>>())
                places += board.slotRect(slot);
        return places;
    }

    PaintLog log{board};
};

TEST_F(BoardRepaint, AnIdleBoardPaintsNothing)
{
    QTest::qWait(300);
    EXPECT_EQ(log.paints, 0);
    // Nor does a pointer resting on a tile.
    MoveTo(VisiblePoint(143));
    Settle();
    log.Clear();
    QTest::qWait(300);
    EXPECT_EQ(log.paints, 0);
}

TEST_F(BoardRepaint, ThePointerLightingATileRepaintsThatTileOnly)
{
    MoveTo(VisiblePoint(143));
    Settle();
    EXPECT_EQ(log.painted, QRegion(board.slotRect(143)));
}

TEST_F(BoardRepaint, ARemovedPairRepaintsTheChangedSlotsOnly)
{
    const auto move = ClearingMoves().front();
    ClickAt(VisiblePoint(move.first));
    Settle();
    log.Clear();
    QSignalSpy changes(&model, &GameModel::slotsChanged);
    ClickAt(VisiblePoint(move.second));
    Settle();
    ASSERT_TRUE(model.IsGone(move.first) && model.IsGone(move.second));
    const QRegion expected = PlacesOf(changes);
    EXPECT_TRUE(expected.contains(board.slotRect(move.first)) && expected.contains(board.slotRect(move.second)));
    EXPECT_EQ(log.painted, expected);
    EXPECT_LT(log.painted.boundingRect().width() * log.painted.boundingRect().height(),
              board.width() * board.height() / 4);
}

TEST_F(BoardRepaint, APeekRepaintsTheTileAtHomeAndWhereItSlides)
{
    constexpr int kSlot = 87;  // slides up
    const QRect home = board.slotRect(kSlot);
    const QRegion expected = QRegion(home) + home.translated(0, -(home.height() * 4 / 5));
    QTest::mousePress(&board, Qt::RightButton, Qt::NoModifier, VisiblePoint(kSlot));
    ASSERT_EQ(model.peekSlot(), kSlot);
    Settle();
    EXPECT_EQ(log.painted, expected) << "sliding aside";
    log.Clear();
    QTest::qWait(GameModel::kPeekMs + 50);
    QTest::mouseRelease(&board, Qt::RightButton, Qt::NoModifier, VisiblePoint(kSlot));
    ASSERT_EQ(model.peekSlot(), -1);
    Settle();
    EXPECT_EQ(log.painted, expected) << "coming back";
}

TEST_F(BoardRepaint, ADealRepaintsTheWholeBoard)
{
    ASSERT_TRUE(model.Deal());
    Settle();
    EXPECT_EQ(log.painted, QRegion(board.rect()));
}

TEST_F(BoardRepaint, PaintsMakeNoPicturesANewFaceFontDoes)
{
    const int builds = board.pictures().faceBuilds();
    MoveTo(VisiblePoint(143));
    board.update();
    Settle();
    board.repaint();
    EXPECT_EQ(board.pictures().faceBuilds(), builds);

    QFont bigger = FaceFont();
    bigger.setPixelSize(FaceHeight() + 4);
    board.SetLayout(SlotPlaces(layout), tile(), bigger, FaceOrigin());
    EXPECT_EQ(board.pictures().faceBuilds(), builds + 1);
    board.SetLayout(SlotPlaces(layout), tile(), bigger, FaceOrigin());
    EXPECT_EQ(board.pictures().faceBuilds(), builds + 1) << "the same layout again";
}

}  // namespace
}  // namespace quorvel::test
