#pragma once
// A board widget on a dealt game model, laid out as the window lays it out at 1920 x 1080, with
// the synthetic image block (every picture a plain square of its own colour) for its pictures.
#include "made_up_lists.h"
#include "slot_hit_tables.h"

#include "core/board/board_solver.h"
#include "core/game/game_model.h"
#include "core/record/learning_record.h"
#include "image_block_fixture.h"
#include "media/image_assets.h"
#include "ui/board/board_widget.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace quorvel::test {

// Six levels of made-up characters from U+4E00 on; "meaning n" and "pin n" for character n.
// The colour of a synthetic picture.
inline QColor PictureColour(int number) { return testing::NumberedPicture(number).pixelColor(0, 0); }

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(model.Deal()) << model.panelText().toStdString();
        board.resize(BoardSize(layout));
        board.SetLayout(SlotPlaces(layout), tile(), FaceFont(), FaceOrigin());
    }

    QSize tile() const { return QSize(layout.tiles.tileWidth, layout.tiles.tileHeight); }
    // The window's face font: 54 percent of the tile height.
    int FaceHeight() const { return layout.tiles.tileHeight * 54 / 100; }
    QFont FaceFont() const
    {
        QFont font;
        font.setPixelSize(FaceHeight());
        font.setStyleStrategy(QFont::PreferAntialias);
        return font;
    }
    QPoint FaceOrigin() const
    {
        return QPoint((tile().width() * 89 / 100 - FaceHeight()) / 2, (tile().height() * 86 / 100 - FaceHeight()) / 2);
    }

    QColor BodyColour(TileBodyKind kind) const
    {
        return PictureColour(TileBodyPicture(TileStyleFor(model.background()), kind));
    }
    QColor FaceColour(int slot) const
    {
        const GroupColour& colour = GroupColours[static_cast<std::size_t>(model.board().ColourGroup[slot])];
        return QColor(colour.Red, colour.Green, colour.Blue);
    }

    // The board painted into an image of `ratio` device pixels per board pixel.
    QImage Render(qreal ratio = 1)
    {
        QImage image(board.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::magenta);
        board.render(&image);
        return image;
    }

    // The pointer comes onto `point` of the board (QTest would move the system cursor instead,
    // which reaches only a board on the screen).
    void MoveTo(QPoint point)
    {
        QMouseEvent move(QEvent::MouseMove, point, board.mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&board, &move);
    }
    void ClickAt(QPoint point)
    {
        MoveTo(point);
        QTest::mouseClick(&board, Qt::LeftButton, Qt::NoModifier, point);
    }
    // A point of `slot` that no other tile covers: the middle of the largest uncovered piece.
    QPoint VisiblePoint(int slot) const
    {
        QRegion visible(board.slotRect(slot));
        for (int above = slot + 1; above < kSlotCount; ++above)
            if (!model.IsGone(above))
                visible -= board.slotRect(above);
        QRect best;
        for (const QRect& part : visible)
            if (part.width() * part.height() > best.width() * best.height())
                best = part;
        return best.center();
    }

    // The tiles in an order that clears the board, two slots per move.
    std::vector<std::pair<int, int>> ClearingMoves() const
    {
        const SolveResult solved = SolveBoard(model.board(), kDemoSolverNodeBudget);
        EXPECT_EQ(solved.Outcome, SolveOutcome::Solved);
        std::vector<std::pair<int, int>> moves;
        for (std::size_t k = 0; k + 1 < solved.ClearingOrder.size(); k += 2)
            moves.emplace_back(solved.ClearingOrder[k], solved.ClearingOrder[k + 1]);
        return moves;
    }
    // Removes a pair the way the player does: pointer onto each tile, then a click.
    void RemoveByClicks(std::pair<int, int> pair)
    {
        ClickAt(VisiblePoint(pair.first));
        ClickAt(VisiblePoint(pair.second));
        ASSERT_TRUE(model.IsGone(pair.first) && model.IsGone(pair.second))
            << "pair " << pair.first << ", " << pair.second << " was not removed";
    }

    WindowLayout layout = FirstLayoutFor(QSize(1920, 1080));
    CharacterLists lists = MadeUpLists({40, 44, 48, 36, 52, 60});
    LearningRecord record;
    SeededRandom random{7};
    GameModel model{lists, record, random};
    ImageAssets assets{testing::SyntheticImageBlock()};
    BoardWidget board{model, assets};
};

}  // namespace quorvel::test
