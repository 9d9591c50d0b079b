// Play without the pointer: the keyboard's focus on the tiles, the hint on request and the
// player's pause.
#include "core/game/game_model.h"

namespace quorvel {

namespace {
bool OnBoard(int slot) { return slot >= 0 && slot < kSlotCount; }
}  // namespace

QString GameModel::NoPairLeftText() { return QStringLiteral("No pair is left to take on this board."); }

// The focus on a free tile marks it free, as the pointer over it does: only such a tile takes a click.
void GameModel::FocusReached(int slot)
{
    if (!OnBoard(slot) || board_.Gone[slot] || !IsSlotFree(board_, slot))
        return;
    freeMark_[slot] = true;
    tipShown_[slot] = true;
}

// A tile that left the board or was covered again passes the focus to the nearest visible one.
void GameModel::KeepFocusOnBoard()
{
    if (focus_ >= 0 && !IsSlotVisible(board_.Gone, focus_))
        focus_ = NearestVisibleSlot(board_.Gone, focus_);
}

void GameModel::FocusBoard()
{
    if (dealNumber_ == 0 || playerPaused_)
        return;
    const SlotSnapshot before = Snapshot();
    if (focus_ < 0)
        focus_ = FirstVisibleSlot(board_.Gone);
    KeepFocusOnBoard();
    FocusReached(focus_);
    Publish(before);
}

void GameModel::MoveFocus(FocusStep step)
{
    if (dealNumber_ == 0 || playerPaused_)
        return;
    const SlotSnapshot before = Snapshot();
    KeepFocusOnBoard();
    focus_ = FocusMove(board_.Gone, focus_, step);
    FocusReached(focus_);
    Publish(before);
}

void GameModel::ActivateFocus()
{
    if (dealNumber_ == 0 || playerPaused_)
        return;
    if (focus_ < 0) {
        FocusBoard();
        return;
    }
    // The focus is on the tile while it is free, which counts as having reached it free.
    FocusReached(focus_);
    Click(focus_);
}

void GameModel::DropSelection()
{
    if (selected_ < 0 || playerPaused_)
        return;
    const SlotSnapshot before = Snapshot();
    Deselect();
    SetPanel(QString());
    Publish(before);
}

bool GameModel::ShowHint()
{
    if (dealNumber_ == 0 || playerPaused_ || demoRunning_)
        return false;
    const SlotSnapshot before = Snapshot();
    EndIdleHint();
    EndHint();
    // A pair from a clearing order, so that hinted pairs alone clear the board.
    const HintPlan::Hint hint = hintPlan_.Next(board_);
    if (hint.status == HintPlan::Status::NoPair) {
        if (outcome_ != Outcome::Cleared)
            SetPanel(NoPairLeftText());
        Publish(before);
        return false;
    }
    if (hint.status == HintPlan::Status::CannotClear)
        SetPanel(CannotClearText());
    hintPair_ = std::make_pair(int(hint.pair.first), int(hint.pair.second));
    SetLook(hintPair_->first, TileLook::Highlighted);
    SetLook(hintPair_->second, TileLook::Highlighted);
    Publish(before);
    return true;
}

// The lit pair goes back to how it looked, unless the player selected or points at one of it.
void GameModel::EndHint()
{
    if (!hintPair_)
        return;
    const SlotSnapshot before = Snapshot();
    for (int slot : {hintPair_->first, hintPair_->second})
        if (slot != selected_ && !hoverMark_[slot])
            SetLook(slot, TileLook::Normal);
    hintPair_.reset();
    Publish(before);
}

void GameModel::Pause()
{
    if (playerPaused_ || dealNumber_ == 0)
        return;
    playerPaused_ = true;
    HoldClock(kPlayerHold);
    emit pausedChanged();
}

void GameModel::Resume()
{
    if (!playerPaused_)
        return;
    playerPaused_ = false;
    ReleaseClock(kPlayerHold);
    emit pausedChanged();
}

}  // namespace quorvel
