#include "mahjong/demo_player.h"

#include "mahjong/form1.h"
#include "mahjong/image_control.h"

#include <QApplication>
#include <QKeyEvent>

namespace quorvel {

DemoPlayer::DemoPlayer(TForm1& form) : QObject(&form), form_(form)
{
    timer_.setInterval(kStepMs);
    connect(&timer_, &QTimer::timeout, this, &DemoPlayer::Step);
    Speak = [this](int slot) { form_.SpeakSlot(slot); };
}

DemoPlayer::~DemoPlayer() { StopListening(); }

QString DemoPlayer::CannotClearText() { return QStringLiteral("This board cannot be cleared any more."); }

QString DemoPlayer::UndecidedText() { return QStringLiteral("No way to clear this board was found."); }

DemoPlanStatus DemoPlayer::Start()
{
    if (running_)
        return DemoPlanStatus::Ready;
    form_.EndIdleHint();
    if (!PlanAgain())
        return plan_.Status;

    // The player's half-made selection would otherwise stay lit among the demonstration's pairs.
    form_.DeselectTile();
    running_ = true;
    swallowRelease_ = false;
    if (!listening_) {
        qApp->installEventFilter(this);
        listening_ = true;
    }
    if (!LightNext()) {
        Stop();
        return plan_.Status;
    }
    timer_.start();
    return DemoPlanStatus::Ready;
}

void DemoPlayer::Step()
{
    if (!running_)
        return;
    form_.EndIdleHint();
    if (lit_) {
        const auto [a, b] = *lit_;
        lit_.reset();
        // Only a pair that can still be taken: should the board have changed under the
        // demonstration, the next light plans again.
        if (PairTakeable(form_.board, a, b)) {
            played_ = true;
            playedDeal_ = form_.board.SlotChar;
            form_.RemovePair(a, b, /*collect=*/false);
        }
    }
    if (!LightNext())
        Stop();
}

void DemoPlayer::Stop()
{
    timer_.stop();
    running_ = false;
    Unlight();
    if (!swallowRelease_)
        StopListening();
}

bool DemoPlayer::PlayedThisDeal() const { return played_ && playedDeal_ == form_.board.SlotChar; }

bool DemoPlayer::LightNext()
{
    if ((next_ >= plan_.Pairs.size() ||
         !PairTakeable(form_.board, plan_.Pairs[next_].first, plan_.Pairs[next_].second)) &&
        !PlanAgain())
        return false;
    const auto [a, b] = plan_.Pairs[next_++];
    Light(a, b);
    return true;
}

// Plans from the board as it stands; a board that cannot be played says why in the panel.
bool DemoPlayer::PlanAgain()
{
    plan_ = PlanDemo(form_.board);
    next_ = 0;
    if (plan_.Status == DemoPlanStatus::CannotClear)
        ShowPanelText(CannotClearText());
    else if (plan_.Status == DemoPlanStatus::Undecided)
        ShowPanelText(UndecidedText());
    return plan_.Status == DemoPlanStatus::Ready;
}

// Lights the pair and explains its character the way a selected tile is explained.
void DemoPlayer::Light(int a, int b)
{
    lit_ = {a, b};
    for (int slot : {a, b}) {
        form_.TileBody[slot]->Tag = 0;
        form_.LoadTileBody(form_.TileBody[slot], TileBodyKind::Highlighted);
    }
    form_.Label4->clear();
    if (form_.SettingBoxes[2]->isChecked() && Speak)
        Speak(a);
    const bool pinyin = form_.SettingBoxes[0]->isChecked();
    const bool meaning = form_.SettingBoxes[1]->isChecked();
    if (meaning)
        form_.Label4->setText(form_.TileBody[a]->property("hint").toString());
    else if (pinyin)
        form_.Label4->setText(form_.ImgZ[a]->property("hint").toString());
    form_.DispHint();
}

void DemoPlayer::Unlight()
{
    if (!lit_)
        return;
    for (int slot : {lit_->first, lit_->second}) {
        form_.TileBody[slot]->Tag = 0;
        form_.LoadTileBody(form_.TileBody[slot], TileBodyKind::Normal);
    }
    lit_.reset();
    form_.Label4->clear();
}

void DemoPlayer::ShowPanelText(const QString& text)
{
    form_.Label4->setText(text);
    form_.DispHint();
}

void DemoPlayer::StopListening()
{
    if (listening_)
        qApp->removeEventFilter(this);
    listening_ = false;
    swallowRelease_ = false;
}

// Any key or mouse press anywhere stops the demonstration and does nothing else: the press is
// swallowed, and so are the context menu and the release that follow it.
bool DemoPlayer::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool key = type == QEvent::KeyPress || type == QEvent::ShortcutOverride;
    if (running_) {
        if (key && static_cast<QKeyEvent*>(event)->isAutoRepeat())
            return true;  // the held key that started it
        if (key || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            swallowRelease_ = true;
            Stop();
            if (type == QEvent::ShortcutOverride)
                event->accept();  // no shortcut runs; the key press that follows is swallowed too
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    if (swallowRelease_) {
        if (key || type == QEvent::ContextMenu || type == QEvent::MouseButtonDblClick)
            return true;
        if (type == QEvent::MouseButtonRelease || (type == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())) {
            StopListening();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quorvel
