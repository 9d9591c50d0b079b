#pragma once
// Which tile a point of the board falls on. Tiles overlap: every slot lies over the ones numbered
// below it, and a removed tile shows what lies beneath.
#include "core/board/slot_model.h"

#include <QPoint>
#include <QRect>
#include <array>

namespace quorvel {

// The highest-numbered slot not gone whose place holds `point`; -1 for the bare background.
int TopSlotAt(const std::array<QRect, kSlotCount>& places, const GoneSlots& gone, QPoint point);

}  // namespace quorvel
