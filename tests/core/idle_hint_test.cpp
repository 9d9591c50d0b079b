/*
 * Drives IdleHint with simulated one-second clock ticks and checks when the idle blink starts and
 * stops, how its phase steps, and how a click or a missing free pair affects it. ClockTick takes
 * the number of finished games and a callback asked whether a free pair exists, and BlinkTick
 * advances the blink picture. The idle limit is 21 ticks when no game has been played and 60
 * otherwise.
 */
#include "core/game/idle_hint.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quorvel;

namespace {

// Runs clock ticks and notes, per tick (1-based), whether the blink timer runs after it.
std::vector<bool> Ticks(IdleHint& hint, int count, std::int32_t rounds, bool pairExists = true, int* asked = nullptr)
{
    // Index 0 stands for the state before any tick, so each later index equals its tick number.
    std::vector<bool> blinking(1, false);
    for (int t = 1; t <= count; ++t) {
        hint.ClockTick(rounds, [&] {
            if (asked)
                ++*asked;
            return pairExists;
        });
        blinking.push_back(hint.blinking());
    }
    return blinking;
}

std::vector<int> BlinkingTicks(const std::vector<bool>& blinking)
{
    std::vector<int> ticks;
    for (size_t t = 0; t < blinking.size(); ++t)
        if (blinking[t])
            ticks.push_back(static_cast<int>(t));
    return ticks;
}

}  // namespace

// Blinking lasts ticks 21 to 26; tick 27 ends it and restarts the count, so the next blink starts
// 21 ticks later, at tick 48.
TEST(IdleHint, FirstGameEverBlinksAfter21TicksForSixTicksThenAgain)
{
    IdleHint hint;
    const std::vector<bool> blinking = Ticks(hint, 60, 0);
    const std::vector<int> expected{21, 22, 23, 24, 25, 26, 48, 49, 50, 51, 52, 53};
    EXPECT_EQ(BlinkingTicks(blinking), expected);
}

TEST(IdleHint, AfterAnyGameTheBlinkComesAfter60Ticks)
{
    IdleHint hint;
    int asked = 0;
    const std::vector<bool> blinking = Ticks(hint, 70, 3, true, &asked);
    const std::vector<int> expected{60, 61, 62, 63, 64, 65};
    EXPECT_EQ(BlinkingTicks(blinking), expected);
    EXPECT_EQ(asked, 7) << "the pair search runs only past the limit: ticks 60 to 66";
    // After blinking on ticks 60 to 65, tick 66 ends the blink and restarts the count, which ticks
    // 67 to 70 raise to 4.
    EXPECT_EQ(hint.idleSeconds(), 4);
}

TEST(IdleHint, EachBlinkingTickRestartsThePhaseAtHighlight)
{
    IdleHint hint;
    Ticks(hint, 21, 0);
    ASSERT_TRUE(hint.blinking());
    using P = IdleHint::BlinkPicture;
    EXPECT_EQ(hint.BlinkTick(), P::Highlighted);
    EXPECT_EQ(hint.BlinkTick(), P::Normal);
    EXPECT_EQ(hint.BlinkTick(), P::Highlighted);
    // A clock tick during the blink sets the phase to 2, from which the next BlinkTick shows
    // Highlighted again.
    Ticks(hint, 1, 0);
    EXPECT_EQ(hint.blinkPhase(), 2);
    EXPECT_EQ(hint.BlinkTick(), P::Highlighted);
}

TEST(IdleHint, DealBlinkOnlyCopiesPictures)
{
    IdleHint hint;
    hint.StartDealBlink();
    EXPECT_TRUE(hint.blinking());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(hint.BlinkTick(), IdleHint::BlinkPicture::Unchanged);  // phase 0, 3, 0, 3
    EXPECT_EQ(hint.blinkPhase(), 0);
}

TEST(IdleHint, ClickStopsTheBlinkAndRestartsTheCount)
{
    IdleHint hint;
    Ticks(hint, 23, 0);
    ASSERT_TRUE(hint.blinking());
    hint.TileClicked();
    EXPECT_FALSE(hint.blinking());
    EXPECT_EQ(hint.idleSeconds(), 0);
    const std::vector<bool> blinking = Ticks(hint, 21, 0);
    // Only tick 21 of the new run is blinking, because the click set the count back to zero.
    EXPECT_EQ(BlinkingTicks(blinking), std::vector<int>{21});
}

TEST(IdleHint, NoFreePairNoBlinkAndTheCountGoesOn)
{
    IdleHint hint;
    const std::vector<bool> blinking = Ticks(hint, 40, 0, false);
    EXPECT_TRUE(BlinkingTicks(blinking).empty());
    EXPECT_EQ(hint.idleSeconds(), 40);
}
