// The demonstration: plays the board from where it stands to the end in the solver's order, one
// pair per step. A step takes the pair lit by the step before (without collecting it) and lights
// the next one as a selection would.
#include "core/game/game_model.h"

namespace quorvel {

bool GameModel::StartDemo()
{
    if (demoRunning_)
        return true;
    const SlotSnapshot before = Snapshot();
    EndIdleHint();
    if (!PlanDemoAgain()) {
        Publish(before);
        return false;
    }
    // The player's half-made selection would otherwise stay lit among the demonstration's pairs.
    Deselect();
    CutSpeech();
    const bool lit = LightNextDemoPair();
    if (lit)
        SetTimers(clockRunning_, blinkRunning_, true);
    Publish(before);
    return lit;
}

void GameModel::StopDemo()
{
    const SlotSnapshot before = Snapshot();
    const bool wasRunning = demoRunning_;
    SetTimers(clockRunning_, blinkRunning_, false);
    UnlightDemoPair();
    // Pairs the demonstration took are on no list of the player's: the panel says how to go on.
    if (wasRunning && DemoPlayedThisDeal() && outcome_ != Outcome::Cleared)
        SetPanel(DemoStoppedText());
    Publish(before);
}

void GameModel::DemoStep()
{
    if (!demoRunning_ || playerPaused_)
        return;
    const SlotSnapshot before = Snapshot();
    EndIdleHint();
    if (demoLit_) {
        const auto [a, b] = *demoLit_;
        demoLit_.reset();
        // Only a pair that can still be taken: should the board have changed under the
        // demonstration, the next light plans again.
        if (PairTakeable(board_, a, b)) {
            demoPlayed_ = true;
            demoPlayedDeal_ = dealNumber_;
            CutSpeech();
            RemovePair(a, b, /*collect=*/false);
        }
    }
    if (!LightNextDemoPair()) {
        SetTimers(clockRunning_, blinkRunning_, false);
        UnlightDemoPair();
    }
    Publish(before);
}

bool GameModel::DemoPlayedThisDeal() const { return demoPlayed_ && demoPlayedDeal_ == dealNumber_; }

// Plans from the board as it stands; a board that cannot be played says why in the panel.
bool GameModel::PlanDemoAgain()
{
    demoPlan_ = PlanDemo(board_);
    demoNext_ = 0;
    if (demoPlan_.Status == DemoPlanStatus::CannotClear)
        SetPanel(CannotClearText());
    else if (demoPlan_.Status == DemoPlanStatus::Undecided)
        SetPanel(UndecidedText());
    return demoPlan_.Status == DemoPlanStatus::Ready;
}

// Lights the next pair and explains its character the way a selected tile is explained.
bool GameModel::LightNextDemoPair()
{
    const auto& pairs = demoPlan_.Pairs;
    if ((demoNext_ >= pairs.size() || !PairTakeable(board_, pairs[demoNext_].first, pairs[demoNext_].second)) &&
        !PlanDemoAgain())
        return false;
    const auto [a, b] = demoPlan_.Pairs[demoNext_++];
    demoLit_ = std::make_pair(int(a), int(b));
    for (int slot : {int(a), int(b)}) {
        hoverMark_[slot] = false;
        SetLook(slot, TileLook::Highlighted);
    }
    Speak(a);
    Explain(a);
    return true;
}

void GameModel::UnlightDemoPair()
{
    if (!demoLit_)
        return;
    for (int slot : {demoLit_->first, demoLit_->second}) {
        hoverMark_[slot] = false;
        SetLook(slot, TileLook::Normal);
    }
    demoLit_.reset();
    SetPanel(QString());
}

}  // namespace quorvel
