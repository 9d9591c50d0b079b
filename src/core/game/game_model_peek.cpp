// The right-press peek: a tile lying on others slides aside while the button is held and the
// panel explains the tile beneath it, as it would explain that tile selected.
#include "core/game/game_model.h"

namespace quorvel {

namespace {
constexpr int kFirstPeekSlot = 87;
constexpr int kLastPeekSlot = 143;

const QPoint kUp(0, -1);
const QPoint kDown(0, 1);
const QPoint kLeft(-1, 0);
const QPoint kRight(1, 0);

// The slot under each upper-layer slot 87..142, as the freedom rule sees it.
int SlotBeneath(int i)
{
    if (i >= 87 && i <= 92) return i - 74;
    if (i >= 93 && i <= 98) return i - 71;
    if (i >= 99 && i <= 104) return i - 65;
    if (i >= 105 && i <= 110) return i - 59;
    if (i >= 111 && i <= 116) return i - 52;
    if (i >= 117 && i <= 122) return i - 49;
    if (i >= 123 && i <= 126) return i - 29;
    if (i >= 127 && i <= 130) return i - 27;
    if (i >= 131 && i <= 134) return i - 25;
    if (i >= 135 && i <= 138) return i - 23;
    if (i == 139 || i == 140) return i - 11;
    if (i == 141 || i == 142) return i - 9;
    if (i == 143) return 139;  // of the four it lies on, the one its slide uncovers first
    return -1;
}

// Edge rows and columns slide outwards; an inner tile slides towards a removed neighbour: left,
// right, then in the second layer the row above before the row below, in the third layer the
// row below before the row above; with all neighbours present it slides down.
QPoint SlideDirection(int i, const GoneSlots& gone)
{
    const auto removed = [&](int slot) { return slot >= 0 && slot < kSlotCount && gone[slot]; };
    if ((i >= 87 && i <= 92) || (i >= 123 && i <= 126) || i == 139 || i == 140)
        return kUp;
    if ((i >= 117 && i <= 122) || (i >= 135 && i <= 138) || i >= 141)
        return kDown;
    if (i == 93 || i == 99 || i == 105 || i == 111 || i == 127 || i == 131)
        return kLeft;
    if (i == 98 || i == 104 || i == 110 || i == 116 || i == 130 || i == 134)
        return kRight;
    if (removed(i - 1))
        return kLeft;
    if (removed(i + 1))
        return kRight;
    if (i < 116 && removed(i - 6))
        return kUp;
    if (i < 116 && removed(i + 6))
        return kDown;
    if (i > 127 && removed(i + 4))
        return kDown;
    if (i > 127 && removed(i - 4))
        return kUp;
    return kDown;
}
}  // namespace

bool GameModel::RightPress(int slot)
{
    if (slot < kFirstPeekSlot || slot > kLastPeekSlot || peekSlot_ >= 0 || board_.Gone[slot])
        return false;
    const SlotSnapshot before = Snapshot();
    peekSlot_ = slot;
    peekBeneath_ = SlotBeneath(slot);
    peekDirection_ = SlideDirection(slot, board_.Gone);
    // What the player's settings show of a selected tile, not more.
    Explain(peekBeneath_);
    Publish(before);
    return true;
}

void GameModel::EndPeek()
{
    if (peekSlot_ < 0)
        return;
    const SlotSnapshot before = Snapshot();
    const int beneath = peekBeneath_;
    peekSlot_ = -1;
    peekBeneath_ = -1;
    peekDirection_ = QPoint();
    Speak(beneath);
    SetPanel(QString());
    Publish(before);
}

}  // namespace quorvel
