/*
 * Counts clock ticks without a tile click and steps the blink phases that the game model turns
 * into tile looks.
 */
#include "core/game/idle_hint.h"

#include <limits>

namespace quorvel {

void IdleHint::ClockTick(std::int32_t rounds, const std::function<bool()>& findFreePair)
{
    if (idleSeconds_ < std::numeric_limits<int>::max())
        ++idleSeconds_;
    const int limit = Limit(rounds);
    if (idleSeconds_ <= limit)
        return;
    if (!findFreePair())
        return;
    blinkPhase_ = 2;
    blinking_ = true;
    // With 59 as the limit, the blink starts on tick 60 and ends on tick 66, when the count
    // restarts.
    if (idleSeconds_ > limit + kBlinkTicks) {
        blinking_ = false;
        idleSeconds_ = 0;
    }
}

IdleHint::BlinkPicture IdleHint::BlinkTick()
{
    const BlinkPicture picture = blinkPhase_ == 1   ? BlinkPicture::Normal
                                 : blinkPhase_ == 2 ? BlinkPicture::Highlighted
                                                    : BlinkPicture::Unchanged;
    // Xor 3 swaps 1 and 2, and 0 and 3.
    blinkPhase_ ^= 3;
    return picture;
}

void IdleHint::TileClicked()
{
    blinking_ = false;
    idleSeconds_ = 0;
}

void IdleHint::StartDealBlink()
{
    blinkPhase_ = 0;
    blinking_ = true;
}

}  // namespace quorvel
