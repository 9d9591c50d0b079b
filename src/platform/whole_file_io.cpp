/*
 * Loops pread or pwrite until every byte is through, moving the buffer and the file position
 * forward together.
 */
#include "platform/whole_file_io.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace quorvel::platform {
namespace {

// Runs `step` (pread or pwrite) until all `size` bytes are through.
template <typename Byte, typename Step>
bool Whole(Step step, int descriptor, Byte* bytes, std::int64_t size, std::int64_t at)
{
    while (size > 0) {
        const ssize_t done = step(descriptor, bytes, std::size_t(size), at);
        if (done < 0 && errno == EINTR)
            continue;
        // A zero count, which pread returns at the end of the file, ends the loop as failure, as
        // does any error other than EINTR.
        if (done <= 0)
            return false;
        // For size 100 and a first transfer of 60, the next call moves 40 bytes at at + 60.
        bytes += done;
        size -= done;
        at += done;
    }
    return true;
}

}  // namespace

bool ReadAt(int descriptor, char* bytes, std::int64_t size, std::int64_t at)
{
    return Whole(::pread, descriptor, bytes, size, at);
}

bool WriteAt(int descriptor, const char* bytes, std::int64_t size, std::int64_t at)
{
    return Whole(::pwrite, descriptor, bytes, size, at);
}

}  // namespace quorvel::platform
