/*
 * Checks where the sky puts the sun and the moon for a given UTC time and place, and how the scene
 * objects follow. Some tests ask for directions straight from a tick count, which needs no frame.
 * Others set the time, run frames and look at the objects, which jump into place in the first
 * frame and are eased towards their targets afterwards. Directions have x to the east and y up.
 */
#include "sky/astronomy.h"

#include "engine/render/renderer.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

class AstronomyTest : public EngineTest {
protected:
    AstronomyTest() { StandAt(28.6149f, -80.6944f); }

    // The sky's latitude and longitude and the reference frame's origin describe the same place,
    // so they are changed together.
    void StandAt(float latitude, float longitude) {
        sky.latitude = latitude;
        sky.longitude = longitude;
        frame.SetFixedOrigin(GeodeticPosition{latitude, longitude}.fixedPosition());
    }

    // Members are initialised in order of declaration, so the sky stands last, after the objects
    // whose addresses it takes.
    FixedReferenceFrame& frame = SceneObject::Create("World").Add<FixedReferenceFrame>();
    SceneObject& sun = SceneObject::Create("Sun");
    SceneObject& ring = SceneObject::Create("Ring");
    SceneObject& moonPivot = SceneObject::Create("MoonPivot");
    SceneObject& moon = moonPivot.AddChild("Moon");
    Astronomy& sky = SceneObject::Create("Sky").Add<Astronomy>({&sun, &ring, &moonPivot, &moon});
};

TEST_F(AstronomyTest, PlacesTheSunAndTheMoonAtOnceInTheFirstFrame) {
    EXPECT_EQ(Astronomy::kTimeOffset, DateTime(2001, 1, 1).Ticks());
    sky.timeTicksUTC = DateTime(2024, 6, 10, 17).Ticks();
    RunFrames(1);

    // The first frame clears the flag, and from then on the objects ease towards a new time.
    EXPECT_FALSE(sky.init);
    EXPECT_TRUE(Near(sky.GetSunDirection(sky.timeTicksUTC), {0.2585f, 0.9628f, -0.0787f}, 2e-4));
    EXPECT_TRUE(Near(-sun.Forward(), sky.GetSunDirection(sky.timeTicksUTC), 1e-5));
    EXPECT_TRUE(Near(glm::normalize(moon.Position()), sky.GetMoonDirection(sky.timeTicksUTC), 1e-5));
    EXPECT_NEAR(glm::length(moon.Position()), 393e3, 4e3);
}

TEST_F(AstronomyTest, LeavesHalfAPercentOfAJumpAfterOneSecond) {
    sky.timeTicksUTC = DateTime(2024, 6, 10, 17).Ticks();
    // Places the sun at once, so that the jump measured below starts from a settled sky.
    RunFrames(1);
    sky.timeTicksUTC += 6 * kTicksPerHour;
    const auto remaining = [&] { return AngleBetween(-sun.Forward(), sky.GetSunDirection(sky.timeTicksUTC)); };
    const float jump = remaining();
    RunSeconds(1);
    // The ratio does not depend on the jump's size: a jump of 80 degrees would leave 0.4 degrees
    // after one second.
    EXPECT_NEAR(remaining() / jump, 0.005, 0.001);
}

TEST_F(AstronomyTest, TheSunCulminatesLateAndMovesWest) {
    StandAt(34.9f, -117.9f);
    const auto sunAt = [&](int minute) { return sky.GetSunDirection(DateTime(2020, 6, 21, 20, minute).Ticks()); };
    // x changes sign as the sun crosses from east to west, so culmination falls between these two
    // minutes.
    EXPECT_GT(sunAt(33).x, 0);
    EXPECT_LT(sunAt(37).x, 0);
    // The height at culmination near the solstice is 90 - 34.9 + 23.4 = 78.5 degrees.
    EXPECT_NEAR(std::asin(sunAt(35).y) * kRadToDeg, 78.5, 0.1);
}

TEST_F(AstronomyTest, TiltFollowsTheSeasons) {
    const struct {
        DateTime time;
        // Zero at the equinox, and equal and opposite at the two solstices.
        float tilt;
    } seasons[] = {{{2024, 3, 20, 3}, 0}, {{2024, 6, 20, 21}, 0.3977f}, {{1970, 12, 22, 7}, -0.3977f}};
    for (const auto& [time, tilt] : seasons) {
        sky.timeTicksUTC = time.Ticks();
        // Set again for each season, so that the frame takes the new time as a first one instead
        // of easing towards it from the last.
        sky.init = true;
        RunFrames(1);
        EXPECT_NEAR(Astronomy::tilt(), tilt, 5e-4) << time.ToString();
    }
}

TEST_F(AstronomyTest, TheMoonMeetsTheSunAndTheEarthsShadowAtEclipses) {
    const auto elongation = [&](DateTime time) {
        return AngleBetween(sky.GetSunDirection(time.Ticks()), sky.GetMoonDirection(time.Ticks()));
    };
    // At a solar eclipse the moon stands before the sun, near 0 degrees. At a lunar one it stands
    // opposite, near 180.
    EXPECT_LT(elongation({2024, 4, 8, 18, 17}), 0.5);
    EXPECT_GT(elongation({2018, 7, 27, 20, 22}), 179.7);
}

TEST_F(AstronomyTest, AnyTickCountGivesASky) {
    for (std::int64_t ticks : {INT64_MIN, std::int64_t{0}, INT64_MAX}) {
        // A NaN fails EXPECT_NEAR too, so this also catches arithmetic that breaks down at the
        // extremes.
        EXPECT_NEAR(glm::length(sky.GetSunDirection(ticks)), 1, 1e-5);
        EXPECT_NEAR(glm::length(sky.GetMoonDirection(ticks)), 1, 1e-5);
    }
}

}  // namespace
}  // namespace qlor
