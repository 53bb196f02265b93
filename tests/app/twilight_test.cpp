/*
 * Tests the search for dawn and dusk, first on made-up skies whose crossings are known to the
 * minute, then on the real sky near the poles. A search gets a kind, a start tick and a function
 * from tick to light, and gives back up to two instants. These are the last minutes before the
 * light leaves its first stretch and then its twilight. The made-up skies count their minutes from
 * one shared midnight. The polar fixture moves a single sky component to the latitude under test,
 * so its searches depend on the latitude set last.
 */
#include "app/twilight.h"

#include <gmock/gmock.h>

#include "engine/time/date_time.h"
#include "foundation/geodesy/geoid.h"
#include "sky/astronomy.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

using Twilight::Kind;

constexpr std::int64_t kMinute = kTicksPerMinute;
constexpr std::int64_t kDay = kTicksPerDay;
const std::int64_t kStart = DateTime(2024, 3, 20).Ticks();

/// Night until `dawnMinute`, twilight for an hour, day until `duskMinute`, twilight for an hour, then night.
Twilight::SkyLight Day(std::int64_t dawnMinute, std::int64_t duskMinute) {
    // Captures by value, because the returned function is called after the parameters are gone.
    return [=](std::int64_t t) {
        const std::int64_t minute = (t - kStart) / kMinute;
        // Night is settled first, so the next test need not exclude it. With Day(300, 1140),
        // minutes 0 to 299 and 1200 onwards are night, 300 to 359 and 1140 to 1199 twilight, and
        // 360 to 1139 day.
        if (minute < dawnMinute || minute >= duskMinute + 60) return 0.001f;
        if (minute < dawnMinute + 60 || minute >= duskMinute) return 0.05f;
        return 0.5f;
    };
}

Twilight::SkyLight Constant(float light) {
    return [=](std::int64_t) { return light; };
}

// The expected instants are last minutes, not first ones. At dawn, `first` ends the night (299)
// and `second` the twilight (359). At dusk, `first` ends the day (1139) and `second` the twilight
// (1199). A stretch that never ends within the day gives its last minute, 1439. A stretch that
// never occurs gives nothing.
TEST(TwilightSearch, RemembersTheLastMinutesOfEachKindUntilTheLightCrosses) {
    const std::optional<std::int64_t> none;
    const struct {
        const char* what;
        Kind kind;
        std::int64_t start;
        Twilight::SkyLight light;
        std::optional<std::int64_t> first, second;
    } cases[] = {
        {"a dawn", Kind::DAWN, kStart, Day(300, 1140), kStart + 299 * kMinute, kStart + 359 * kMinute},
        {"a dusk", Kind::DUSK, kStart + kDay / 2, Day(300, 1140), kStart + 1139 * kMinute, kStart + 1199 * kMinute},
        {"dawn in a polar night", Kind::DAWN, kStart, Constant(0.001f), kStart + kDay - kMinute, none},
        {"dusk in a polar night", Kind::DUSK, kStart, Constant(0.001f), none, none},
        {"dawn in a polar day", Kind::DAWN, kStart, Constant(0.5f), none, none},
        {"dusk in a polar day", Kind::DUSK, kStart, Constant(0.5f), kStart + kDay - kMinute, none},
        {"a day of twilight at dawn", Kind::DAWN, kStart, Constant(0.05f), none, kStart + kDay - kMinute},
        {"a day of twilight at dusk", Kind::DUSK, kStart, Constant(0.05f), none, kStart + kDay - kMinute},
    };
    for (const auto& [what, kind, start, light, first, second] : cases) {
        int samples = 0;
        // Wraps the sky to count how often the search looks at it.
        const Twilight::Found found = Twilight::Search(kind, start, [&](std::int64_t t) {
            ++samples;
            return light(t);
        });
        EXPECT_EQ(found.first, first) << what;
        EXPECT_EQ(found.second, second) << what;
        // Minutes 0 to 1439 make 1440 looks, and the polar cases must still reach minute 1439, so
        // there is no room for a second pass.
        EXPECT_LE(samples, 24 * 60) << what << ": the search ends after a day";
    }
}

TEST(TwilightSearch, DrawsBetweenItsInstantsAndLetsAMissingOneTakeTheOthersValue) {
    const std::int64_t a = kStart, b = kStart + 60 * kMinute;
    // The braces hold a comma that the macro would take for the end of its argument, hence the
    // extra parentheses.
    EXPECT_EQ((Twilight::Found{a, b}.At(0)), a);
    EXPECT_EQ((Twilight::Found{a, b}.At(0.5)), a + 30 * kMinute);
    EXPECT_EQ((Twilight::Found{a, b}.At(1)), b);
    // The double nearest to a third lies slightly below it, yet the result must be minute 20
    // exactly.
    EXPECT_EQ((Twilight::Found{a, b}.At(1.0 / 3)), a + 20 * kMinute) << "truncated to a whole tick";
    // With one instant missing there is nothing to draw between, so the fraction must not matter.
    for (const double fraction : {0.0, 0.7, 1.0}) {
        EXPECT_EQ((Twilight::Found{a, std::nullopt}.At(fraction)), a);
        EXPECT_EQ((Twilight::Found{std::nullopt, b}.At(fraction)), b);
    }
    EXPECT_FALSE(Twilight::Found{}.Any());
    EXPECT_TRUE((Twilight::Found{std::nullopt, b}.Any()));
}

/// The real sky over a site at 82° north or south, where in midwinter the sun stays down and in midsummer up.
class PolarTwilightTest : public EngineTest {
protected:
    // The sky and the sample point get the same latitude, so the sun is seen from the site whose
    // ground is lit. The latitude stays set after the call.
    Twilight::Found SearchAt(float latitude, DateTime day, Kind kind) {
        sky.latitude = latitude;
        const float3 point = Twilight::SamplePoint(Geoid::WGS84, Geoid::WGS84.GeodeticToEcef(sky.longitude, latitude));
        // A dusk search starts at noon, so that it can begin in daylight; a dawn search starts at
        // midnight.
        const std::int64_t start = day.Ticks() + (kind == Kind::DUSK ? kDay / 2 : 0);
        return Twilight::Search(kind, start,
                                [&](std::int64_t t) { return Twilight::LightAt(point, sky.GetSunDirection(t)); });
    }

    Astronomy& sky = SceneObject::Create("Sky").Add<Astronomy>(Astronomy::Setup{});
};

TEST_F(PolarTwilightTest, FindsOnlyNightOrOnlyDayWhereTheSunNeverCrosses) {
    const DateTime december(2024, 12, 21), june(2024, 6, 21);
    const std::int64_t lastMinute = kDay - kMinute;
    // The seasons swap with the hemisphere: December is the dark month at 82 degrees north and the
    // light one at 82 degrees south.
    for (const auto& [latitude, night, day] : {std::tuple(82.0f, december, june), std::tuple(-82.0f, june, december)}) {
        SCOPED_TRACE(latitude);
        const Twilight::Found nightDawn = SearchAt(latitude, night, Kind::DAWN);
        EXPECT_EQ(nightDawn.first, night.Ticks() + lastMinute) << "dark all day";
        EXPECT_EQ(nightDawn.second, std::nullopt);
        // The sun is already down at noon, so neither a day nor a twilight is there to end.
        EXPECT_FALSE(SearchAt(latitude, night, Kind::DUSK).Any()) << "dark from noon on";
        EXPECT_FALSE(SearchAt(latitude, day, Kind::DAWN).Any()) << "light from midnight on";
        const Twilight::Found dayDusk = SearchAt(latitude, day, Kind::DUSK);
        // The search began at noon, so its last minute is 11:59 on the following day.
        EXPECT_EQ(dayDusk.first, day.Ticks() + kDay / 2 + lastMinute) << "light for a whole day from noon";
        EXPECT_EQ(dayDusk.second, std::nullopt);
    }
    // At the equinox the sun rises and sets even there.
    const Twilight::Found dawn = SearchAt(82, DateTime(2024, 3, 20), Kind::DAWN);
    // Both crossings are needed here; Any() would be content with one.
    EXPECT_TRUE(dawn.first && dawn.second);
}

}  // namespace
}  // namespace qlor
