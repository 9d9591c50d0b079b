#pragma once
// The solver's memory of states it has already seen fail: an open-addressing set of fixed-size
// keys, cheap to probe at every search node.
#include <array>
#include <cstdint>
#include <vector>

namespace quorvel {

class SolverMemo {
public:
    static constexpr int kWords = 7;  // removed slots (3 words) and allowed pairings (4 words)
    using Key = std::array<std::uint64_t, kWords>;

    SolverMemo();
    bool Contains(const Key& key) const;
    void Insert(const Key& key);

private:
    static std::uint64_t Hash(const Key& key);
    void Grow();

    std::vector<Key> slots_;
    std::size_t used_ = 0;
};

}  // namespace quorvel
