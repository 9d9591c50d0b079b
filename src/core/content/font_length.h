#pragma once
// The true length of a TrueType/OpenType font held in a zero-padded block.
#include <cstddef>
#include <cstdint>

namespace quorvel {

// Bytes needed to read the table directory of a font starting with `header` (at least 12 bytes).
// Returns 0 when the header is not a font's.
std::size_t FontDirectorySize(const unsigned char* header, std::size_t available);

// The end of the last table (rounded up to 4), from a complete table directory; 0 when malformed.
std::size_t FontLengthFromDirectory(const unsigned char* directory, std::size_t available);

}  // namespace quorvel
