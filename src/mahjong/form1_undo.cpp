// Withdraw and redo: pairs move between MoveHistory and RedoList.
#include "mahjong/form1.h"

#include "about/about_box.h"
#include "achieve/protocol_window.h"

#include "mahjong/image_control.h"

namespace quorvel {

void TForm1::Image5Click()
{
    // While Form2 is open, this button goes home instead of withdrawing.
    if (Form2) {
        GoHome();
        return;
    }
    // A withdraw needs at least one removed pair, and at most 142 entries, so a cleared board of
    // 144 entries is not withdrawn.
    if (MoveHistory.size() >= 2 && MoveHistory.size() <= 142) {
        const int a = MoveHistory[MoveHistory.size() - 2];
        const int b = MoveHistory[MoveHistory.size() - 1];
        // The pair goes to RedoList in the same a, b order, so Image6Click takes it back
        // unchanged.
        RedoList.append(a);
        RedoList.append(b);
        for (int slot : {a, b}) {
            board.Gone[slot] = false;
            // Restored faces look like never-removed ones in the current board font.
            DrawFace(slot);
            // Restored faces show the arrow cursor until the pointer enters and their freedom is
            // checked again.
            ImgZ[slot]->setCursor(Qt::ArrowCursor);
            TileBody[slot]->show();
            ImgZ[slot]->show();
        }
        MoveHistory.resize(MoveHistory.size() - 2);
        SetLabelText(Label3, RoundsText());
        // Any selection is dropped and the panel cleared, so no old highlight or hint stays on
        // screen.
        DeselectTile();
        Label4->clear();
    }
    Image8MouseEnter();
}

void TForm1::Image6Click()
{
    // A redo takes back the last withdrawn pair without collecting its character and leaves the
    // earlier redo entries in place.
    if (RedoList.size() >= 2) {
        const int a = RedoList[RedoList.size() - 2];
        const int b = RedoList[RedoList.size() - 1];
        for (int slot : {a, b}) {
            TileBody[slot]->hide();
            ImgZ[slot]->hide();
            board.Gone[slot] = true;
        }
        MoveHistory.append(a);
        MoveHistory.append(b);
        SetLabelText(Label3, RoundsText());
        Label4->clear();
        RedoList.resize(RedoList.size() - 2);
        DeselectTile();
    }
    Image8MouseEnter();
}

void TForm1::DeselectTile()
{
    if (SelectedSlot < 0)
        return;
    TileBody[SelectedSlot]->Tag = 0;
    LoadTileBody(TileBody[SelectedSlot], TileBodyKind::Normal);
    SelectedSlot = -1;
}

void TForm1::Image5MouseEnter()
{
    // The pointing hand shows only when there is a pair to withdraw.
    Image5->setCursor(MoveHistory.size() >= 2 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TForm1::Image6MouseEnter()
{
    Image6->setCursor(RedoList.size() >= 2 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

}  // namespace quorvel
