/*
 * Checks where the reward pictures go on the clear panel and what the congratulation says, given
 * how many boards were cleared before this one. The cases show n earlier clears giving n + 1
 * pictures, at most thirty, in rows of up to ten centred across the panel, with the text placed
 * just under the last row.
 */
#include "core/game/rewards.h"

#include <gtest/gtest.h>

using namespace quorvel;

namespace {
// The row of ten is 500 wide, so rows start at (1000 - 500) / 2 = 250, and a lone picture starts
// at (1000 - 50) / 2 = 475.
constexpr int kPanelW = 1000, kPanelH = 800, kPicW = 50, kPicH = 60;
}

TEST(Rewards, FirstClearShowsOneCentredPicture)
{
    const auto places = RewardPlaces(0, kPanelW, kPanelH, kPicW, kPicH);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0], (RewardPlace{475, 200}));
    EXPECT_EQ(CongratulationTop(places, kPanelH, kPicH), 260);
    EXPECT_EQ(CongratulationText(0), QStringLiteral("Congratulations!"));
}

TEST(Rewards, TwelveBeforeShowsThirteenInTwoRows)
{
    const auto places = RewardPlaces(12, kPanelW, kPanelH, kPicW, kPicH);
    ASSERT_EQ(places.size(), 13u);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(places[k], (RewardPlace{250 + 50 * k, 200})) << k;
    for (int k = 10; k < 13; ++k)
        EXPECT_EQ(places[k], (RewardPlace{250 + 50 * (k - 10), 260})) << "left-aligned under the first row: " << k;
    EXPECT_EQ(CongratulationTop(places, kPanelH, kPicH), 320);
    EXPECT_EQ(CongratulationText(12), QStringLiteral("Congratulations! 13 boards cleared"));
}

TEST(Rewards, TwentyNineOrMoreShowThirty)
{
    for (std::int32_t n : {29, 30, 1000}) {
        const auto places = RewardPlaces(n, kPanelW, kPanelH, kPicW, kPicH);
        ASSERT_EQ(places.size(), 30u) << n;
        // Three full rows of ten put the last picture at 250 + 9 x 50 = 700 and 200 + 2 x 60 =
        // 320.
        EXPECT_EQ(places.back(), (RewardPlace{700, 320})) << n;
    }
    EXPECT_EQ(CongratulationText(29), QStringLiteral("Congratulations! 30 boards cleared"));
}

TEST(Rewards, TextChangesAtTen)
{
    EXPECT_EQ(CongratulationText(9), QStringLiteral("Congratulations!"));
    EXPECT_EQ(CongratulationText(10), QStringLiteral("Congratulations! 11 boards cleared"));
    // The largest int32 counter still gives 2147483648, so the shown count does not wrap.
    EXPECT_EQ(CongratulationText(2147483647), QStringLiteral("Congratulations! 2147483648 boards cleared"));
}

TEST(Rewards, NarrowPanelDividesTowardZero)
{
    // (101 - 500) div 2 is -199, not -200.
    const auto places = RewardPlaces(9, 101, 7, kPicW, kPicH);
    EXPECT_EQ(places[0], (RewardPlace{-199, 1}));
    EXPECT_EQ(places[9].left, -199 + 450);
}

TEST(Rewards, NegativeCounterShowsNothing)
{
    const auto places = RewardPlaces(-3, kPanelW, kPanelH, kPicW, kPicH);
    EXPECT_TRUE(places.empty());
    // With no pictures, the text takes the top the first row would have had.
    EXPECT_EQ(CongratulationTop(places, kPanelH, kPicH), 200);
}

TEST(Rewards, CounterStopsAtItsLargestValue)
{
    EXPECT_EQ(RaisedFulfilments(0), 1);
    // Adding one stops at the int32 maximum instead of wrapping.
    EXPECT_EQ(RaisedFulfilments(2147483647), 2147483647);
}
