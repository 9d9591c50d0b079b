#include "core/board/dealer.h"

#include <QHash>
#include <QSet>
#include <chrono>

namespace quorvel {

QString MainReading(const QString& pinyinLine) {
    return pinyinLine.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).trimmed();
}

namespace {

// Glyph answers do not change during a deal, and a font look-up costs far more than a hash.
class GlyphCache {
public:
    explicit GlyphCache(const DealRequest& request) : request_(request) {}
    bool Usable(QChar c) {
        if (!request_.Traditional) return true;
        auto it = known_.constFind(c);
        if (it != known_.constEnd()) return it.value();
        const bool has = request_.HasGlyph && request_.HasGlyph(c);
        known_.insert(c, has);
        return has;
    }

private:
    const DealRequest& request_;
    QHash<QChar, bool> known_;
};

// Under character and pinyin pairs a pinyin tile must name one character of the deal: the main
// readings of the chosen characters differ.
class Readings {
public:
    explicit Readings(const DealRequest& request) : request_(request) {}
    bool Checked() const { return request_.Pairs == PairRule::CharacterAndPinyin; }
    // The main reading, or the character itself when the list has none.
    QString Of(QChar c) {
        auto it = known_.constFind(c);
        if (it != known_.constEnd()) return it.value();
        QString reading;
        const qsizetype place = request_.LevelLine.indexOf(c);
        if (request_.Pinyin && place >= 0) {
            const qsizetype index = place + request_.LevelCharOffset;
            reading = MainReading(request_.Pinyin->value(index));
        }
        if (reading.isEmpty()) reading = QString(c);
        known_.insert(c, reading);
        return reading;
    }
    bool Clashes(QChar c, const QString& pool) {
        if (!Checked()) return false;
        const QString reading = Of(c);
        for (QChar other : pool)
            if (Of(other) == reading) return true;
        return false;
    }

private:
    const DealRequest& request_;
    QHash<QChar, QString> known_;
};

// The choice step would draw forever on a line with fewer than 36 usable characters. Counts up
// to 36 only: the glyph test of a long line's every character would cost more than the deal.
std::int32_t CountUsable(const QString& line, GlyphCache& glyphs, Readings& readings) {
    QSet<QChar> seen;
    QSet<QString> heard;
    for (QChar c : line) {
        if (seen.contains(c) || !glyphs.Usable(c)) continue;
        if (readings.Checked()) {
            const QString reading = readings.Of(c);
            if (heard.contains(reading)) continue;
            heard.insert(reading);
        }
        seen.insert(c);
        if (seen.size() == kDealCharCount) break;
    }
    return static_cast<std::int32_t>(seen.size());
}

void ClearBoard(DealResult& out) {
    const PairRule pairs = out.Board.Pairs;
    out.Board = BoardState();
    out.Board.Pairs = pairs;
    out.CharNumber.fill(0);
    out.Chosen.clear();
}

void ChooseCharacters(const DealRequest& request, GlyphCache& glyphs, Readings& readings, RandomGenerator& random,
                      QString& pool) {
    for (const QString& tier : request.FirstChoices) {
        QString left = tier;
        while (pool.size() < kDealCharCount && !left.isEmpty()) {
            const qsizetype at = random.Random(static_cast<std::int32_t>(left.size()));
            const QChar c = left.at(at);
            left.remove(at, 1);
            if (!request.LevelLine.contains(c) || pool.contains(c) || !glyphs.Usable(c) || readings.Clashes(c, pool))
                continue;
            pool.append(c);
        }
    }
    const QString& line = request.LevelLine;
    const auto n = static_cast<std::int32_t>(line.size());
    while (pool.size() < kDealCharCount) {
        const QChar c = line.at(random.Random(n));
        if (pool.contains(c)) continue;
        if (!glyphs.Usable(c)) continue;
        if (readings.Clashes(c, pool)) continue;
        pool.append(c);
    }
}

void PlaceCharacters(const DealRequest& request, RandomGenerator& random, QString pool, DealResult& out) {
    while (!pool.isEmpty()) {
        const QChar c = pool.front();
        const std::int32_t number = static_cast<std::int32_t>(request.LevelLine.indexOf(c)) + 1 + request.LevelCharOffset;
        // The first nine chosen get group 3, the last nine group 0.
        const std::int32_t group = static_cast<std::int32_t>(pool.size() - 1) / 9;
        const bool withPinyin = request.Pairs == PairRule::CharacterAndPinyin;
        for (std::int32_t copy = 0; copy < 4; ++copy) {
            std::int32_t slot;
            do {
                slot = random.Random(kSlotCount);
            } while (out.Board.ColourGroup[slot] >= 0);
            out.Board.ColourGroup[slot] = group;
            out.Board.SlotChar[slot] = c;
            out.CharNumber[slot] = number;
            out.Board.Kind[slot] = withPinyin && copy >= 2 ? TileKind::Pinyin : TileKind::Character;
        }
        pool.remove(0, 1);
    }
}

// Which tile of each pair in `order` shows the pinyin: one draw of Random(2) per pair.
void AssignKindsAlong(const std::vector<std::int32_t>& order, RandomGenerator& random, BoardState& board) {
    for (std::size_t i = 0; i + 1 < order.size(); i += 2) {
        const bool firstIsPinyin = random.Random(2) == 1;
        board.Kind[order[i]] = firstIsPinyin ? TileKind::Pinyin : TileKind::Character;
        board.Kind[order[i + 1]] = firstIsPinyin ? TileKind::Character : TileKind::Pinyin;
    }
}

}  // namespace

DealResult DealNewGame(const DealRequest& request, RandomGenerator& random) {
    DealResult out;
    GlyphCache glyphs(request);
    Readings readings(request);
    out.Board.Pairs = request.Pairs;
    const std::int32_t usable = CountUsable(request.LevelLine, glyphs, readings);
    if (usable < kDealCharCount) {
        out.Error = QStringLiteral("This level offers only %1 usable characters; a game needs %2.")
                        .arg(usable)
                        .arg(kDealCharCount);
        return out;
    }
    const DealPatterns& patterns = request.Patterns ? *request.Patterns : StandardDealPatterns();

    out.Background = random.Random(kBackgroundCount);
    for (;;) {
        ++out.Attempts;
        ClearBoard(out);
        QString pool;
        ChooseCharacters(request, glyphs, readings, random, pool);
        out.Chosen = pool;
        PlaceCharacters(request, random, pool, out);
        if (FirstRejectingCheck(patterns, out.Board.SlotChar) != 0) continue;
        ++out.PassedSevenChecks;
        if (!request.RequireSolvable) break;

        const auto start = std::chrono::steady_clock::now();
        // Under character and pinyin pairs the board is solved as if any two tiles of a character
        // paired, and then each pair of the clearing order gets one character tile and one pinyin
        // tile: the order clears the board under the stricter rule too, and a deal is rejected no
        // more often than one of same-character pairs.
        SolveResult solved = SolveBoard(out.Board.SlotChar, out.Board.Gone, request.SolverNodeBudget);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        out.SolverRuns.push_back(
            {solved.Outcome, solved.Nodes, std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()});
        if (solved.Outcome == SolveOutcome::Solved) {
            out.ClearingOrder = std::move(solved.ClearingOrder);
            if (request.Pairs == PairRule::CharacterAndPinyin)
                AssignKindsAlong(out.ClearingOrder, random, out.Board);
            break;
        }
    }
    out.Ok = true;
    return out;
}

}  // namespace quorvel
