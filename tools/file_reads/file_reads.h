#pragma once

#include <cstdint>

namespace qlor {

/// How many times the calling thread has opened a file for reading so far, through the C library, by the program's
/// own code or by any library's: `fopen` with a mode that reads, or `open` and `openat` without write access alone.
std::uint64_t FileReadCount();

}  // namespace qlor
