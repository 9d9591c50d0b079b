/*
 * Computes the pixel place of each of the 144 slots from the client height and the tile size, slot
 * by slot in number order. The bottom rows are laid out from fixed pitches. The upper layers and
 * the end tiles are placed relative to slots already computed, shifted up and left by one layer
 * step.
 */
#include "core/board/slot_table.h"

namespace quorvel {

std::array<SlotPos, kSlotCount> ComputeSlotTable(std::int32_t clientHeight, std::int32_t tileWidth,
                                                 std::int32_t tileHeight, std::int32_t layerStepX,
                                                 std::int32_t layerStepY) {
    // Neighbouring tiles overlap by one layer step, so with a tile 40 wide and a step of 4 the
    // columns lie 36 pixels apart.
    const std::int32_t S = tileWidth - layerStepX;   // column pitch
    const std::int32_t R = tileHeight - layerStepY;  // row pitch
    // Centres the eight bottom rows vertically. With tiles 50 high and a step of 5, R is 45, and a
    // client 500 high gives T0 = (500 - 360 - 5) / 2 = 67.
    const std::int32_t T0 = (clientHeight - 8 * R - layerStepY) / 2;

    std::array<SlotPos, kSlotCount> p{};
    // Both lambdas read p by reference, so they see the slots already filled in this loop; a slot
    // not yet reached would still read 0.
    auto top = [&p](std::int32_t n) { return p[n].top; };
    auto left = [&p](std::int32_t n) { return p[n].left; };

    for (std::int32_t k = 0; k < kSlotCount; ++k) {
        SlotPos& s = p[k];
        if (k <= 11) {
            s.top = T0;
            // This equals (k + 2) x tileWidth - k x layerStepX, so row 0 starts two tile widths in
            // and steps by the column pitch S.
            s.left = (k + 2) * tileWidth - k * layerStepX;
        } else if (k <= 19) {
            s.top = top(0) + R;
            s.left = left(2) + (k - 12) * S;
        } else if (k <= 29) {
            s.top = top(0) + 2 * R;
            s.left = left(1) + (k - 20) * S;
        } else if (k == 30) {
            s.top = top(20) + tileHeight * 30 / 23;
            s.left = left(0) - S;
        } else if (k <= 42) {
            s.top = top(0) + 3 * R;
            s.left = left(0) + (k - 31) * S;
        } else if (k <= 54) {
            s.top = top(0) + 4 * R;
            s.left = left(0) + (k - 43) * S;
        } else if (k <= 56) {
            s.top = top(30);
            s.left = left(54) + (k - 54) * S;
        } else if (k <= 66) {
            s.top = top(0) + 5 * R;
            s.left = left(1) + (k - 57) * S;
        } else if (k <= 74) {
            s.top = top(0) + 6 * R;
            s.left = left(2) + (k - 67) * S;
        } else if (k <= 86) {
            s.top = top(0) + 7 * R;
            s.left = left(0) + (k - 75) * S;
        } else if (k <= 92) {
            s.top = top(13) - layerStepY;
            s.left = left(13) - layerStepX + (k - 87) * S;
        } else if (k <= 122) {
            // Each of slots 93..122 sits one row pitch below the slot six numbers earlier, so slot
            // 93 is under 87 and slot 99 under 93.
            s.top = top(k - 6) + R;
            s.left = left(k - 6);
        } else if (k <= 126) {
            s.top = top(93) - layerStepY;
            s.left = left(k - 5) - layerStepX;
        } else if (k <= 130) {
            s.top = top(99) - layerStepY;
            s.left = left(k - 4);
        } else if (k <= 134) {
            s.top = top(105) - layerStepY;
            s.left = left(k - 4);
        } else if (k <= 138) {
            s.top = top(111) - layerStepY;
            s.left = left(k - 4);
        } else if (k <= 140) {
            s.top = top(127) - layerStepY;
            s.left = left(k - 3) - layerStepX;
        } else if (k <= 142) {
            s.top = top(131) - layerStepY;
            s.left = left(k - 2);
        } else {
            s.top = top(139) + tileWidth / 2 - layerStepX + 2;
            s.left = left(139) + tileWidth / 2 - layerStepX;
        }
    }
    return p;
}

}  // namespace quorvel
