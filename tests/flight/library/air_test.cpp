/*
 * Compares two atmosphere models with known figures. The layered standard atmosphere is checked at
 * sea level, at tabulated altitudes, at each layer boundary and above the top one, and the derived
 * air properties are checked against Sutherland's law. The last test holds the library's
 * activity-driven model against the orbiter's, which share their names in two namespaces, so the
 * qualified names there matter.
 */
#include <gtest/gtest.h>

#include "flight/library/atmosphere.h"
#include "flight/library/atmospheric_scattering.h"

namespace qlor::Physics {
namespace {

using Table = AtmosphericScattering;

/// The altitude in metres of a geopotential altitude in km.
float AltitudeOf(float geopotentialKm) {
    // The layers are tabulated by geopotential altitude, while the functions take the geometric
    // one, which is greater at the same point. The calculation is in double because the altitude
    // is small beside the earth's radius.
    const double h = geopotentialKm * 1000.0;
    return static_cast<float>(h * Table::_earthRadius / (Table::_earthRadius - h));
}

TEST(StandardAtmosphere, IsOneAtSeaLevel) {
    float sigma = 0, delta = 0, theta = 0;
    Table::ComputeRatios(0, sigma, delta, theta);
    EXPECT_FLOAT_EQ(sigma, 1);
    EXPECT_FLOAT_EQ(delta, 1);
    EXPECT_FLOAT_EQ(theta, 1);
    EXPECT_EQ(Table::ComputeParameters_old(0).ToString(),
              "rho = 1.225, p = 101325, t = 15°C speed of sound = 340.294m/s");
}

TEST(StandardAtmosphere, GivesTheStandardsFigures) {
    const struct {
        float altitude, temperature, pressure, density;
    } cases[] = {{10000, 223.25f, 26500, 0.4135f}, {-500, 291.40f, 107478, 1.2849f}, {30000, 226.51f, 1197, 0.01841f}};
    for (const auto [altitude, temperature, pressure, density] : cases) {
        const auto air = Table::ComputeParameters_old(altitude);
        EXPECT_NEAR(air.temperature, temperature, 0.01f) << altitude;
        EXPECT_NEAR(air.pressure, pressure, pressure * 1e-3f) << altitude;
        EXPECT_NEAR(air.density, density, density * 1e-3f) << altitude;
        // The ratio has to belong to the same density, with 1.225 kg/m³ at sea level as its base.
        EXPECT_FLOAT_EQ(air.sigma, air.density / 1.225f) << altitude;
    }
}

TEST(StandardAtmosphere, EachLayerEndsWhereTheNextBegins) {
    for (int i = 1; i < 8; ++i) {
        float sigma = 0, delta = 0, theta = 0;
        // One centimetre below the boundary the lower layer's formula still applies. Its result
        // has to match the table entry from which the next layer starts, or temperature and
        // pressure would jump there.
        Table::ComputeRatios(AltitudeOf(Table::_htab[i]) - 0.01f, sigma, delta, theta);
        EXPECT_NEAR(theta * Table::_ttab[0], Table::_ttab[i], 0.01f) << Table::_htab[i];
        EXPECT_NEAR(delta, Table::_ptab[i], Table::_ptab[i] * 2e-4f) << Table::_htab[i];
    }
}

TEST(StandardAtmosphere, CarriesTheLastGradientAbove84852Meters) {
    float sigma = 0, delta = 0, theta = 0;
    Table::ComputeRatios(AltitudeOf(90), sigma, delta, theta);
    // The last layer starts at 71 km with 214.65 K and loses 2 K per kilometre, so 90 km gives
    // 176.65 K.
    const float temperature = 214.65f - 2 * (90 - 71);
    EXPECT_NEAR(theta * 288.15f, temperature, 0.01f);
    // In a layer with a gradient the pressure follows a power of the temperature ratio. From the
    // base ratio of 3.9e-5 this gives about 1.4e-6.
    EXPECT_NEAR(delta, 3.904683e-5f * std::pow(214.65f / temperature, 34.163195f / -2), 1e-10f);
}

TEST(GenericAirData, FollowsSutherlandsLaw) {
    const struct {
        float density, pressure, temperature, viscosity;
    } cases[] = {{1.225f, 101325, 288.15f, 1.7894e-5f}, {0.3639f, 22632, 216.65f, 1.4216e-5f}};
    for (const auto [density, pressure, temperature, viscosity] : cases) {
        const AirData air(density, pressure, temperature);
        EXPECT_NEAR(air.dynamicViscosityCoefficient, viscosity, 1e-9f) << temperature;
        EXPECT_NEAR(air.kinematicViscosityCoefficient, viscosity / density, viscosity / density * 1e-4f) << temperature;
        // A speed of 10 and a length of 2 make the factor of 20.
        EXPECT_NEAR(air.ComputeReynoldsNumber(10, 2), density * 20 / viscosity, density * 20 / viscosity * 1e-4f);
        EXPECT_FLOAT_EQ(air.theta, temperature / 288.15f);
        EXPECT_FLOAT_EQ(air.speedOfSound, 340.294f * std::sqrt(temperature / 288.15f));
    }
}

TEST(GenericAtmosphere, IsTheOrbitersModelWithTheActivityGiven) {
    const DateTime noon = DateTime(2024, 6, 10).AddSeconds(12 * 3600);
    for (const float altitude : {1000.0f, 30'000.0f, 400'000.0f}) {
        const AirData air = AtmosphereNRLMSISE::ComputeAirData(noon, 34, -117, altitude, 150, 150, 4);
        const qlor::AirData orbiters = qlor::AtmosphereNRLMSISE::ComputeAirData(noon, 34, -117, altitude);
        // The comparison is exact: the given flux of 150 and index of 4 have to be the activity
        // that the orbiter's model uses by itself.
        EXPECT_EQ(air.density, orbiters.density) << altitude;
        EXPECT_EQ(air.temperature, orbiters.temperature) << altitude;
        EXPECT_FLOAT_EQ(air.pressure, air.density * 287 * air.temperature);
        EXPECT_GT(air.dynamicViscosityCoefficient, 0);
    }
    const auto density = [&](double flux, double ap) {
        // Activity is compared at 400 km, where it shows strongly in the density.
        return AtmosphereNRLMSISE::ComputeAirData(noon, 34, -117, 400'000, flux, flux, ap).density;
    };
    EXPECT_GT(density(250, 4), 2 * density(150, 4)) << "a stronger sun heats and lifts the upper air";
    EXPECT_GT(density(150, 100), density(150, 4)) << "and so does a magnetic storm";
}

}  // namespace
}  // namespace qlor::Physics
