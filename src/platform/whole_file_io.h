#pragma once
// Positioned reads and writes that carry on past short transfers and interrupted calls.
#include <cstdint>

namespace quorvel::platform {

// Reads `size` bytes at `at` into `bytes` whole: false on an error or a short file.
bool ReadAt(int descriptor, char* bytes, std::int64_t size, std::int64_t at);
// Writes `size` bytes at `at` whole: false on an error (a full disk, say).
bool WriteAt(int descriptor, const char* bytes, std::int64_t size, std::int64_t at);

}  // namespace quorvel::platform
