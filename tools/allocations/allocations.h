#pragma once

#include <cstdint>

namespace qlor {

/// How many times the calling thread has used `operator new` so far.
std::uint64_t AllocationCount();

}  // namespace qlor
