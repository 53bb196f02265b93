#pragma once

#include <cstdint>

namespace qlor {

/// How many times the calling thread has opened a file for reading so far, through the C library, by the program's
/// own code or by any library's: `fopen` with a mode that reads, or `open` and `openat` without write access alone.
std::uint64_t FileReadCount();

/// While one lives, the calling thread's opens are not counted: for what the scripted player reads itself, such as
/// the kernel's account of its memory, which is no read of the game's.
class UncountedReads {
public:
    UncountedReads();
    ~UncountedReads();
    UncountedReads(const UncountedReads&) = delete;
    UncountedReads& operator=(const UncountedReads&) = delete;

private:
    std::uint64_t mBefore;
};

}  // namespace qlor
