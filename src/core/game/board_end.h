#pragma once
// What one board gave the learner, and how a board ended, for the panel a cleared board shows.
#include <QChar>
#include <QSet>
#include <QString>
#include <cstdint>

namespace quorvel {

// The characters the player collected on the board in play: each counts once, however many of
// its pairs were removed or withdrawn and removed again; `fresh` are those the record lacked.
class BoardCollection {
public:
    void Clear();
    // A character the player removed; `wasCollected`: the record held it before this removal.
    void Add(QChar character, bool wasCollected);
    int collected() const { return int(collected_.size()); }
    int fresh() const { return int(fresh_.size()); }

private:
    QSet<QChar> collected_;
    QSet<QChar> fresh_;
};

// What the panel on an empty board tells.
struct BoardEnd {
    enum class Kind { None, Cleared, DemoCleared };
    Kind kind = Kind::None;
    qint64 elapsedMs = 0;  // the game's time as the clock last showed it (Cleared only)
    int collected = 0;     // characters this board collected
    int fresh = 0;         // of them new to the record

    bool operator==(const BoardEnd&) const = default;
};

// "36 characters collected, 5 of them new" and the like; `elapsedText` is the clock's own text.
QString BoardEndText(const BoardEnd& end, const QString& elapsedText);

}  // namespace quorvel
