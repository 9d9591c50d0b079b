// The game model's answers about a game as a whole: whether throwing it away needs a question,
// how the board on screen ended, and the clock's pause while another window has the game's place.
#include "core/game/game_model.h"

#include "core/game/game_clock.h"

namespace quorvel {

bool GameModel::GameInProgress() const
{
    return moveHistory_.size() >= 2 && outcome_ != Outcome::Cleared && !demoRunning_ && !DemoPlayedThisDeal();
}

BoardEnd GameModel::boardEnd() const
{
    BoardEnd end;
    if (outcome_ != Outcome::Cleared || moveHistory_.size() < kSlotCount)
        return end;
    // The player's last pair ends a game that rewards; the demonstration's last pair one that does not.
    end.kind = rewardCount_ >= 0 ? BoardEnd::Kind::Cleared : BoardEnd::Kind::DemoCleared;
    if (end.kind == BoardEnd::Kind::Cleared)
        end.elapsedMs = shownElapsedMs_;
    end.collected = boardCollection_.collected();
    end.fresh = boardCollection_.fresh();
    return end;
}

QString GameModel::BoardEndText() const
{
    const BoardEnd end = boardEnd();
    const QDateTime start = gameStart_.isValid() ? gameStart_ : clock_();
    return quorvel::BoardEndText(end, quorvel::ClockText(true, start.addMSecs(end.elapsedMs), start));
}

QString GameModel::DemoStoppedText()
{
    return QStringLiteral("The demonstration's pairs were not collected. Undo takes them back; "
                          "a new game starts afresh.");
}

void GameModel::PauseClock() { HoldClock(kWindowHold); }

void GameModel::ResumeClock() { ReleaseClock(kWindowHold); }

// Another window and the player may each hold the clock; it runs again once neither does.
void GameModel::HoldClock(int hold)
{
    if (pauseHolds_ == 0)
        pausedAt_ = clock_();
    pauseHolds_ |= hold;
}

void GameModel::ReleaseClock(int hold)
{
    if (!(pauseHolds_ & hold))
        return;
    pauseHolds_ &= ~hold;
    if (pauseHolds_ != 0 || !pausedAt_)
        return;
    const QDateTime pausedAt = *pausedAt_;
    pausedAt_.reset();
    // The game started later by the time the pause took, so the pause counts toward nothing.
    if (gameStarted_)
        gameStart_ = gameStart_.addMSecs(pausedAt.msecsTo(clock_()));
    if (clockRunning_) {
        const SlotSnapshot before = Snapshot();
        SetClockText(quorvel::ClockText(gameStarted_, clock_(), gameStart_));
        Publish(before);
    }
}

}  // namespace quorvel
