/*
 * Converts between a tick count and calendar fields, and does date arithmetic. The calendar work
 * is left to std::chrono, whose days count from 1970, so the epoch is added on the way in and
 * taken off on the way out. The Add methods end in a constructor that checks the range; their own
 * checks keep the numbers valid up to that point.
 */
#include "engine/time/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/error.h"

namespace qlor {
namespace {

namespace chrono = std::chrono;

constexpr int kLastYear = 9999;

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

int DaysInMonth(int year, int month) {
    return static_cast<unsigned>((chrono::year(year) / month / chrono::last).day());
}

}  // namespace

DateTime::DateTime(std::int64_t ticks) : mTicks(ticks) {
    if (ticks < 0 || ticks > kMaxTicks) throw OutOfRangeError("{0} ticks is not within the years 1 to 9999", ticks);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    // The order matters: DaysInMonth is asked only once the year and month are known to be valid.
    if (!InRange(year, 1, kLastYear) || !InRange(month, 1, 12) || !InRange(day, 1, DaysInMonth(year, month)) ||
        !InRange(hour, 0, 23) || !InRange(minute, 0, 59) || !InRange(second, 0, 59)) {
        throw OutOfRangeError("{0}-{1}-{2} {3}:{4:00}:{5:00} is not a date and time", year, month, day, hour, minute,
                              second);
    }
    const auto days = chrono::sys_days(chrono::year(year) / month / day).time_since_epoch().count();
    mTicks = kUnixEpochTicks + days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
             second * kTicksPerSecond;
}

CivilTime DateTime::Civil() const {
    const chrono::year_month_day date(
        chrono::sys_days(chrono::days(mTicks / kTicksPerDay - kUnixEpochTicks / kTicksPerDay)));
    const int seconds = static_cast<int>(TicksOfDay() / kTicksPerSecond);
    return {.year = static_cast<int>(date.year()),
            .month = static_cast<int>(static_cast<unsigned>(date.month())),
            .day = static_cast<int>(static_cast<unsigned>(date.day())),
            .hour = seconds / 3600,
            .minute = seconds / 60 % 60,
            .second = seconds % 60};
}

int DateTime::DayOfYear() const {
    return static_cast<int>((mTicks - DateTime(Civil().year, 1, 1).mTicks) / kTicksPerDay) + 1;
}

// A count above kMaxTicks leaves the range from any start, so capping it still throws but keeps
// the sum within 64 bits. A negative count can't overflow, as mTicks is never negative.
DateTime DateTime::AddTicks(std::int64_t ticks) const { return DateTime(mTicks + std::min(ticks, kMaxTicks + 1)); }

DateTime DateTime::AddSeconds(double seconds) const {
    // Tested with <= and then negated so that NaN is refused too; llround has no defined result
    // for it.
    const bool representable = std::abs(seconds) * kTicksPerSecond <= static_cast<double>(kMaxTicks);
    if (!representable) throw OutOfRangeError("Can't add {0} seconds to a date", seconds);
    return AddTicks(std::llround(seconds * kTicksPerSecond));
}

DateTime DateTime::AddMonths(int months) const {
    const CivilTime now = Civil();
    // Months since January of year 0, so 12 is the first valid index. 2024-01-31 plus 1 month:
    // 2024 * 12 + 0 + 1 = 24289, which gives year 2024, month 1 + 1 = 2 and day min(31, 29) = 29.
    const std::int64_t index = std::int64_t{now.year} * 12 + now.month - 1 + months;
    if (index < 12 || index / 12 > kLastYear) throw OutOfRangeError("Can't add {0} months to {1}", months, ToString());
    const int year = static_cast<int>(index / 12);
    const int month = static_cast<int>(index % 12) + 1;
    return DateTime(year, month, std::min(now.day, DaysInMonth(year, month))).AddTicks(TicksOfDay());
}

std::string DateTime::ToString() const {
    const CivilTime t = Civil();
    return Format("{:0000}-{:00}-{:00} {:00}:{:00}:{:00}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

}  // namespace qlor
