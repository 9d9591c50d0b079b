#pragma once
// The demonstration: plays the board from where it stands to the end in the solver's order, one
// pair per step. A step takes the pair lit by the step before (through the window's own removal,
// without collecting it) and lights the next one as a selection would. Any key or mouse press
// stops it and leaves the board as it stands.
#include "mahjong/model/demo_plan.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>
#include <utility>

namespace quorvel {

class TForm1;

class DemoPlayer : public QObject {
    Q_OBJECT
public:
    static constexpr int kStepMs = 1500;

    explicit DemoPlayer(TForm1& form);
    ~DemoPlayer() override;

    // Plans the rest of the board and lights its first pair. When the board cannot be cleared the
    // character panel says so and nothing starts. Returns the plan's status; Ready means running.
    DemoPlanStatus Start();
    // Removes the lit pair and lights the next; stops after the last. The timer calls it.
    void Step();
    // Ends the demonstration; the lit pair goes back to normal, nothing else changes.
    void Stop();

    bool IsRunning() const { return running_; }
    std::optional<std::pair<int, int>> LitPair() const { return lit_; }
    // Whether it removed pairs of the deal now on the board (a clear after it is not the player's alone).
    bool PlayedThisDeal() const;

    QTimer& Timer() { return timer_; }
    // How a lit character is spoken when "Voice" is checked; the window's SpeakSlot by default.
    std::function<void(int slot)> Speak;

    static QString CannotClearText();
    static QString UndecidedText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool PlanAgain();
    bool LightNext();
    void Light(int a, int b);
    void Unlight();
    void ShowPanelText(const QString& text);
    void StopListening();

    TForm1& form_;
    QTimer timer_;
    DemoPlan plan_;
    std::size_t next_ = 0;
    std::optional<std::pair<int, int>> lit_;
    bool running_ = false;
    bool listening_ = false;       // the application-wide input filter is installed
    bool swallowRelease_ = false;  // the press that stopped it: its release and context menu go nowhere
    bool played_ = false;
    SlotChars playedDeal_{};
};

}  // namespace quorvel
