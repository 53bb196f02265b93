/*
 * Checks the wind that acts on the vehicle and, through an output argument, on its chute. Speeds
 * go in as knots and come out as metres per second, and the vector points to where the air is
 * going.
 */
#include <gtest/gtest.h>

#include "flight/air/air_data.h"
#include "support/expect.h"

namespace qlor {
namespace {

TEST(Wind, FadesWithHeightGroundAndSlowness) {
    const WindParameters tenMetersPerSecond{.Direction = 90, .Speed = 19.438444f};
    // A quarter of the density doubles the wind, as the square root of the density ratio does.
    // Ground level halves both winds, but low ground speed weakens the vehicle's alone.
    const struct {
        float density, groundSpeed, altitudeFt, onVehicle, onChute;
    } cases[] = {
        {1.225f, 150, 1000, 10, 10}, {1.225f / 4, 150, 1000, 20, 20}, {1.225f, 150, 0, 5, 5},
        {1.225f, 150, 55'000, 5, 5}, {1.225f, 150, 60'001, 0, 0},     {1.225f, 46, 1000, 3, 10},
        {1.225f, 40, 0, 0, 5},
    };
    for (const auto [density, groundSpeed, altitudeFt, onVehicle, onChute] : cases) {
        float3 chute;
        // The noise is zero at time zero.
        const float3 wind = AirData(density, 0, 288).ComputeWind(0, groundSpeed, altitudeFt, tenMetersPerSecond, chute);
        EXPECT_TRUE(Near(wind, {-onVehicle, 0, 0})) << altitudeFt;
        EXPECT_TRUE(Near(chute, {-onChute, 0, 0})) << altitudeFt;
    }
}

TEST(Wind, GustsWithinItsRange) {
    float weakest = 99, strongest = 0, widest = 0;
    for (float time = 0; time < 600; time += 0.5f) {
        float3 chute;
        const float3 wind = AirData().ComputeWind(time, 150, 1000, {.Speed = 20, .Gust = 10}, chute) * 1.9438444f;
        weakest = std::min(weakest, length(wind));
        strongest = std::max(strongest, length(wind));
        widest = std::max(widest, AngleBetween(wind, -kForward));
    }
    // Gusts add between 0 and 10 knots to the steady 20.
    EXPECT_NEAR(weakest, 20.5f, 0.6f);
    EXPECT_NEAR(strongest, 29.5f, 0.6f);
    EXPECT_NEAR(widest, 30, 5);
}

}  // namespace
}  // namespace qlor
