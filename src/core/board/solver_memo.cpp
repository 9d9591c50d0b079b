/*
 * Keeps a set of keys in a linear-probing hash table. Its size starts at 256 and doubles, so it
 * stays a power of two and a mask picks the bucket. A bucket whose word 2 is all ones is empty.
 */
#include "core/board/solver_memo.h"

namespace quorvel {

namespace {
// Word 2 of a key holds only slots 128..143, so all bits set never occurs in a real key.
constexpr std::uint64_t kEmpty = ~0ULL;
constexpr std::size_t kInitialSize = 256;
}  // namespace

SolverMemo::SolverMemo() {
    Key empty{};
    empty[2] = kEmpty;
    slots_.assign(kInitialSize, empty);
}

std::uint64_t SolverMemo::Hash(const Key& key) {
    std::uint64_t h = 0x9E3779B97F4A7C15ULL;
    for (std::uint64_t w : key) {
        h ^= w;
        h *= 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 31U;
    }
    return h;
}

bool SolverMemo::Contains(const Key& key) const {
    const std::size_t mask = slots_.size() - 1;
    // The probe ends at the first empty bucket, and Insert keeps at least half the buckets empty,
    // so one is always reached.
    for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        if (slots_[i][2] == kEmpty) return false;
        if (slots_[i] == key) return true;
    }
}

void SolverMemo::Insert(const Key& key) {
    // Grows before the table passes half full: with 256 buckets and 128 keys, (128 + 1) x 2 = 258
    // > 256, so it doubles to 512.
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        if (slots_[i][2] == kEmpty) {
            slots_[i] = key;
            ++used_;
            return;
        }
        if (slots_[i] == key) return;
    }
}

void SolverMemo::Grow() {
    std::vector<Key> old;
    old.swap(slots_);
    Key empty{};
    empty[2] = kEmpty;
    slots_.assign(old.size() * 2, empty);
    used_ = 0;
    // With used_ reset and twice the buckets, these reinsertions cannot trigger another Grow.
    for (const Key& key : old)
        if (key[2] != kEmpty) Insert(key);
}

}  // namespace quorvel
