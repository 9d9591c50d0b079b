#pragma once
// The game's one source of chance. Dealing takes it as an object, so a seed replays a deal
// and tests can script the draws.
#include <cstdint>

namespace quorvel {

class RandomGenerator {
public:
    virtual ~RandomGenerator() = default;
    // A uniformly drawn whole number from 0 to n-1; 0 when n is not positive.
    virtual std::int32_t Random(std::int32_t n) = 0;
};

// PCG32 (XSH RR): small, fast, and the same sequence on every platform for a given seed.
class SeededRandom final : public RandomGenerator {
public:
    explicit SeededRandom(std::uint64_t seed);
    std::int32_t Random(std::int32_t n) override;
    std::uint32_t Next32();

private:
    std::uint64_t state_ = 0;
};

// A seed from the clock, for a normal start without --seed.
std::uint64_t ClockSeed();

}  // namespace quorvel
