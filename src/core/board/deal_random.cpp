/*
 * Implements the seeded generator: a 64-bit linear congruential state whose previous value is
 * permuted into each 32-bit output. It adds an exactly uniform bounded draw on top of that output
 * and a seed taken from the system clock.
 */
#include "core/board/deal_random.h"

#include <chrono>

namespace quorvel {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

// Steps once from zero, adds the seed, then steps again, so the seed is mixed into state_ before
// the first output.
SeededRandom::SeededRandom(std::uint64_t seed) {
    Next32();
    state_ += seed;
    Next32();
}

std::uint32_t SeededRandom::Next32() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    // Output comes from the old state: the high bits are xor-shifted down to 32 bits, then rotated
    // right by the top five bits. The & 31 keeps a rotation of 0 from shifting by 32, which is
    // undefined.
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<std::uint32_t>(old >> 59U);
    return (xorShifted >> rotation) | (xorShifted << ((32U - rotation) & 31U));
}

std::int32_t SeededRandom::Random(std::int32_t n) {
    if (n <= 0) return 0;
    // Multiply-and-shift with rejection of the short final interval: exactly uniform.
    const auto bound = static_cast<std::uint32_t>(n);
    // threshold equals 2^32 mod n, computed with 32-bit wraparound. For n = 3 it is 1, so a draw
    // whose low half is 0 is rejected and drawn again.
    const std::uint32_t threshold = (0U - bound) % bound;
    for (;;) {
        const std::uint64_t m = static_cast<std::uint64_t>(Next32()) * bound;
        if (static_cast<std::uint32_t>(m) >= threshold) return static_cast<std::int32_t>(m >> 32U);
    }
}

std::uint64_t ClockSeed() {
    // Uses the raw tick count, whose unit is the system clock's own period.
    return static_cast<std::uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace quorvel
