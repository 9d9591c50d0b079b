/*
 * Works out where the reward pictures and the congratulation line go on the panel, and steps the
 * fulfilments counter.
 */
#include "core/game/rewards.h"

#include <algorithm>
#include <limits>

namespace quorvel {

std::vector<RewardPlace> RewardPlaces(std::int32_t fulfilments, int panelWidth, int panelHeight,
                                      int pictureWidth, int pictureHeight)
{
    std::vector<RewardPlace> places;
    if (fulfilments < 0)
        return places;
    // Widened to 64 bits so that adding one to the largest counter cannot overflow before the cap
    // of 30.
    const int count = static_cast<int>(std::min<std::int64_t>(std::int64_t{fulfilments} + 1, kMaxRewardPictures));
    places.resize(count);
    for (int k = 0; k < count; ++k) {
        places[k].top = k / kRewardsPerRow * pictureHeight + panelHeight / 4;
        if (k < kRewardsPerRow) {
            // The first row is centred anew with each picture added to it.
            places[0].left = (panelWidth - (k + 1) * pictureWidth) / 2;
            for (int j = 1; j <= k; ++j)
                places[j].left = places[j - 1].left + pictureWidth;
        } else {
            // Later rows align to the first row's final left, which is centred for all ten once
            // the count passes ten.
            places[k].left = k % kRewardsPerRow * pictureWidth + places[0].left;
        }
    }
    return places;
}

int CongratulationTop(const std::vector<RewardPlace>& places, int panelHeight, int pictureHeight)
{
    return places.empty() ? panelHeight / 4 : places.back().top + pictureHeight;
}

QString CongratulationText(std::int32_t fulfilments)
{
    if (fulfilments < 10)
        return QStringLiteral("Congratulations!");
    return QStringLiteral("Congratulations! %1 boards cleared").arg(std::int64_t{fulfilments} + 1);
}

std::int32_t RaisedFulfilments(std::int32_t fulfilments)
{
    return fulfilments == std::numeric_limits<std::int32_t>::max() ? fulfilments : fulfilments + 1;
}

}  // namespace quorvel
