#include "sky/site_lighting.h"

#include <cmath>

#include "engine/render/renderer.h"
#include "engine/time/date_time.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "sky/astronomy.h"
#include "support/settings_test.h"
#include "support/sky_over.h"

namespace qlor {
namespace {

using State = QlorSettings::PlanetDisplayState;

/// A site at Kennedy with its four sets of lamps, under a sky kept there, in a flight.
class SiteLightingTest : public SettingsTest {
protected:
    SiteLightingTest() {
        const GeodeticPosition ksc{.latitude = 28.6149, .longitude = -80.6944, .altitude = 3};
        clock = &SkyOver(ksc);
        SceneObject& site = SceneObject::Create("KSC");
        site.Add<FixedPositionNode>(ksc);
        // On the runway, under the site: the site's place is its parent's.
        SceneObject& runway = site.AddChild("Runway");
        for (const char* name : {"Dusk", "Dark", "Day", "Windsock"}) sets.emplace_back(runway.AddChild(name));
        runway.Add<Lighting>(Lighting::Setup{.nightLights = {sets[0], sets[1]}, .dayLights = {sets[2], sets[3]}});
        Settings().planetState = State::GAME;
    }

    /// Which sets are on after a frame at that start time, as "dusk dark day day" in ones and zeros.
    std::string SetsAt(const DateTime& start) {
        Settings().newFlight.dateTime = start.Ticks();
        RunFrames(1);
        std::string on;
        for (const auto& set : sets) on += set->IsActive() ? '1' : '0';
        return on;
    }

    Astronomy* clock = nullptr;
    std::vector<Handle<SceneObject>> sets;
};

TEST_F(SiteLightingTest, ByDayOnlyTheDaySetsShineAndTheBuildingsTakeTheSunsTransmittance) {
    EXPECT_EQ(SetsAt({2024, 6, 10, 17}), "0011");
    const float4 sun = Renderer::Get().globals.GetVector("_BuildingSunColor");
    EXPECT_GT(sun.b, Lighting::twilightMax);
    EXPECT_LE(sun.b, sun.r) << "the air takes more blue than red";
    EXPECT_EQ(sun.w, 0);
}

TEST_F(SiteLightingTest, TheDuskSetComesOnBeforeTheDarkOneAndTheDaySetsStayOn) {
    // Sunset at Kennedy is near half past midnight UTC in June: step through the evening a minute at a time.
    std::vector<std::string> seen;
    for (int minute = 0; minute <= 240; ++minute) {
        const std::string on = SetsAt(DateTime(2024, 6, 10, 23).AddTicks(minute * kTicksPerMinute));
        if (seen.empty() || seen.back() != on) seen.push_back(on);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0011", "1011", "1111"}));
    const float4 sun = Renderer::Get().globals.GetVector("_BuildingSunColor");
    EXPECT_LT(sun.b, Lighting::twilightMin);
}

TEST_F(SiteLightingTest, FollowTheFlightsStartTimeNotTheRunningClock) {
    EXPECT_EQ(SetsAt({2024, 6, 10, 17}), "0011");
    clock->timeTicksUTC = DateTime(2024, 6, 11, 4).Ticks();
    RunFrames(2);
    EXPECT_EQ(SetsAt({2024, 6, 10, 17}), "0011");
    EXPECT_EQ(SetsAt({2024, 6, 11, 4}), "1111") << "a new start time switches them on the next frame";
}

TEST_F(SiteLightingTest, AreAllOffInTheIntroAndTheSiteSelection) {
    for (const State state : {State::INTRO, State::SITE_SELECTION}) {
        Settings().planetState = State::GAME;
        ASSERT_EQ(SetsAt({2024, 6, 11, 4}), "1111");
        Settings().planetState = state;
        EXPECT_EQ(SetsAt({2024, 6, 11, 4}), "0000") << int(state);
    }
}

TEST(FlightdeckDirectionalAmbientLight, CapsTheParticlesLight) {
    const float3 capped = FlightdeckDirectionalAmbientLight::CapParticleColor({0.3f, 0.1f, std::nanf("")});
    EXPECT_EQ(capped, float3(0.25f, 0.1f, 0.25f));
}

}  // namespace
}  // namespace qlor
