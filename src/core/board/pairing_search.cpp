#include "core/board/pairing_search.h"

#include "core/board/slot_model.h"

namespace quorvel {

namespace {

// The three ways four tiles t0..t3 pair up, numbered 1..3; a set of them is a 3-bit mask.
constexpr std::int32_t kPairings[4][4] = {{0, 0, 0, 0}, {0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}};
constexpr std::uint8_t Bit(std::int32_t pairing) { return static_cast<std::uint8_t>(1U << (pairing - 1)); }

// For a set of allowed pairings and a tile index: the indices it may still be paired with.
constexpr std::array<std::array<std::uint8_t, 4>, 8> MakePartners() {
    std::array<std::array<std::uint8_t, 4>, 8> partners{};
    for (std::int32_t allowed = 0; allowed < 8; ++allowed)
        for (std::int32_t p = 1; p <= 3; ++p) {
            if ((allowed & Bit(p)) == 0) continue;
            const std::int32_t* q = kPairings[p];
            for (std::int32_t half = 0; half < 2; ++half) {
                partners[allowed][q[2 * half]] |= static_cast<std::uint8_t>(1U << q[2 * half + 1]);
                partners[allowed][q[2 * half + 1]] |= static_cast<std::uint8_t>(1U << q[2 * half]);
            }
        }
    return partners;
}
constexpr auto kPartners = MakePartners();

struct SlotLinks {
    std::array<SlotFreedomRule, kSlotCount> rules{};
    // The slots whose freedom reads a slot: only they can turn free when it goes.
    std::array<std::array<std::int16_t, 6>, kSlotCount> dependents{};
    std::array<std::uint8_t, kSlotCount> dependentCount{};
};

SlotLinks MakeLinks() {
    SlotLinks links;
    links.rules = SlotFreedomRules();
    auto link = [&links](std::int32_t from, std::int32_t to) {
        links.dependents[from][links.dependentCount[from]++] = static_cast<std::int16_t>(to);
    };
    for (std::int32_t s = 0; s < kSlotCount; ++s) {
        const SlotFreedomRule& r = links.rules[s];
        if (r.Cover >= 0) link(r.Cover, s);
        if (!r.AlwaysSideFree) {
            link(r.Left, s);
            link(r.Right, s);
        }
    }
    return links;
}

const SlotLinks& Links() {
    static const SlotLinks links = MakeLinks();
    return links;
}

bool IsFree(const SlotLinks& links, const SlotMask& gone, std::int32_t s) {
    const SlotFreedomRule& r = links.rules[s];
    if (r.Cover >= 0 && !MaskHas(gone, r.Cover)) return false;
    return r.AlwaysSideFree || MaskHas(gone, r.Left) || MaskHas(gone, r.Right);
}

}  // namespace

namespace {

// Whether `upper` lies in the stack of tiles still on `lower`: the tile on it, the tile on
// that, and so on up to the first gone one. All of them must go before `lower` is free.
bool LiesOnStack(const SlotMask& gone, std::int32_t upper, std::int32_t lower) {
    const SlotLinks& links = Links();
    for (std::int32_t c = links.rules[lower].Cover; c >= 0 && !MaskHas(gone, c); c = links.rules[c].Cover)
        if (c == upper) return true;
    return false;
}

}  // namespace

bool CanPairTiles(const SlotMask& gone, std::int32_t x, std::int32_t y) {
    return !LiesOnStack(gone, x, y) && !LiesOnStack(gone, y, x);
}

PairingSearch::PairingSearch(const SolverProblem& problem, std::int64_t budget, SolverMemo& memo,
                             std::uint64_t variant)
    : problem_(problem), budget_(budget), memo_(memo), noise_(variant == 0 ? 0 : variant * 0x9E3779B97F4A7C15ULL) {
    charOf_.fill(-1);
    indexOf_.fill(-1);
    for (std::int32_t c = 0; c < problem.charCount; ++c)
        for (std::int32_t t = 0; t < 4; ++t) {
            const std::int16_t s = problem.tiles[c][t];
            if (s < 0) continue;
            charOf_[s] = static_cast<std::int8_t>(c);
            indexOf_[s] = static_cast<std::int8_t>(t);
        }
    order_.reserve(kSlotCount);
    freed_.reserve(kSlotCount);
}

PairingSearch::Step PairingSearch::Run() {
    const SlotLinks& links = Links();
    State st;
    st.gone = problem_.gone;
    for (std::int32_t c = 0; c < problem_.charCount; ++c) {
        const auto& t = problem_.tiles[c];
        for (std::int32_t i = 0; i < 4; ++i) {
            const std::int16_t s = t[i];
            if (s < 0) continue;
            st.present[c] = static_cast<std::uint8_t>(st.present[c] | (1U << i));
            ++st.left[c];
            ++st.tilesLeft;
            if (IsFree(links, st.gone, s)) MaskAdd(st.freeNow, s);
        }
        if (st.left[c] != 4) continue;
        for (std::int32_t p = 1; p <= 3; ++p) {
            const std::int32_t* q = kPairings[p];
            if ((problem_.pairings[c] & Bit(p)) != 0 && CanPairTiles(st.gone, t[q[0]], t[q[1]]) && CanPairTiles(st.gone, t[q[2]], t[q[3]]))
                st.allowed[c] |= Bit(p);
        }
        if (st.allowed[c] == 0) return Step::Failed;
    }
    return Visit(st, -1);
}

void PairingSearch::Take(State& st, std::int32_t c, std::int32_t a, std::int32_t b) {
    const SlotLinks& links = Links();
    for (std::int32_t x : {a, b}) {
        MaskAdd(st.gone, x);
        MaskRemove(st.freeNow, x);
        order_.push_back(x);
        st.present[c] = static_cast<std::uint8_t>(st.present[c] & ~(1U << indexOf_[x]));
    }
    for (std::int32_t x : {a, b})
        for (std::int32_t i = 0; i < links.dependentCount[x]; ++i) {
            const std::int32_t d = links.dependents[x][i];
            if (MaskHas(st.gone, d) || MaskHas(st.freeNow, d) || !IsFree(links, st.gone, d)) continue;
            MaskAdd(st.freeNow, d);
            freed_.push_back(d);
        }
    st.left[c] = static_cast<std::uint8_t>(st.left[c] - 2);
    st.allowed[c] = 0;  // with two left, the pairing is settled
    st.tilesLeft -= 2;
}

// Takes every move that can never hurt, following the tiles each move frees: a settled pair
// (two left, or one pairing allowed) with both tiles free, or four tiles that are all free.
void PairingSearch::TakeSafeMoves(State& st, std::int32_t touched) {
    std::array<std::int8_t, kMaxSolverChars> pending;
    std::array<bool, kMaxSolverChars> queued{};
    std::int32_t count = 0;
    auto enqueue = [&](std::int32_t c) {
        if (c < 0 || queued[c]) return;
        queued[c] = true;
        pending[count++] = static_cast<std::int8_t>(c);
    };
    if (touched >= 0) {
        enqueue(touched);
    } else {
        for (std::int32_t c = 0; c < problem_.charCount; ++c) enqueue(c);
    }
    auto isFree = [&st](std::int32_t s) { return MaskHas(st.freeNow, s); };
    while (count > 0) {
        const std::int32_t c = pending[--count];
        queued[c] = false;
        freed_.clear();
        while (st.left[c] > 0) {
            const auto& t = problem_.tiles[c];
            if (st.left[c] == 2) {
                const std::uint32_t both = st.present[c];
                const std::int32_t x = t[__builtin_ctz(both)];
                const std::int32_t y = t[31 - __builtin_clz(both)];
                if (!isFree(x) || !isFree(y)) break;
                Take(st, c, x, y);
            } else if (isFree(t[0]) && isFree(t[1]) && isFree(t[2]) && isFree(t[3])) {
                const std::int32_t* q = kPairings[__builtin_ctz(st.allowed[c]) + 1];
                Take(st, c, t[q[0]], t[q[1]]);
                Take(st, c, t[q[2]], t[q[3]]);
            } else if ((st.allowed[c] & (st.allowed[c] - 1)) == 0) {
                const std::int32_t* q = kPairings[__builtin_ctz(st.allowed[c]) + 1];
                if (isFree(t[q[0]]) && isFree(t[q[1]])) {
                    Take(st, c, t[q[0]], t[q[1]]);
                } else if (isFree(t[q[2]]) && isFree(t[q[3]])) {
                    Take(st, c, t[q[2]], t[q[3]]);
                } else {
                    break;
                }
            } else {
                break;
            }
        }
        for (std::int32_t s : freed_) enqueue(charOf_[s]);
    }
}

// A bound: lets each tile go alone once it is free and a tile it may still pair with is free
// or gone. Every real sequence of moves stays within what this reaches, so when it cannot
// clear the board, no choice among the pairings still allowed can.
bool PairingSearch::RelaxationClears(const State& st) const {
    const SlotLinks& links = Links();
    SlotMask g = st.gone;
    SlotMask fr = st.freeNow;
    std::int32_t tiles = st.tilesLeft;
    std::array<std::int16_t, 8 * kSlotCount> work;
    std::int32_t count = 0;
    for (std::int32_t w = 0; w < 3; ++w)
        for (std::uint64_t bits = fr[w]; bits != 0; bits &= bits - 1)
            work[count++] = static_cast<std::int16_t>(64 * w + __builtin_ctzll(bits));

    // The tiles x may pair with, as a mask over its character's tiles.
    auto partners = [&](std::int32_t x) -> std::uint8_t {
        const std::int32_t c = charOf_[x];
        if (st.left[c] == 4) return kPartners[st.allowed[c]][indexOf_[x]];
        return static_cast<std::uint8_t>(st.present[c] & ~(1U << indexOf_[x]));
    };
    auto pushPartners = [&](std::int32_t x) {
        const auto& t = problem_.tiles[charOf_[x]];
        for (std::uint32_t m = partners(x); m != 0; m &= m - 1) {
            const std::int32_t y = t[__builtin_ctz(m)];
            if (!MaskHas(g, y) && MaskHas(fr, y) && count < static_cast<std::int32_t>(work.size()))
                work[count++] = static_cast<std::int16_t>(y);
        }
    };
    while (count > 0 && tiles > 0) {
        const std::int32_t x = work[--count];
        if (MaskHas(g, x) || !MaskHas(fr, x)) continue;
        const auto& t = problem_.tiles[charOf_[x]];
        bool partner = false;
        for (std::uint32_t m = partners(x); m != 0 && !partner; m &= m - 1) {
            const std::int32_t y = t[__builtin_ctz(m)];
            partner = MaskHas(g, y) || MaskHas(fr, y);
        }
        if (!partner) continue;
        MaskAdd(g, x);
        MaskRemove(fr, x);
        --tiles;
        pushPartners(x);
        for (std::int32_t i = 0; i < links.dependentCount[x]; ++i) {
            const std::int32_t d = links.dependents[x][i];
            if (MaskHas(g, d) || MaskHas(fr, d) || !IsFree(links, g, d)) continue;
            MaskAdd(fr, d);
            work[count++] = static_cast<std::int16_t>(d);
            pushPartners(d);
        }
    }
    return tiles == 0;
}

// How many tiles taking a and b would free at once.
std::int32_t PairingSearch::UnlockValue(const State& st, std::int32_t a, std::int32_t b) const {
    const SlotLinks& links = Links();
    SlotMask g = st.gone;
    MaskAdd(g, a);
    MaskAdd(g, b);
    std::int32_t count = 0;
    for (std::int32_t x : {a, b})
        for (std::int32_t i = 0; i < links.dependentCount[x]; ++i) {
            const std::int32_t d = links.dependents[x][i];
            if (!MaskHas(g, d) && !MaskHas(st.freeNow, d) && IsFree(links, g, d)) ++count;
        }
    return count;
}

// The next decision: a free pair of a character whose pairing is still open. Characters with
// fewer pairings left come first, then the pair that frees the most tiles.
PairingSearch::Decision PairingSearch::Choose(const State& st) const {
    Decision best;
    std::int32_t bestOpen = 4;
    std::int32_t bestValue = -1;
    for (std::int32_t c = 0; c < problem_.charCount; ++c) {
        const std::uint8_t allowed = st.allowed[c];
        if (st.left[c] != 4 || (allowed & (allowed - 1)) == 0) continue;
        const std::int32_t open = __builtin_popcount(allowed);
        if (open > bestOpen) continue;
        const auto& t = problem_.tiles[c];
        for (std::int32_t p = 1; p <= 3; ++p) {
            if ((allowed & Bit(p)) == 0) continue;
            const std::int32_t* q = kPairings[p];
            for (std::int32_t half = 0; half < 2; ++half) {
                const std::int32_t a = t[q[2 * half]], b = t[q[2 * half + 1]];
                if (!MaskHas(st.freeNow, a) || !MaskHas(st.freeNow, b)) continue;
                std::int32_t value = UnlockValue(st, a, b) * 16;
                if (noise_ != 0) {  // later runs break ties, and near ties, differently
                    noise_ ^= noise_ << 13U;
                    noise_ ^= noise_ >> 7U;
                    noise_ ^= noise_ << 17U;
                    value += static_cast<std::int32_t>(noise_ % 64);
                }
                if (open < bestOpen || value > bestValue) {
                    best = {c, p};
                    bestOpen = open;
                    bestValue = value;
                }
            }
        }
    }
    return best;
}

SolverMemo::Key PairingSearch::KeyOf(const State& st) const {
    SolverMemo::Key key{st.gone[0], st.gone[1], st.gone[2], 0, 0, 0, 0};
    // Three bits per character, 21 characters to a word.
    for (std::int32_t c = 0; c < problem_.charCount; ++c)
        key[3 + c / 21] |= static_cast<std::uint64_t>(st.allowed[c]) << (3 * (c % 21));
    return key;
}

PairingSearch::Step PairingSearch::Visit(State st, std::int32_t touched) {
    const std::size_t mark = order_.size();
    TakeSafeMoves(st, touched);
    if (st.tilesLeft == 0) return Step::Solved;
    const SolverMemo::Key key = KeyOf(st);
    if (memo_.Contains(key)) {
        order_.resize(mark);
        return Step::Failed;
    }
    if (nodes_ >= budget_) return Step::OutOfBudget;
    ++nodes_;
    const Decision d = RelaxationClears(st) ? Choose(st) : Decision{};
    if (d.character >= 0) {
        State take = st;  // take the pair now: its pairing is the one
        take.allowed[d.character] = Bit(d.pairing);
        Step step = Visit(take, d.character);
        if (step != Step::Failed) return step;
        State skip = st;  // or never pair those two
        skip.allowed[d.character] = static_cast<std::uint8_t>(skip.allowed[d.character] & ~Bit(d.pairing));
        step = Visit(skip, d.character);
        if (step != Step::Failed) return step;
    }
    memo_.Insert(key);
    order_.resize(mark);
    return Step::Failed;
}

}  // namespace quorvel
