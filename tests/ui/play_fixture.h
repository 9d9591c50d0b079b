#pragma once
// The started main window, shown, driven the way the mouse drives it: enter events, left
// press-release clicks and right presses sent to the tile faces. Helpers set up end positions.
#include "started_form_fixture.h"

#include "comm/image_assets.h"
#include "mahjong/model/slot_model.h"

#include <QApplication>
#include <QBuffer>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>

#include <vector>

namespace quorvel::test {

class PlayForm : public StartedForm {
protected:
    void SetUp() override
    {
        // Tile bodies that decode, one colour each, so that tests can tell which one a tile shows.
        for (int number = 12; number <= 17; ++number)
            container.pictures[number - 1] = SolidPng(QColor::fromHsv(number * 20, 200, 200));
        ASSERT_EQ(Start(), 0) << system.messages.join("\n").toStdString();
        form->show();
        // The idle blink of the first rounds would change tile bodies under the tests.
        form->Timer3->stop();
    }

    static QByteArray SolidPng(const QColor& colour)
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    void Enter(int k)
    {
        QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(form->ImgZ[k], &event);
    }
    void Leave(int k)
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(form->ImgZ[k], &event);
    }
    void Press(int k, Qt::MouseButton button)
    {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), form->ImgZ[k]->mapToGlobal(QPointF(2, 2)), button,
                          button, Qt::NoModifier);
        QApplication::sendEvent(form->ImgZ[k], &event);
    }
    void Click(int k)
    {
        Press(k, Qt::LeftButton);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), form->ImgZ[k]->mapToGlobal(QPointF(2, 2)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form->ImgZ[k], &release);
    }
    // The pointer moves onto the tile, then clicks it.
    void EnterAndClick(int k)
    {
        Enter(k);
        Click(k);
    }
    void RemoveByClicks(std::pair<int, int> pair)
    {
        EnterAndClick(pair.first);
        EnterAndClick(pair.second);
    }

    // Everything but `keep` is taken off the board as if removed pair by pair (slot order), so
    // MoveHistory holds 144 - keep.size() entries. The kept slots get the characters `chars`.
    void KeepOnly(const std::vector<int>& keep, const QString& chars)
    {
        ASSERT_EQ(keep.size(), std::size_t(chars.size()));
        std::vector<bool> kept(144, false);
        for (int slot : keep)
            kept[slot] = true;
        form->MoveHistory.clear();
        for (int k = 0; k < 144; ++k) {
            if (kept[k])
                continue;
            form->board.Gone[k] = true;
            form->ImgZ[k]->hide();
            form->TileBody[k]->hide();
            form->MoveHistory.append(k);
        }
        ASSERT_EQ(form->MoveHistory.size() % 2, 0);
        for (std::size_t n = 0; n < keep.size(); ++n)
            form->board.SlotChar[keep[n]] = chars.at(qsizetype(n));
    }

    // Fourteen tiles of the bottom layer left, all of different characters but one free pair:
    // removing it blocks the board with 12 tiles. Returns the free ones, the pair first.
    std::vector<int> FourteenLeftOnePairFree()
    {
        const std::vector<int> bottom = BottomSlots();
        const std::vector<int> keep(bottom.begin(), bottom.begin() + 14);
        QString chars;
        for (int n = 0; n < 14; ++n)
            chars.append(QChar(0x4E00 + n));
        KeepOnly(keep, chars);
        std::vector<int> free;
        for (int k : keep)
            if (IsSlotFree(form->board, k))
                free.push_back(k);
        if (free.size() >= 2)
            form->board.SlotChar[free[1]] = form->board.SlotChar[free[0]];
        return free;
    }

    // Slots of the bottom layer, in slot order.
    static std::vector<int> BottomSlots()
    {
        std::vector<int> bottom;
        for (int k = 0; k < 144; ++k)
            if (SlotPlaces()[k].Layer == 1)
                bottom.push_back(k);
        return bottom;
    }

    bool Shows(int k, TileBodyKind kind) const
    {
        const QPixmap expected = LoadTileBody(form->assets, kind, form->Image8->Tag);
        return !expected.isNull() && form->TileBody[k]->Picture().cacheKey() == expected.cacheKey();
    }
    bool HasFreeMark(int k) const { return form->ImgZ[k]->cursor().shape() == Qt::PointingHandCursor; }

    // A free tile whose character differs from that of `other`.
    int FreeTileOtherThan(int other) const
    {
        for (int k = 0; k < 144; ++k)
            if (!form->board.Gone[k] && IsSlotFree(form->board, k) &&
                form->board.SlotChar[k] != form->board.SlotChar[other])
                return k;
        return -1;
    }
};

}  // namespace quorvel::test
