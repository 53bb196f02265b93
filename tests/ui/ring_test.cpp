/*
 * Casts rays at the ring directly, without a window, and checks the pointer events, the drag
 * angle, the drawn width and the resulting flight time. A held ray in the band starts a drag;
 * later held rays steer it by azimuth even outside the band, and a ray that is not held ends it.
 * The time-of-day ring counts whole turns during the drag and converts turns and degrees to clock
 * ticks. State carries over from one cast to the next, so the order of casts matters.
 */
#include "app/pages/time_of_day_ring.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/shading/material.h"
#include "sky/astronomy.h"
#include "support/settings_test.h"
#include "ui/pointing/ring_raycaster.h"

namespace qlor {
namespace {

/// A ray toward this azimuth (degrees from -x toward +z) and elevation over the ring's plane.
PointerEvent Toward(float azimuth, float elevation, bool held) {
    // Azimuth 0 gives (-1, 0, 0) and azimuth 90 gives (0, 0, 1), both at elevation 0.
    const float a = glm::radians(azimuth), e = glm::radians(elevation);
    const float3 direction{-std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a)};
    return {.ray = Ray{float3(0), direction}, .eligibleForClick = held};
}

/// An undrawn ring, whose band stays at 20°, with the time-of-day ring on it.
class RingTest : public SettingsTest {
protected:
    RingTest() {
        ring.offsetDegrees = 20;
        // Each event appends its name to `heard`, so a test can check the order of events as well
        // as their number.
        for (auto [event, name] : {std::pair{&ring.onPointerEnter, "enter"},
                                   {&ring.onPointerExit, "exit"},
                                   {&ring.onPointerClick, "click"},
                                   {&ring.onPointerDown, "down"},
                                   {&ring.onPointerUp, "up"}}) {
            event->Add({&ring, [this, name] { heard.push_back(name); }});
        }
        RunFrames(1);
    }

    void Cast(float azimuth, float elevation, bool held) {
        PointerEvent event = Toward(azimuth, elevation, held);
        std::vector<PointerHit> hits;
        ring.Raycast(event, hits);
        EXPECT_TRUE(hits.empty()) << "the ring hides nothing from the pointer";
    }

    SceneObject& object = SceneObject::Create("Sun ring");
    RingRaycaster& ring = object.Add<RingRaycaster>();
    TimeOfDayRing& timeOfDay = object.Add<TimeOfDayRing>();
    std::vector<std::string> heard;
};

TEST_F(RingTest, TheBandLiesFiveDegreesEitherSideOfTheSunsDeclination) {
    const struct {
        float elevation;
        // The band reaches from 15 to 25 degrees. The last two rays, straight up and mirrored
        // below the plane, must miss it too.
        bool inBand;
    } rays[] = {{14.9f, false}, {15.1f, true}, {24.9f, true}, {25.1f, false}, {90, false}, {-20, false}};
    for (auto [elevation, inBand] : rays) {
        heard.clear();
        Cast(0, elevation, false);
        EXPECT_EQ(heard, inBand ? std::vector<std::string>{"enter"} : std::vector<std::string>{}) << elevation;
        // Leaves the band so that the next ray starts outside. The exit this causes is dropped by
        // the `clear` above.
        Cast(0, 60, false);
    }
}

TEST_F(RingTest, ADragWrapsAcrossTheBackOfTheRing) {
    Cast(170, 20, true);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "click", "down"}));
    EXPECT_EQ(ring.dragDelta, 0);
    // From 170 to -170 is -340 by plain subtraction; wrapped, it is +20. Elevation 30 lies outside
    // the band, which does not stop a drag under way.
    Cast(-170, 30, true);
    EXPECT_NEAR(ring.dragDelta, 20, 1e-3f);
    Cast(170, 30, true);
    EXPECT_NEAR(ring.dragDelta, 0, 1e-3f);
    // Were this ray followed, the delta would be -100 - 170 = -270, wrapped to 90. It keeps the
    // previous 0 instead.
    Cast(-100, 88, true);
    EXPECT_NEAR(ring.dragDelta, 0, 1e-3f) << "near the axis the ray does not drag";
    Cast(60, 40, false);
    EXPECT_EQ(heard.back(), "up") << "released far from the band";
    // NaN marks that no drag is under way, so 0 can mean a drag that has not moved.
    EXPECT_TRUE(std::isnan(ring.dragDelta));
    // Release and exit come from separate casts: the first ray that is not held sends "up", the
    // next one "exit".
    Cast(60, 40, false);
    EXPECT_EQ(heard.back(), "exit");
}

TEST_F(RingTest, ADrawnRingFollowsTheSunAndBrightensUnderThePointer) {
    SceneObject& drawn = SceneObject::Create("Drawn ring");
    drawn.Add<MeshRenderer>({.materials = {MakeUnlitMaterial(kWhite)}});
    RingRaycaster& lit = drawn.Add<RingRaycaster>();
    const auto width = [&] { return drawn.Get<MeshRenderer>().materials[0]->GetFloat("_Width"); };
    const auto cast = [&](float elevation, bool held) {
        PointerEvent event = Toward(0, elevation, held);
        std::vector<PointerHit> hits;
        lit.Raycast(event, hits);
    };
    EXPECT_EQ(drawn.Get<MeshRenderer>().mesh->Data().indices.size(), 768u);
    RunFrames(1);
    EXPECT_FLOAT_EQ(width(), 0.6f) << "at rest from the first frame";
    // A ring with a renderer takes its offset from the sun's declination, which is why the
    // fixture's ring, having none, keeps its 20 degrees.
    const float declination = std::asin(Astronomy::tilt()) * kRadToDeg;
    EXPECT_FLOAT_EQ(lit.offsetDegrees, declination);
    cast(declination, false);
    RunFrames(1);
    // One frame adds 4 / 72 = 0.056, so the width is still short of its hover level of 0.7.
    EXPECT_NEAR(width(), 0.6f + 4.0f / 72, 1e-4f) << "rising at 4 a second";
    RunSeconds(1);
    EXPECT_FLOAT_EQ(width(), 0.7f);
    cast(declination, true);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(width(), 1.0f) << "while it is dragged";
    cast(declination, false);
    RunFrames(1);
    // At the rising rate a frame would change the width by just 0.056. The drop from 1.0 to 0.7
    // takes a single frame.
    EXPECT_FLOAT_EQ(width(), 0.7f) << "a higher level drops at once";
}

TEST(TimeOfDayTurns, AreSiderealDays) {
    const struct {
        float turns, degrees;
        std::int64_t ticks;
    } cases[] = {
        {0, 90, 215'410'226'250},   {0, -90, -215'410'226'250}, {1, 0, 861'640'905'000},
        {-1, 20, -813'771'965'833}, {0, 0.0001f, 239'344},
    };
    for (auto [turns, degrees, ticks] : cases) {
        // A whole turn is 86164.0905 seconds, so one turn back and 20 degrees on is -340 / 360 of
        // that. Fractions of a tick are cut: 0.0001 degrees is about 239344.69 ticks and gives
        // 239344.
        EXPECT_EQ(TimeOfDayRing::TicksForTurn(turns, degrees), ticks) << turns << " " << degrees;
    }
}

TEST_F(RingTest, DraggingRoundTurnsTheFlightsDateAndTime) {
    const std::int64_t start = DateTime(2021, 3, 20, 12).Ticks();
    // The third drag ends at the azimuth where it began, yet must count a full day, so the turns
    // have to be tracked. The fourth goes round backward and 45 degrees further: -9 / 8 of a day.
    const struct {
        std::vector<float> azimuths;  ///< the press, then each drag; a drag's listener sees the one before
        double seconds;
    } drags[] = {
        {{0, 45, 90, 90}, 86164.0905 / 4},
        {{170, -170, -170}, 86164.0905 * 20 / 360},
        {{0, 90, 170, -135, -90, -45, 0, 0}, 86164.0905},
        {{0, -90, -170, 135, 90, 45, 0, -45, -45}, -86164.0905 * 9 / 8},
        {{30, 30}, 0},
    };
    for (const auto& [azimuths, seconds] : drags) {
        Settings().newFlight.dateTime = start;
        bool first = true;
        // The press needs elevation 20 to fall in the band; the drag then goes on at 30, outside
        // it.
        for (float azimuth : azimuths) Cast(azimuth, std::exchange(first, false) ? 20 : 30, true);
        // Releases the ring, so the next row starts a new drag with its own zero.
        Cast(0, 60, false);
        // Azimuths are single floats: a hundred-thousandth of a degree is a few milliseconds.
        EXPECT_NEAR(double(Settings().newFlight.dateTime - start) / kTicksPerSecond, seconds, 0.05) << azimuths.size();
    }
}

}  // namespace
}  // namespace qlor
