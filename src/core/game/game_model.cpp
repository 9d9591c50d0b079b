// The game model's settings, dealing, what each slot shows and says, and the texts beside the board.
#include "core/game/game_model.h"

#include "core/board/dealer.h"
#include "core/game/game_clock.h"
#include "core/record/learning_record.h"

#include <algorithm>

namespace quorvel {

namespace {
std::int32_t ClampedLevel(std::int32_t level) { return std::clamp<std::int32_t>(level, 0, kLevelCount - 1); }

// The characters of all lower levels: a character's number is its place in its level plus this.
std::int32_t CharOffset(const CharacterLists& lists, std::int32_t level)
{
    std::int32_t offset = 0;
    for (std::int32_t i = 0; i < level; ++i)
        offset += static_cast<std::int32_t>(lists.LevelChars.value(i).size());
    return offset;
}
}  // namespace

GameModel::GameModel(const CharacterLists& lists, LearningRecord& record, RandomGenerator& random, LocalClock clock,
                     QObject* parent)
    : QObject(parent), lists_(lists), record_(record), random_(random), clock_(std::move(clock)),
      settings_(record.settings())
{
    settings_.level = ClampedLevel(settings_.level);
    levelCharOffset_ = CharOffset(lists_, settings_.level);
    levelLineShown_ = LevelLine();
    roundsTextShown_ = RoundsText();
}

GameModel::~GameModel() = default;

// ---- settings ----

void GameModel::SetSettings(const Settings& settings)
{
    const SlotSnapshot before = Snapshot();
    // Once a game is on the board its level changes only with a new deal (SelectLevel), so that
    // the pairs removed are collected for the level they belong to.
    const std::int32_t level = dealNumber_ == 0 ? ClampedLevel(settings.level) : settings_.level;
    settings_ = settings;
    settings_.level = level;
    levelCharOffset_ = CharOffset(lists_, level);
    record_.SetSettings(settings_);
    Publish(before);
}

void GameModel::SelectLevel(std::int32_t level)
{
    if (level < 0 || level >= kLevelCount)
        return;
    settings_.level = level;
    levelCharOffset_ = CharOffset(lists_, level);
    record_.SetSettings(settings_);
    Deal();
}

void GameModel::SetGlyphTest(std::function<bool(QChar)> hasGlyph) { hasGlyph_ = std::move(hasGlyph); }

// ---- dealing ----

bool GameModel::Deal()
{
    const SlotSnapshot before = Snapshot();
    DealRequest request;
    request.LevelLine = lists_.LevelChars.value(settings_.level);
    request.LevelCharOffset = levelCharOffset_;
    request.Traditional = settings_.traditional();
    // Only "Traditional" deals ask whether the face draws a character.
    if (request.Traditional)
        request.HasGlyph = hasGlyph_;
    request.Pairs = pairRule_;
    request.Pinyin = &lists_.CharPinyin;
    request.FirstChoices = FirstChoices();
    const DealResult deal = DealNewGame(request, random_);
    if (!deal.Ok) {
        SetPanel(deal.Error);
        Publish(before);
        return false;
    }

    CutSpeech();
    // A demonstration belongs to the board it planned.
    demoLit_.reset();
    demoPlan_ = DemoPlan{};
    demoNext_ = 0;
    hintPlan_.Forget();

    background_ = deal.Background;
    board_ = deal.Board;
    charNumber_ = deal.CharNumber;
    dealtTraditional_ = request.Traditional;
    ++dealNumber_;
    look_.fill(TileLook::Normal);
    hoverMark_.fill(false);
    freeMark_.fill(false);
    tipShown_.fill(false);
    selected_ = -1;
    peekSlot_ = -1;
    peekBeneath_ = -1;
    peekDirection_ = QPoint();
    hintPair_.reset();

    // A new game: clock, history, counters and panel start over.
    gameStarted_ = false;
    moveHistory_.clear();
    redoList_.clear();
    gameStart_ = clock_();
    shownElapsedMs_ = 0;
    // A blocked board's hold goes with it; a pause before this deal shifts nothing of it.
    pauseHolds_ &= ~kBlockedHold;
    if (pauseHolds_ == 0)
        pausedAt_.reset();
    if (pausedAt_)
        pausedAt_ = gameStart_;
    boardCollection_.Clear();
    SetClockText(quorvel::ClockText(false, gameStart_, gameStart_));
    outcome_ = Outcome::Playing;
    rewardCount_ = -1;
    SetPanel(QString());
    bool blink = blinkRunning_;
    if (record_.rounds() < 5) {
        // The first rounds start the blink in a phase that changes no picture; it needs no timer
        // until the idle hint shows a pair, so an idle board does not wake the game twice a second.
        idleHint_.StartDealBlink();
        blinkTag_ = 0;
        blink = false;
    }
    SetTimers(true, blink, false);
    emit boardDealt();
    Publish(before);
    return true;
}

void GameModel::Redraw()
{
    const SlotSnapshot before = Snapshot();
    ++redraws_;
    SetPanel(QString());
    emit boardDealt();
    Publish(before);
}

// ---- the board and its slots ----

bool GameModel::IsGone(int slot) const { return slot >= 0 && slot < kSlotCount && board_.Gone[slot]; }

QChar GameModel::SlotChar(int slot) const
{
    return slot >= 0 && slot < kSlotCount ? board_.SlotChar[slot] : QChar();
}

std::int32_t GameModel::CharNumber(int slot) const { return slot >= 0 && slot < kSlotCount ? charNumber_[slot] : 0; }

QString GameModel::SlotPinyin(int slot) const { return lists_.CharPinyin.value(CharNumber(slot) - 1); }

QString GameModel::SlotMeaning(int slot) const { return lists_.CharMeanings.value(CharNumber(slot) - 1); }

// The deal decided the hint: a "Traditional" deal's faces hint the character.
QString GameModel::SlotHint(int slot) const
{
    if (CharNumber(slot) == 0)
        return QString();
    return dealtTraditional_ ? QString(board_.SlotChar[slot]) : SlotPinyin(slot);
}

QString GameModel::PinyinTip(int slot) const
{
    if (slot < 0 || slot >= kSlotCount || board_.Gone[slot] || !settings_.pinyin || !tipShown_[slot])
        return QString();
    return SlotHint(slot);
}

GameModel::TileLook GameModel::Look(int slot) const
{
    return slot >= 0 && slot < kSlotCount ? look_[slot] : TileLook::Normal;
}

bool GameModel::IsFreeMarked(int slot) const { return slot >= 0 && slot < kSlotCount && freeMark_[slot]; }

// ---- texts ----

QString GameModel::LevelLine() const
{
    return QStringLiteral("HSK%1 · %2/%3 collected")
        .arg(settings_.level + 1)
        .arg(record_.CollectedCount(settings_.level))
        .arg(lists_.LevelChars.value(settings_.level).size());
}

QString GameModel::RoundsText() const
{
    const std::int32_t rounds = record_.rounds();
    const qsizetype left = kSlotCount - moveHistory_.size();
    switch (outcome_) {
    case Outcome::Cleared: return QStringLiteral("Games %1 · Cleared").arg(rounds);
    case Outcome::Blocked: return QStringLiteral("Games %1 · Blocked: %2").arg(rounds).arg(left);
    case Outcome::Playing: break;
    }
    return QStringLiteral("Games %1 · Tiles %2").arg(rounds).arg(left);
}

QString GameModel::ClockText() const { return clockText_; }

QString GameModel::CannotClearText() { return QStringLiteral("This board cannot be cleared any more."); }

QString GameModel::UndecidedText() { return QStringLiteral("No way to clear this board was found."); }

// ---- what changed ----

GameModel::SlotSnapshot GameModel::Snapshot() const
{
    return {look_, board_.Gone, peekSlot_, focus_, dealNumber_, redraws_};
}

void GameModel::Publish(const SlotSnapshot& before)
{
    KeepFocusOnBoard();
    if (before.deal == dealNumber_ && before.redraws == redraws_) {
        QVector<int> changed;
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (before.looks[slot] != look_[slot] || before.gone[slot] != board_.Gone[slot] ||
                (before.peek != peekSlot_ && (slot == before.peek || slot == peekSlot_)) ||
                (before.focus != focus_ && (slot == before.focus || slot == focus_)))
                changed.append(slot);
        if (!changed.isEmpty())
            emit slotsChanged(changed);
    }
    const QString level = LevelLine();
    const QString rounds = RoundsText();
    if (level != levelLineShown_ || rounds != roundsTextShown_) {
        levelLineShown_ = level;
        roundsTextShown_ = rounds;
        emit countersChanged();
    }
}

void GameModel::SetLook(int slot, TileLook look)
{
    if (slot >= 0 && slot < kSlotCount)
        look_[slot] = look;
}

void GameModel::SetPanel(const QString& text, PanelKind kind, bool pinyin)
{
    pinyin = pinyin || kind == PanelKind::RemovedPinyin;
    if (text == panelText_ && kind == panelKind_ && pinyin == panelPinyin_)
        return;
    panelText_ = text;
    panelKind_ = kind;
    panelPinyin_ = pinyin;
    emit panelChanged();
}

void GameModel::SetClockText(const QString& text)
{
    if (text == clockText_)
        return;
    clockText_ = text;
    emit clockChanged();
}

void GameModel::SetTimers(bool clock, bool blink, bool demo)
{
    if (clock == clockRunning_ && blink == blinkRunning_ && demo == demoRunning_)
        return;
    clockRunning_ = clock;
    blinkRunning_ = blink;
    demoRunning_ = demo;
    emit timersChanged();
}

void GameModel::CutSpeech() { emit speechCutRequested(); }

void GameModel::Speak(int slot)
{
    if (settings_.voice)
        emit speakRequested(slot);
}

}  // namespace quorvel
