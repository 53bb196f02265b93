/*
 * Takes frame times from the steady clock, which a change of the system's date can't disturb, and
 * dates from the system clock.
 */
#include "engine/time/clock.h"

#include <chrono>

namespace qlor {

double SystemClock::NextFrame() {
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // A negative start means unset; the first call sets it and returns 0.
    if (mStart < 0) mStart = now;
    return now - mStart;
}

DateTime SystemClock::UtcNow() const {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
    const auto sinceUnixEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(DateTime::kUnixEpochTicks + sinceUnixEpoch.count());
}

}  // namespace qlor
