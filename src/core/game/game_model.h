#pragma once
// The game in play, without any window: the board and what each slot shows, the selection, the
// free and hover marks, MoveHistory and RedoList, the clock, the idle hint and its blink, the peek
// and the demonstration. Windows show it and forward the player's input; what changed comes back
// as signals. Timers belong to the window: it runs them while the model asks for them
// (timersChanged) and forwards each tick.
#include "core/board/deal_random.h"
#include "core/board/demo_plan.h"
#include "core/board/hint_plan.h"
#include "core/board/slot_focus.h"
#include "core/board/slot_model.h"
#include "core/content/text_lines.h"
#include "core/game/board_end.h"
#include "core/game/idle_hint.h"
#include "core/game/settings.h"
#include "core/record/day_stats.h"

#include <QDateTime>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace quorvel {

class LearningRecord;
class ReviewSchedule;

// The container's character lists the game deals from.
struct CharacterLists {
    QStringList LevelChars;    // six lines, the characters of each level
    TextLines CharMeanings;    // one line per character number
    TextLines CharPinyin;      // one line per character number
};

class GameModel : public QObject {
    Q_OBJECT
public:
    static constexpr int kClockTickMs = 1000;
    static constexpr int kBlinkTickMs = 500;
    static constexpr int kDemoStepMs = 1500;
    static constexpr int kPeekMs = 99;  // a peeked tile stays slid aside at least this long

    // How the character panel is laid out: fitted to its text (an explanation), or the pinyin of
    // the pair just removed, centred at its own width in the hint face.
    enum class PanelKind { Explanation, RemovedPinyin };
    enum class Outcome { Playing, Cleared, Blocked };
    enum class TileLook { Normal, Highlighted };

    // `lists`, `record` and `random` must outlive the model. `clock` is the local time the clock
    // label and the best time read (the record's own clock dates the daily statistics). The model
    // starts with the record's settings.
    GameModel(const CharacterLists& lists, LearningRecord& record, RandomGenerator& random,
              LocalClock clock = SystemLocalNow, QObject* parent = nullptr);
    ~GameModel() override;

    // ---- settings ----
    const Settings& settings() const { return settings_; }
    // Pinyin, meaning and voice apply at once; a new face applies from the next deal or redraw;
    // a new level is taken by SelectLevel, except before the first deal, when the level restored
    // from the record is taken here without dealing. The record keeps what the model applies.
    void SetSettings(const Settings& settings);
    // The level buttons: selects the level and deals a new game of it.
    void SelectLevel(std::int32_t level);
    // Whether the face font draws a character; asked by "Traditional" deals only.
    void SetGlyphTest(std::function<bool(QChar)> hasGlyph);

    // ---- learning by recall (options kept beside the record) ----
    // Which tiles pair up; applies from the next deal, the board keeps the rule it was dealt with.
    void SetPairRule(PairRule pairs) { pairRule_ = pairs; }
    PairRule pairRule() const { return pairRule_; }
    // The schedule every pair the player collects updates (null: none is kept). With review deals
    // on, a deal takes the level's due and not yet collected characters first.
    void SetReviewSchedule(ReviewSchedule* schedule) { review_ = schedule; }
    void SetReviewDeals(bool on) { reviewDeals_ = on; }
    bool reviewDeals() const { return reviewDeals_; }

    // ---- dealing ----
    // A new game of the current level: background, characters, clock, lists and panel start
    // over. False when no deal was possible; the panel then says why and the old board stays.
    bool Deal();
    // After a new layout the current game is drawn again: only the panel is cleared.
    void Redraw();
    // The deal the board was last dealt with, to compare deals.
    std::int32_t dealNumber() const { return dealNumber_; }

    // ---- the board and its slots ----
    const BoardState& board() const { return board_; }
    bool IsGone(int slot) const;
    std::int32_t background() const { return background_; }  // 0..21
    QChar SlotChar(int slot) const;
    std::int32_t CharNumber(int slot) const;  // 1-based, 0 while unfilled
    QString SlotPinyin(int slot) const;       // the container's pinyin line of the character
    QString SlotMeaning(int slot) const;
    TileKind SlotKind(int slot) const;
    // What the face of a slot shows: its character, or on a pinyin tile the main reading.
    QString SlotFaceText(int slot) const;
    // What the pinyin tooltip and the pinyin panel show of a slot: its pinyin, or under
    // "Traditional" the character itself.
    QString SlotHint(int slot) const;
    // The tooltip of a face under the pointer: its hint while "Pinyin" is set and the tile is
    // selected or was found free, else empty.
    QString PinyinTip(int slot) const;

    // ---- what each slot shows ----
    TileLook Look(int slot) const;
    bool IsFreeMarked(int slot) const;  // the pointer found the tile free; only such a tile takes a click
    int hoveredSlot() const { return hovered_; }
    int selectedSlot() const { return selected_; }
    // The peeked tile slides aside by four fifths of its size in `peekDirection` (one of the four
    // unit steps) until EndPeek; -1 when none is.
    int peekSlot() const { return peekSlot_; }
    QPoint peekDirection() const { return peekDirection_; }
    std::optional<std::pair<int, int>> blinkPair() const;      // the idle hint's pair while it blinks
    std::optional<std::pair<int, int>> demoLitPair() const { return demoLit_; }

    // ---- MoveHistory and RedoList, two slots per pair ----
    const QVector<std::int32_t>& MoveHistory() const { return moveHistory_; }
    const QVector<std::int32_t>& RedoList() const { return redoList_; }
    bool CanWithdraw() const;
    bool CanRedo() const;

    // ---- texts and counters ----
    QString panelText() const { return panelText_; }
    PanelKind panelKind() const { return panelKind_; }
    bool panelIsPinyin() const { return panelPinyin_; }  // the panel shows pinyin (tone colours apply)
    QString LevelLine() const;   // "HSK1 · 23/178 collected"
    // "Games 12 · Tiles 140", "Games 12 · Cleared" when cleared, "Games 12 · Blocked: 8" when blocked
    QString RoundsText() const;
    QString ClockText() const;   // what the clock label shows
    bool gameStarted() const { return gameStarted_; }
    Outcome outcome() const { return outcome_; }
    // The fulfilments counter as it stood before the last clear (it decides the reward pictures
    // and the congratulation); -1 while no reward shows.
    std::int32_t rewardCount() const { return rewardCount_; }

    // ---- which timers the window runs ----
    bool clockRunning() const { return clockRunning_; }
    bool blinkRunning() const { return blinkRunning_; }
    bool demoRunning() const { return demoRunning_; }

    // ---- commands ----
    void PointerEntered(int slot);
    void PointerLeft(int slot);
    void Click(int slot);
    // Right press: a tile lying on others (any layer above the bottom one, the top tile too)
    // slides aside and the panel explains the tile beneath as the settings explain a selected
    // one. True when a peek started: the window calls EndPeek once the button is released, at
    // the earliest after kPeekMs. False: the press peeks nothing (the board's context menu may
    // then open).
    bool RightPress(int slot);
    void EndPeek();
    void Withdraw();
    void Redo();
    void ClockTick();
    void BlinkTick();
    // F5 and the board menu's "Demo"; false when it did not start (the panel says why).
    bool StartDemo();
    void StopDemo();
    void DemoStep();
    bool DemoPlayedThisDeal() const;

    // ---- throwing a game away ----
    // A game is in progress when the player has a pair off the board that is not cleared yet; a
    // board the demonstration played is its own and goes without a question.
    bool GameInProgress() const;
    // A new deal or a level change must ask first: a game is in progress and the player wants
    // the question (the switch lives outside the record).
    bool MustAskBeforeDiscard() const { return askBeforeDiscard_ && GameInProgress(); }
    bool askBeforeDiscard() const { return askBeforeDiscard_; }
    void SetAskBeforeDiscard(bool ask) { askBeforeDiscard_ = ask; }

    // ---- the end of a board ----
    // How the board on screen ended; Kind::None while it is in play or blocked.
    BoardEnd boardEnd() const;
    QString BoardEndText() const;

    // ---- the clock while another window has the game's place ----
    // While paused the clock shows nothing new and the time between pause and resume counts
    // toward neither the game's time nor the idle hint.
    void PauseClock();
    void ResumeClock();
    bool clockPaused() const { return pausedAt_.has_value(); }

    // ---- the keyboard, the hint on request and the player's pause ----
    static constexpr int kHintMs = 3000;  // how long a requested hint stays lit
    // The tile the keyboard's focus ring is on, -1 before the board ever had the focus. Reaching a
    // free tile marks it free, as the pointer does, so Enter takes it like a click.
    int focusSlot() const { return focus_; }
    void FocusBoard();  // the board took the keyboard focus: the ring goes onto a visible tile
    void MoveFocus(FocusStep step);
    void ActivateFocus();  // Enter or Space: a click on the focused tile
    void DropSelection();  // Escape
    // H and the hint button: a pair that keeps the board clearable is lit for kHintMs (the window
    // then calls EndHint), so that hinted pairs alone clear the board. When no free pair keeps it
    // clearable, one is lit all the same and the panel says the board cannot be cleared; on a board
    // without a free pair the panel says so. True when lit.
    bool ShowHint();
    void EndHint();
    std::optional<std::pair<int, int>> hintPair() const { return hintPair_; }
    // P, the pause button, or the window minimised or hidden: the clock stops and the board is
    // covered until Resume. Commands on the board wait for the resume.
    void Pause();
    void Resume();
    bool paused() const { return playerPaused_; }

    static QString NoPairLeftText();   // the panel after a hint asked of a blocked board
    static QString CannotClearText();  // "This board cannot be cleared any more."
    static QString UndecidedText();    // "No way to clear this board was found."
    static QString DemoStoppedText();  // the demonstration's pairs were not collected ...

signals:
    void slotsChanged(const QVector<int>& slots);  // looks, gone tiles or the peek of these slots
    void boardDealt();                             // a new deal or a redraw: every slot, background
    void panelChanged();
    void countersChanged();  // level line and rounds
    void clockChanged();
    void timersChanged();
    void speakRequested(int slot);  // say the slot's character (when "Voice" is set)
    void speechCutRequested();      // a new selection, a removal or a deal cuts what is being said
    void boardCleared();            // rewards show (rewardCount)
    void boardBlocked();            // no pair left: the window beeps
    void blockedTileClicked(int slot);  // a click or Enter on a tile that is not free: it shakes
    void bestTimeChanged();
    void reviewChanged();  // a collected pair changed the review schedule
    void pausedChanged();

private:
    friend class GameModelTestAccess;  // tests set up end positions through it

    // What slotsChanged compares: the looks, the gone tiles and the peek before a command.
    struct SlotSnapshot {
        std::array<TileLook, kSlotCount> looks;
        GoneSlots gone;
        int peek;
        int focus;
        std::int32_t deal;
        int redraws;
    };
    SlotSnapshot Snapshot() const;
    // Emits slotsChanged for what differs from `before` (nothing after a deal or redraw, which
    // boardDealt covers), and countersChanged when the level line or the rounds text changed.
    void Publish(const SlotSnapshot& before);
    void SetLook(int slot, TileLook look);
    void TakeOff(int slot);
    void SetClockText(const QString& text);
    void ShowSelection(int slot);
    void Explain(int slot);  // the panel's text for a selected or lit tile
    void ClearBoard();
    QString RemovedPinyin(int slot) const;
    void CutSpeech();
    void Speak(int slot);

    // (implementation state)
    void EndIdleHint();
    void RemovePair(int a, int b, bool collect);
    void Block();
    void Unblock();
    void Deselect();
    void SetPanel(const QString& text, PanelKind kind = PanelKind::Explanation, bool pinyin = false);
    void SetTimers(bool clock, bool blink, bool demo);
    bool PlanDemoAgain();
    bool LightNextDemoPair();
    void UnlightDemoPair();
    std::vector<QString> FirstChoices() const;
    void NoteReview(QChar character);
    void FocusReached(int slot);
    void KeepFocusOnBoard();
    // A blocked board holds the clock too, until a withdraw lets play go on.
    enum PauseHold { kWindowHold = 1, kPlayerHold = 2, kBlockedHold = 4 };
    void HoldClock(int hold);
    void ReleaseClock(int hold);

    const CharacterLists& lists_;
    LearningRecord& record_;
    RandomGenerator& random_;
    LocalClock clock_;
    std::function<bool(QChar)> hasGlyph_;
    Settings settings_;
    std::int32_t levelCharOffset_ = 0;

    BoardState board_;
    std::array<std::int32_t, kSlotCount> charNumber_{};
    std::int32_t background_ = 0;
    std::int32_t dealNumber_ = 0;
    int redraws_ = 0;
    bool dealtTraditional_ = false;  // the deal's faces hint the character, SlotPinyin the pinyin

    std::array<TileLook, kSlotCount> look_{};  // the tile body each slot shows
    std::array<bool, kSlotCount> hoverMark_{};
    std::array<bool, kSlotCount> freeMark_{};
    std::array<bool, kSlotCount> tipShown_{};
    int hovered_ = -1;
    int selected_ = -1;
    int peekSlot_ = -1;
    QPoint peekDirection_;
    int peekBeneath_ = -1;

    QVector<std::int32_t> moveHistory_;
    QVector<std::int32_t> redoList_;

    QString panelText_;
    QString clockText_;
    QString levelLineShown_;  // the counters as last announced
    QString roundsTextShown_;
    PanelKind panelKind_ = PanelKind::Explanation;
    bool panelPinyin_ = false;
    Outcome outcome_ = Outcome::Playing;
    std::int32_t rewardCount_ = -1;

    bool gameStarted_ = false;
    QDateTime gameStart_;
    qint64 shownElapsedMs_ = 0;  // what the clock last showed, which the best time takes
    IdleHint idleHint_;
    int blinkTag_ = 0;  // the blink phase as the blink timer last left it

    DemoPlan demoPlan_;
    std::size_t demoNext_ = 0;
    std::optional<std::pair<int, int>> demoLit_;
    bool demoPlayed_ = false;
    std::int32_t demoPlayedDeal_ = -1;

    PairRule pairRule_ = PairRule::SameCharacter;
    ReviewSchedule* review_ = nullptr;
    bool reviewDeals_ = false;
    QDateTime selectedAt_;  // when the tile now selected was selected

    bool askBeforeDiscard_ = true;
    BoardCollection boardCollection_;
    std::optional<QDateTime> pausedAt_;
    int pauseHolds_ = 0;  // who holds the clock: another window, the player, or both
    bool playerPaused_ = false;
    int focus_ = -1;
    std::optional<std::pair<int, int>> hintPair_;
    HintPlan hintPlan_;

    bool clockRunning_ = false;
    bool blinkRunning_ = false;
    bool demoRunning_ = false;
};

}  // namespace quorvel
