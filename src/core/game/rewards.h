#pragma once
// What a cleared board shows: one reward picture per board cleared so far (at most 30, rows of
// ten, the first row centred, the others aligned under it, starting a quarter of the panel down)
// and a congratulation line under the last picture.
#include <QString>
#include <cstdint>
#include <vector>

namespace quorvel {

inline constexpr int kMaxRewardPictures = 30;
inline constexpr int kRewardsPerRow = 10;

struct RewardPlace {
    int left = 0;
    int top = 0;
    bool operator==(const RewardPlace&) const = default;
};

// Places of the pictures for a fulfilments counter read before the clear: min(n + 1, 30) of
// them, none for a negative counter.
std::vector<RewardPlace> RewardPlaces(std::int32_t fulfilments, int panelWidth, int panelHeight,
                                      int pictureWidth, int pictureHeight);

// The congratulation line's top: under the last picture (a quarter of the panel down without one).
// Its left is (panel width - line width) div 2, which only the window can measure.
int CongratulationTop(const std::vector<RewardPlace>& places, int panelHeight, int pictureHeight);

// "Congratulations!" below 10, else with the number of boards cleared, this one included.
QString CongratulationText(std::int32_t fulfilments);

// The counter after a clear; it stops at the largest int32 instead of wrapping.
std::int32_t RaisedFulfilments(std::int32_t fulfilments);

}  // namespace quorvel
