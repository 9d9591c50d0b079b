#pragma once
// Where a byte of this process lies: in which file's mapping, if any.
#include <QString>

namespace quorvel::testing {

// The name of the file mapped at `address`, from the process's own map ("/folder/#123 (deleted)"
// for an unnamed file); empty on the heap or in any other anonymous memory.
QString MappedFileAt(const void* address);

}  // namespace quorvel::testing
