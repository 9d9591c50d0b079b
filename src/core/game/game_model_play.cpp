// The play: the pointer over the tiles, selecting and matching them, the end of a game, and
// withdraw and redo.
#include "core/game/game_model.h"

#include "core/record/learning_record.h"

namespace quorvel {

namespace {
bool OnBoard(int slot) { return slot >= 0 && slot < kSlotCount; }
}  // namespace

void GameModel::PointerEntered(int slot)
{
    if (!OnBoard(slot) || board_.Gone[slot])
        return;
    const SlotSnapshot before = Snapshot();
    hovered_ = slot;
    if (slot == selected_) {
        tipShown_[slot] = true;
        return;
    }
    // A tile that is not free is neither highlighted nor marked.
    if (IsSlotFree(board_, slot)) {
        hoverMark_[slot] = true;
        SetLook(slot, TileLook::Highlighted);
        freeMark_[slot] = true;
        tipShown_[slot] = true;
    }
    Publish(before);
}

void GameModel::PointerLeft(int slot)
{
    if (hovered_ == slot)
        hovered_ = -1;
    if (!OnBoard(slot) || slot == selected_ || !hoverMark_[slot])
        return;
    const SlotSnapshot before = Snapshot();
    // The free mark stays: the pointer found the tile free once.
    hoverMark_[slot] = false;
    SetLook(slot, TileLook::Normal);
    Publish(before);
}

// A click, or a move of the demonstration: the idle blink ends, the tiles the pointer lit go back
// to normal while a pair was found, and the idle count starts over.
void GameModel::EndIdleHint()
{
    SetTimers(clockRunning_, false, demoRunning_);
    if (board_.PairSlotA + board_.PairSlotB > 0) {
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (hoverMark_[slot]) {
                SetLook(slot, TileLook::Normal);
                hoverMark_[slot] = false;
            }
    }
    board_.PairSlotA = board_.PairSlotB = 0;
    idleHint_.TileClicked();
}

void GameModel::Click(int slot)
{
    if (playerPaused_)
        return;  // the cover takes the click to resume
    const SlotSnapshot before = Snapshot();
    EndIdleHint();
    // The free mark says the pointer found the tile free; a withdraw may have covered or flanked
    // it again since, so freedom is asked afresh.
    if (!OnBoard(slot) || board_.Gone[slot] || !freeMark_[slot] || !IsSlotFree(board_, slot)) {
        Publish(before);
        // A tile that cannot be taken says so, rather than ignoring the player.
        if (OnBoard(slot) && !board_.Gone[slot] && !IsSlotFree(board_, slot))
            emit blockedTileClicked(slot);
        return;
    }
    CutSpeech();

    bool showSelection = true;
    if (selected_ == -1) {
        selected_ = slot;
        selectedAt_ = clock_();
        // A blocked board's clock stays stopped whatever the player selects on it.
        if (!clockRunning_ && outcome_ == Outcome::Playing)
            SetTimers(true, blinkRunning_, demoRunning_);
        if (!gameStarted_) {
            gameStart_ = clock_();
            shownElapsedMs_ = 0;
            if (pausedAt_)
                pausedAt_ = gameStart_;
            record_.CountRound();
            gameStarted_ = true;
        }
    } else {
        SetLook(selected_, TileLook::Normal);
        if (slot != selected_ && !TilesMatch(board_, slot, selected_)) {
            selected_ = slot;
            selectedAt_ = clock_();
        } else if (slot != selected_) {
            RemovePair(selected_, slot, true);
            showSelection = false;
        }
    }
    if (showSelection)
        ShowSelection(slot);
    Publish(before);
}

void GameModel::ShowSelection(int slot)
{
    SetLook(slot, TileLook::Highlighted);
    Speak(slot);
    tipShown_[slot] = true;
    Explain(slot);
}

// The panel explains a selected or lit tile: its meaning, else (with "Pinyin") its hint.
void GameModel::Explain(int slot)
{
    if (settings_.meaning)
        SetPanel(SlotMeaning(slot));
    else if (settings_.pinyin)
        SetPanel(SlotHint(slot), PanelKind::Explanation, !dealtTraditional_);
    else
        SetPanel(QString());
}

// A tile leaves the board. The pointer leaves it too; a withdrawn tile comes back looking untouched.
void GameModel::TakeOff(int slot)
{
    board_.Gone[slot] = true;
    hoverMark_[slot] = false;
    SetLook(slot, TileLook::Normal);
    if (hovered_ == slot)
        hovered_ = -1;
}

// Removes the selected tile `a` and its match `b`. `collect`: the player's own move, which
// collects the character; the demonstration's moves do not.
void GameModel::RemovePair(int a, int b, bool collect)
{
    for (int slot : {b, a})
        TakeOff(slot);
    moveHistory_.append(a);
    moveHistory_.append(b);
    redoList_.clear();
    if (collect) {
        const QChar character = board_.SlotChar[b];
        boardCollection_.Add(character, record_.state().LearnedChars.value(settings_.level).contains(character));
        record_.Collect(settings_.level, character);
        NoteReview(character);
    }
    selected_ = -1;
    if (!FindFreePair(board_)) {
        SetPanel(QString());
        if (moveHistory_.size() >= kSlotCount) {
            outcome_ = Outcome::Cleared;
            if (collect)
                ClearBoard();
            SetTimers(false, blinkRunning_, demoRunning_);
        } else {
            Block();
        }
        return;
    }
    if (settings_.pinyin && settings_.meaning)
        SetPanel(RemovedPinyin(b), PanelKind::RemovedPinyin);
    else
        SetPanel(QString());
}

// The pinyin shown after a removal. "Traditional" as checked now picks where it is looked up, as
// it always did: a deal made without it keeps no pinyin apart from the faces' hints.
QString GameModel::RemovedPinyin(int slot) const
{
    if (settings_.traditional())
        return dealtTraditional_ ? SlotPinyin(slot) : QString();
    return SlotHint(slot);
}

// The player cleared the board: the rewards count the boards cleared before, and a game the
// demonstration had no part in may set the best time, as the clock last showed it.
void GameModel::ClearBoard()
{
    rewardCount_ = record_.fulfilments();
    record_.CountFulfilment();
    const bool newBest = !DemoPlayedThisDeal() && record_.OfferBestTime(settings_.level, shownElapsedMs_);
    emit boardCleared();
    if (newBest)
        emit bestTimeChanged();
}

// No pair is left: the clock stops, and the time until a withdraw counts toward nothing.
void GameModel::Block()
{
    outcome_ = Outcome::Blocked;
    HoldClock(kBlockedHold);
    SetTimers(false, blinkRunning_, demoRunning_);
    emit boardBlocked();
}

// A withdraw from a blocked board: the clock goes on from where it stopped.
void GameModel::Unblock()
{
    if (outcome_ != Outcome::Blocked)
        return;
    outcome_ = Outcome::Playing;
    if (gameStarted_)
        SetTimers(true, blinkRunning_, demoRunning_);
    ReleaseClock(kBlockedHold);
}

void GameModel::Deselect()
{
    if (selected_ < 0)
        return;
    hoverMark_[selected_] = false;
    SetLook(selected_, TileLook::Normal);
    selected_ = -1;
}

bool GameModel::CanWithdraw() const { return moveHistory_.size() >= 2 && moveHistory_.size() <= kSlotCount - 2; }

bool GameModel::CanRedo() const { return redoList_.size() >= 2; }

void GameModel::Withdraw()
{
    if (!CanWithdraw())
        return;
    const SlotSnapshot before = Snapshot();
    const std::int32_t a = moveHistory_[moveHistory_.size() - 2];
    const std::int32_t b = moveHistory_[moveHistory_.size() - 1];
    redoList_.append(a);
    redoList_.append(b);
    for (std::int32_t slot : {a, b}) {
        board_.Gone[slot] = false;
        // Restored faces are drawn afresh, which takes their free mark.
        freeMark_[slot] = false;
    }
    moveHistory_.resize(moveHistory_.size() - 2);
    Unblock();
    outcome_ = Outcome::Playing;
    Deselect();
    SetPanel(QString());
    Publish(before);
}

void GameModel::Redo()
{
    if (!CanRedo())
        return;
    const SlotSnapshot before = Snapshot();
    const std::int32_t a = redoList_[redoList_.size() - 2];
    const std::int32_t b = redoList_[redoList_.size() - 1];
    for (std::int32_t slot : {a, b})
        TakeOff(slot);
    moveHistory_.append(a);
    moveHistory_.append(b);
    SetPanel(QString());
    redoList_.resize(redoList_.size() - 2);
    // The board it brings back is one the player has had; a blocked one stops the clock again.
    outcome_ = Outcome::Playing;
    Deselect();
    BoardState probe = board_;
    if (!FindFreePair(probe) && moveHistory_.size() < kSlotCount)
        Block();
    Publish(before);
}

}  // namespace quorvel
