#pragma once
// The idle hint: the 1000 ms clock timer counts ticks without a tile click and, past the limit,
// starts the 500 ms blink timer on the first free pair for six ticks. This holds the counts and
// the blink phase; the window owns the timers and keeps the blink timer running while blinking().
#include <cstdint>
#include <functional>

namespace quorvel {

class IdleHint {
public:
    // What the blink step does to pair slot A's tile body; slot B then gets a copy of A's picture.
    enum class BlinkPicture { Unchanged, Normal, Highlighted };

    // Ticks without a click before the hint: 20 before any game was ever started, else 59.
    static constexpr int Limit(std::int32_t rounds) { return rounds == 0 ? 20 : 59; }
    static constexpr int kBlinkTicks = 6;

    // One tick of the clock timer. `findFreePair` is asked only past the limit and, when it finds
    // a pair, has chosen the pair to blink.
    void ClockTick(std::int32_t rounds, const std::function<bool()>& findFreePair);

    // One tick of the blink timer: phase 1 shows the normal tile, phase 2 the highlighted one,
    // 0 and 3 change no picture; the phase then toggles (xor 3).
    BlinkPicture BlinkTick();

    // Any click on a tile face: the blinking stops and the count starts again.
    void TileClicked();

    // A deal while the rounds counter is below 5 runs the blink timer in phase 0, which only
    // copies pictures.
    void StartDealBlink();

    int idleSeconds() const { return idleSeconds_; }
    int blinkPhase() const { return blinkPhase_; }
    bool blinking() const { return blinking_; }

private:
    int idleSeconds_ = 0;
    int blinkPhase_ = 0;
    bool blinking_ = false;
};

}  // namespace quorvel
