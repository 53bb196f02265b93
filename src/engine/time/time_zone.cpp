/*
 * Finds a zone's offset at a UTC instant and converts in both directions. RuleAt is the base:
 * ToLocal adds its offset, while ToUtc tries the offsets found around the date and checks them by
 * converting back.
 */
#include "engine/time/time_zone.h"

#include <algorithm>

#include <date/tz.h>

#include "engine/core/error.h"

namespace qlor {
namespace {

constexpr int kLastTabulatedYear = 2037;

/// The system's tables end in 2037. A later date borrows the rules of the last year before that whose days from March
/// on fall on the same weekdays.
DateTime WithinTables(DateTime time) {
    const int year = time.Civil().year;
    if (year <= kLastTabulatedYear) return time;
    for (int twin = kLastTabulatedYear;; --twin) {
        // March 1 comes after any leap day, so a match there holds for the rest of the year. 2040
        // gets 2035, which is 1827 days or 261 weeks earlier. The search ends by 2030, since 2030
        // to 2037 cover all seven weekdays.
        const std::int64_t shift = DateTime(year, 3, 1).Ticks() - DateTime(twin, 3, 1).Ticks();
        if (shift % (7 * kTicksPerDay) == 0) return time.AddTicks(-shift);
    }
}

DateTime Shifted(DateTime time, std::int64_t ticks) {
    return DateTime(std::clamp<std::int64_t>(time.Ticks() + ticks, 0, DateTime::kMaxTicks));
}

}  // namespace

TimeZone::TimeZone(const std::string& name) {
    try {
        mZone = date::locate_zone(name);
    } catch (const std::runtime_error&) {
        throw ArgumentError("Unknown time zone \"{0}\"", name);
    }
}

TimeZone::Rule TimeZone::RuleAt(DateTime utc) const {
    if (!mZone) return {};
    // Dividing before subtracting makes a fraction of a second round down before 1970 too.
    const std::chrono::seconds unix(WithinTables(utc).Ticks() / kTicksPerSecond -
                                    DateTime::kUnixEpochTicks / kTicksPerSecond);
    const date::sys_info info = mZone->get_info(date::sys_seconds(unix));
    return {info.offset.count() * kTicksPerSecond, info.save.count() != 0, info.abbrev};
}

DateTime TimeZone::ToLocal(DateTime utc) const { return Shifted(utc, RuleAt(utc).offsetTicks); }

DateTime TimeZone::ToUtc(DateTime local) const {
    const std::int64_t before = RuleAt(Shifted(local, -kTicksPerDay)).offsetTicks;
    const std::int64_t after = RuleAt(Shifted(local, kTicksPerDay)).offsetTicks;
    const DateTime asStandard = Shifted(local, -std::min(before, after));
    const DateTime asSummer = Shifted(local, -std::max(before, after));
    // When 02:30 is skipped in Denver, the offsets -7 h and -6 h give 09:30 and 08:30 UTC, which
    // read back as 03:30 and 01:30. Neither matches, so standard time wins.
    return ToLocal(asStandard) != local && ToLocal(asSummer) == local ? asSummer : asStandard;
}

}  // namespace qlor
