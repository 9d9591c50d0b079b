// The clock, the idle hint and its blink, as the window's timers drive them.
#include "core/game/game_model.h"

#include "core/game/game_clock.h"
#include "core/record/learning_record.h"

namespace quorvel {

void GameModel::ClockTick()
{
    if (!clockRunning_ || pausedAt_)
        return;
    const SlotSnapshot before = Snapshot();
    const QDateTime now = clock_();
    // The best time takes what the clock shows, not the moment of the last pair.
    if (gameStarted_)
        shownElapsedMs_ = gameStart_.msecsTo(now);
    SetClockText(quorvel::ClockText(gameStarted_, now, gameStart_));

    idleHint_.ClockTick(record_.rounds(), [this] { return FindFreePair(board_) != 0; });
    const bool showsPair = idleHint_.blinkPhase() == 1 || idleHint_.blinkPhase() == 2;
    if (idleHint_.blinking() && showsPair && !blinkRunning_) {
        blinkTag_ = idleHint_.blinkPhase();
        SetTimers(clockRunning_, true, demoRunning_);
    } else if (!idleHint_.blinking() && blinkRunning_ && blinkTag_ != 0 && blinkTag_ != 3) {
        SetTimers(clockRunning_, false, demoRunning_);
    }
    Publish(before);
}

void GameModel::BlinkTick()
{
    if (!blinkRunning_ || playerPaused_)
        return;
    const SlotSnapshot before = Snapshot();
    const int a = board_.PairSlotA;
    const int b = board_.PairSlotB;
    switch (idleHint_.BlinkTick()) {
    case IdleHint::BlinkPicture::Normal: SetLook(a, TileLook::Normal); break;
    case IdleHint::BlinkPicture::Highlighted: SetLook(a, TileLook::Highlighted); break;
    case IdleHint::BlinkPicture::Unchanged: break;
    }
    blinkTag_ = idleHint_.blinkPhase();
    // Both tiles of the pair look alike.
    SetLook(b, Look(a));
    Publish(before);
}

std::optional<std::pair<int, int>> GameModel::blinkPair() const
{
    // The blink of a deal's first rounds (phases 0 and 3) shows no pair.
    const int phase = idleHint_.blinkPhase();
    if (!blinkRunning_ || !idleHint_.blinking() || (phase != 1 && phase != 2))
        return std::nullopt;
    return std::make_pair(int(board_.PairSlotA), int(board_.PairSlotB));
}

}  // namespace quorvel
