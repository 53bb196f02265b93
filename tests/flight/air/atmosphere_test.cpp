/*
 * Compares the atmosphere model with a table of reference results, then checks the functions built
 * on it against simple physics. The table is read from a CSV file beside the tests and drives the
 * model with its metric switch off; the other tests keep the default units. The last test goes
 * through the call that turns a date and a place into air data.
 */
#include "flight/air/atmosphere.h"

#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/format.h"
#include "flight/air/nrlmsise/nrlmsise.h"

namespace qlor::AtmosphereNRLMSISE {
namespace {

/// The model's published test cases; an empty cell reads 0.
std::vector<std::vector<double>> ReferenceCases() {
    std::istringstream file(ReadFile(canonical(AssetPath("")) / "../tests/flight/air/atmosphere_reference.csv"));
    std::vector<std::vector<double>> rows;
    std::string line;
    // The first getline drops the header. Within a row, getline yields no cell after a trailing
    // comma, so the last column has to be filled.
    for (std::getline(file, line); std::getline(file, line);) {
        std::istringstream cells(line);
        rows.emplace_back();
        for (std::string cell; std::getline(cells, cell, ',');)
            rows.back().push_back(ParseNumber<double>(cell).value_or(0));
    }
    return rows;
}

TEST(Atmosphere, MatchesThePublishedCases) {
    const auto cases = ReferenceCases();
    ASSERT_EQ(cases.size(), 17);
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases.data());
        nrlmsise_input input{0,     static_cast<int>(row[0]), row[1], row[2], row[3], row[4], row[5], row[6], row[7],
                             row[8]};
        // Column 9 fills the whole ap history, and the switch value -1 below makes the model use
        // that history in place of the daily figure.
        input.ap_a.a.fill(row[9]);
        nrlmsise_flags flags;
        flags.switches[kMetricUnits] = 0;
        flags.switches[kMagnetic] = row[9] != 0 ? -1 : 1;

        const nrlmsise_output output = gtd7(input, flags);
        // The tolerance is relative, so where the table holds 0 the model must give exactly 0.
        for (int i = 0; i < kDensityCount; ++i) EXPECT_NEAR(output.d[i], row[10 + i], row[10 + i] * 1e-6) << "d" << i;
        for (int i = 0; i < 2; ++i) EXPECT_NEAR(output.t[i], row[19 + i], row[19 + i] * 1e-6) << "t" << i;
    }
}

TEST(Atmosphere, WeighsHotOxygenOnlyForDrag) {
    const nrlmsise_input input{.doy = 172, .alt = 1000};
    const nrlmsise_output plain = gtd7(input);
    const double hotOxygen = plain.d[kAnomalousO] * 16 * 1.66e-27;
    EXPECT_NEAR(gtd7d(input).d[kMass] - plain.d[kMass], hotOxygen, hotOxygen * 1e-9);
}

TEST(Atmosphere, FindsPressureLevels) {
    for (const double millibar : {1000.0, 500.0, 1.0, 1e-3, 1e-7}) {
        nrlmsise_input input{.doy = 172, .g_lat = 35};
        const auto& [d, t] = ghp7(input, {}, millibar);
        // The ideal gas law, p = nkT, turns the particle count back into pressure; dividing by 100
        // gives millibars.
        const double particles = d[kHe] + d[kO] + d[kN2] + d[kO2] + d[kAr] + d[kH] + d[kN];
        EXPECT_NEAR(particles * 1.3806e-23 * t[1] / 100, millibar, millibar * 1e-3);
        // This holds because ghp7 writes the altitude it found into input, which therefore can't
        // be const.
        EXPECT_EQ(gtd7(input).t[1], t[1]);
    }
}

TEST(Atmosphere, GivesAirDataForADateAndPlace) {
    // 29,000 s is 8.06 h UTC, and 70° west takes off 4.67 h.
    const float localTimeError = 0.01f;  // The published case is at 16 h, where 3.4 h is true.
    const AirData air = ComputeAirData(DateTime(2001, 6, 21).AddSeconds(29'000), 60, -70, 10'000);
    EXPECT_NEAR(air.density, 0.4059139f, 0.4f * localTimeError);
    EXPECT_NEAR(air.temperature, 227.418f, 227 * localTimeError);
    EXPECT_FLOAT_EQ(air.pressure, air.density * 287 * air.temperature);
    // sqrt(1.4 * 287 * 227.418) is about 302.3.
    EXPECT_NEAR(air.speedOfSound, 302.3f, 1.5f);
}

}  // namespace
}  // namespace qlor::AtmosphereNRLMSISE
