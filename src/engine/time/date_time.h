#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace qlor {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

/// A date in the Gregorian calendar and a time on a 24-hour clock.
struct CivilTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    bool operator==(const CivilTime&) const = default;
};

/// A count of 100 ns ticks since 0001-01-01 00:00, up to the end of the year 9999. It is UTC unless a TimeZone has made
/// it local. Whatever would leave that range, or name a day that does not exist, throws OutOfRangeError.
class DateTime {
public:
    static constexpr std::int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;
    static constexpr std::int64_t kUnixEpochTicks = 719'162 * kTicksPerDay;

    DateTime() = default;
    explicit DateTime(std::int64_t ticks);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    std::int64_t Ticks() const { return mTicks; }
    CivilTime Civil() const;
    /// 1 on the first of January.
    int DayOfYear() const;
    /// Midnight at the start of this day.
    DateTime Date() const { return DateTime(mTicks - TicksOfDay()); }
    std::int64_t TicksOfDay() const { return mTicks % kTicksPerDay; }

    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60); }
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86400); }
    /// A day that the new month lacks becomes its last.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(12 * years); }

    /// "2024-06-10 17:00:00"
    std::string ToString() const;

    auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t mTicks = 0;
};

}  // namespace qlor
