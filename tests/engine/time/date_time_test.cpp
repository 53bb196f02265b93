/*
 * Checks the calendar arithmetic of DateTime and the conversion between UTC and local time in
 * TimeZone, in both directions and around changes of the clock.
 */
#include "engine/core/error.h"
#include "engine/time/time_zone.h"
#include "support/expect.h"

namespace qlor {
namespace {

TEST(DateTime, CountsTicksFromYearOneAndKeepsToTheCalendar) {
    // A tick is 100 ns, so a day has 864 billion of them, and 730119 days have passed.
    EXPECT_EQ(DateTime(2000, 1, 1).Ticks(), 630822816000000000);
    EXPECT_EQ(DateTime(DateTime::kMaxTicks).ToString(), "9999-12-31 23:59:59");
    EXPECT_EQ(DateTime(2021, 1, 31, 5).AddMonths(1), DateTime(2021, 2, 28, 5));
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_THROW(DateTime(2021, 2, 29), OutOfRangeError);
    EXPECT_THROW(DateTime().AddSeconds(-1), OutOfRangeError);
    EXPECT_THROW(DateTime().AddYears(9999), OutOfRangeError);
}

TEST(TimeZone, FollowsDaylightSavingBeyondTheEndOfTheTables) {
    const TimeZone pacific("America/Los_Angeles");
    // 10:00 UTC on 10 March 2024 is the moment at which 2:00 becomes 3:00. 1:30 on 3 November
    // happens twice, and ToUtc must pick the later one, in standard time.
    const struct {
        DateTime utc, local;
        const char* name;
    } cases[] = {{{2021, 1, 1, 3}, {2020, 12, 31, 19}, "PST"},
                 {{2024, 3, 10, 10}, {2024, 3, 10, 3}, "PDT"},
                 {{2024, 11, 3, 9, 30}, {2024, 11, 3, 1, 30}, "PST"},
                 {{2100, 3, 14, 9}, {2100, 3, 14, 1}, "PST"},
                 {{2100, 3, 14, 10}, {2100, 3, 14, 3}, "PDT"}};
    for (auto [utc, local, name] : cases) {
        EXPECT_EQ(pacific.ToLocal(utc).ToString(), local.ToString());
        EXPECT_EQ(pacific.ToUtc(local).ToString(), utc.ToString());
        EXPECT_EQ(pacific.RuleAt(utc).abbreviation, name);
        EXPECT_EQ(pacific.RuleAt(utc).isDaylightSaving, name[1] == 'D');
    }
    // Local time would fall before year one, so the result stays at the first moment.
    EXPECT_EQ(pacific.ToLocal(DateTime()), DateTime());
    EXPECT_THROW(TimeZone("Nowhere"), ArgumentError);
}

}  // namespace
}  // namespace qlor
