#pragma once

#include "engine/time/date_time.h"

namespace qlor {

/// A date and time as a scene gives it.
struct SerializedDateTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    int utcOffset = 0;  ///< Hours, which are added: 00:00 with an offset of 2 is 02:00 UTC.

    /// Throws OutOfRangeError for a date that does not exist.
    DateTime UtcDateTime() const { return DateTime(year, month, day, hour, minute, second).AddHours(utcOffset); }
};

}  // namespace qlor
