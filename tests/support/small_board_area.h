#pragma once
// A small corner of the board for comparing the solver with trying every move: rows 3 and 4 with
// the end tiles and everything stacked on them, where stacks, rows and the end tiles meet.
#include <cstdint>
#include <vector>

namespace quorvel::test {

inline std::vector<std::int32_t> SmallBoardArea()
{
    std::vector<std::int32_t> area;
    for (const auto& [first, last] : {std::pair{30, 56}, std::pair{99, 110}, std::pair{127, 134}, std::pair{139, 143}})
        for (std::int32_t s = first; s <= last; ++s)
            area.push_back(s);
    return area;
}

}  // namespace quorvel::test
