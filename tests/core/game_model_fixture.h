#pragma once
// A game model on six short levels of made-up characters, with a clock the test moves by hand, a
// seeded generator, a record that never touches a file, and a log of every signal. Helpers play
// it the way the pointer does and set up end positions.
#include "made_up_lists.h"
#include "core/board/board_solver.h"
#include "core/game/game_clock.h"
#include "core/game/game_model.h"
#include "core/record/learning_record.h"
#include "core/record/ole_date.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace quorvel {

// Reaches into the model to set up positions, as the window's tests did with its fields.
class GameModelTestAccess {
public:
    static BoardState& Board(GameModel& model) { return model.board_; }
    static QVector<std::int32_t>& History(GameModel& model) { return model.moveHistory_; }
};

namespace test {

inline constexpr int kTestLevelSizes[kLevelCount] = {40, 44, 48, 36, 52, 60};

// Distinct characters from U+4E00 on, level after level; "meaning n" and "pin n" for character n.
// 14:30 on a Friday; tests move it forward.
inline QDateTime FixedStartTime() { return QDateTime(QDate(2024, 3, 15), QTime(14, 30)); }

// Every signal of the model, in order: "slots", "dealt", "panel", "counters", "clock", "timers",
// "speak", "cut", "cleared", "blocked", "best".
class SignalLog {
public:
    explicit SignalLog(GameModel& model)
    {
        auto note = [this](const char* name) { return [this, name] { events.emplace_back(name); }; };
        QObject::connect(&model, &GameModel::slotsChanged, &context_, [this](const QVector<int>& changed) {
            events.emplace_back("slots");
            changes.emplace_back(changed.begin(), changed.end());
        });
        QObject::connect(&model, &GameModel::speakRequested, &context_, [this](int slot) {
            events.emplace_back("speak");
            spoken.push_back(slot);
        });
        QObject::connect(&model, &GameModel::boardDealt, &context_, note("dealt"));
        QObject::connect(&model, &GameModel::panelChanged, &context_, note("panel"));
        QObject::connect(&model, &GameModel::countersChanged, &context_, note("counters"));
        QObject::connect(&model, &GameModel::clockChanged, &context_, note("clock"));
        QObject::connect(&model, &GameModel::timersChanged, &context_, note("timers"));
        QObject::connect(&model, &GameModel::speechCutRequested, &context_, note("cut"));
        QObject::connect(&model, &GameModel::boardCleared, &context_, note("cleared"));
        QObject::connect(&model, &GameModel::boardBlocked, &context_, note("blocked"));
        QObject::connect(&model, &GameModel::bestTimeChanged, &context_, note("best"));
    }

    int Count(const std::string& event) const { return int(std::count(events.begin(), events.end(), event)); }
    // The slots of every slotsChanged, all together, each once.
    std::vector<int> ChangedSlots() const
    {
        std::vector<int> all;
        for (const auto& changed : changes)
            all.insert(all.end(), changed.begin(), changed.end());
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }
    void Clear()
    {
        events.clear();
        changes.clear();
        spoken.clear();
    }

    std::vector<std::string> events;
    std::vector<std::vector<int>> changes;  // the slots of each slotsChanged
    std::vector<int> spoken;

private:
    QObject context_;
};

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(model.Deal()) << model.panelText().toStdString();
        log.Clear();
    }

    BoardState& board() { return GameModelTestAccess::Board(model); }

    void Use(bool pinyin, bool meaning, bool voice)
    {
        Settings settings = model.settings();
        settings.pinyin = pinyin;
        settings.meaning = meaning;
        settings.voice = voice;
        model.SetSettings(settings);
    }
    void UseFace(FaceStyle face)
    {
        Settings settings = model.settings();
        settings.face = face;
        model.SetSettings(settings);
    }

    // The pointer moves onto the tile, then clicks it.
    void EnterAndClick(int slot)
    {
        model.PointerEntered(slot);
        model.Click(slot);
    }
    void RemoveByClicks(std::pair<int, int> pair)
    {
        EnterAndClick(pair.first);
        EnterAndClick(pair.second);
    }

    // The first two slots the board offers as a free pair of the same character, or {-1, -1}.
    std::pair<int, int> FreePair() const
    {
        const BoardState& b = model.board();
        for (int a = 0; a < kSlotCount; ++a) {
            if (b.Gone[a] || !IsSlotFree(b, a))
                continue;
            for (int c = a + 1; c < kSlotCount; ++c)
                if (!b.Gone[c] && b.SlotChar[c] == b.SlotChar[a] && IsSlotFree(b, c))
                    return {a, c};
        }
        return {-1, -1};
    }

    // A free tile whose character differs from that of `other`, or -1.
    int FreeTileOtherThan(int other) const
    {
        const BoardState& b = model.board();
        for (int k = 0; k < kSlotCount; ++k)
            if (!b.Gone[k] && IsSlotFree(b, k) && b.SlotChar[k] != b.SlotChar[other])
                return k;
        return -1;
    }

    int CoveredTile() const
    {
        for (int k = 0; k < kSlotCount; ++k)
            if (!IsSlotFree(model.board(), k))
                return k;
        return -1;
    }

    int HighlightedTiles() const
    {
        int count = 0;
        for (int k = 0; k < kSlotCount; ++k)
            count += model.Look(k) == GameModel::TileLook::Highlighted;
        return count;
    }

    // The tiles on the board in an order that clears it, two slots per move.
    std::vector<std::int32_t> ClearingOrder() const
    {
        const SolveResult solved = SolveBoard(model.board(), kDemoSolverNodeBudget);
        EXPECT_EQ(solved.Outcome, SolveOutcome::Solved) << "every deal can be cleared";
        return solved.ClearingOrder;
    }

    // Everything but `keep` is taken off the board as if removed pair by pair (slot order), so
    // MoveHistory holds 144 - keep.size() entries. The kept slots get the characters `chars`.
    void KeepOnly(const std::vector<int>& keep, const QString& chars)
    {
        ASSERT_EQ(keep.size(), std::size_t(chars.size()));
        QVector<std::int32_t>& history = GameModelTestAccess::History(model);
        history.clear();
        for (int k = 0; k < kSlotCount; ++k) {
            if (std::find(keep.begin(), keep.end(), k) != keep.end())
                continue;
            board().Gone[k] = true;
            history.append(k);
        }
        ASSERT_EQ(history.size() % 2, 0);
        for (std::size_t n = 0; n < keep.size(); ++n)
            board().SlotChar[keep[n]] = chars.at(qsizetype(n));
    }

    // Slots of the bottom layer, in slot order.
    static std::vector<int> BottomSlots()
    {
        std::vector<int> bottom;
        for (int k = 0; k < kSlotCount; ++k)
            if (SlotPlaces()[k].Layer == 1)
                bottom.push_back(k);
        return bottom;
    }

    // Fourteen tiles of the bottom layer left, all of different characters but one free pair:
    // removing it blocks the board with 12 tiles. Returns the free ones, the pair first.
    std::vector<int> FourteenLeftOnePairFree()
    {
        const std::vector<int> bottom = BottomSlots();
        const std::vector<int> keep(bottom.begin(), bottom.begin() + 14);
        QString chars;
        for (int n = 0; n < 14; ++n)
            chars.append(QChar(0x4E00 + n));
        KeepOnly(keep, chars);
        std::vector<int> free;
        for (int k : keep)
            if (IsSlotFree(model.board(), k))
                free.push_back(k);
        if (free.size() >= 2)
            board().SlotChar[free[1]] = board().SlotChar[free[0]];
        return free;
    }

    // What the clock label would show now.
    QString ElapsedText(const QDateTime& since) const { return quorvel::ClockText(true, now, since); }

    CharacterLists lists = MadeUpLists(kTestLevelSizes);
    QDateTime now = FixedStartTime();
    LearningRecord record{[this] { return now; }};
    SeededRandom random{7};
    GameModel model{lists, record, random, [this] { return now; }};
    SignalLog log{model};
};

}  // namespace test
}  // namespace quorvel
