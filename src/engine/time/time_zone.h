#pragma once

#include <string>

#include "engine/time/date_time.h"

namespace date {
class time_zone;
}

namespace qlor {

/// A zone of the system's time-zone database. The default is UTC.
class TimeZone {
public:
    /// What the clocks of a zone do at one instant.
    struct Rule {
        std::int64_t offsetTicks = 0;  ///< Local time minus UTC.
        bool isDaylightSaving = false;
        std::string abbreviation = "UTC";
    };

    TimeZone() = default;
    /// From a name such as "America/Denver". Throws ArgumentError for an unknown one.
    explicit TimeZone(const std::string& name);

    Rule RuleAt(DateTime utc) const;
    /// Both stop at the ends of DateTime's range.
    DateTime ToLocal(DateTime utc) const;
    /// A local time that is skipped or repeated when the clocks change is read as standard time.
    DateTime ToUtc(DateTime local) const;

    bool operator==(const TimeZone& other) const { return mZone == other.mZone; }

private:
    const date::time_zone* mZone = nullptr;
};

}  // namespace qlor
