#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace qlor::AtmosphereNRLMSISE {

// The model was fitted with these roundings.
inline constexpr double kRadiansPerDegree = 1.74533e-2;
inline constexpr double kRadiansPerDay = 1.72142e-2;
inline constexpr double kRadiansPerHour = 0.2618;
inline constexpr double kRadiansPerSecond = 7.2722e-5;

/// (cos, sin). The dot product of two is the cosine of the angle between them.
inline double2 Phasor(double radians) { return {std::cos(radians), std::sin(radians)}; }

/// The fitted coefficients of one quantity's variation over the globe and the year.
struct Coefficients {
    double operator[](int index) const { return values[index]; }

    std::vector<double> values;
    /// Each value taken as a day of the year, for those that are phases. This spares an evaluation most of its cosines.
    std::vector<double2> annualPhase;
    std::vector<double2> semiannualPhase;
};

/// The model's tables, under their published names.
struct Parameters {
    /// Read from `assets/atmosphere-parameters.json` on first use. Throws a FileError if that is damaged.
    static const Parameters& Get();
    /// The tables from the text of that file. Throws what the JSON reader throws, or an Error that names the row.
    static Parameters Parse(std::string_view json);

    Coefficients pt;                   ///< exospheric temperature
    Coefficients ps;                   ///< temperature gradient at the lower boundary (120 km)
    std::array<Coefficients, 9> pd;    ///< at the lower boundary: He, O, N2, temperature, O2, Ar, H, N, anomalous O
    std::array<Coefficients, 4> ptl;   ///< temperature nodes of the lower thermosphere
    std::array<Coefficients, 10> pma;  ///< nodes and gradients below it
    std::array<double, 10> ptm;        ///< the means that go with `pt`, `ps` and `ptl`
    std::array<double, 10> pavgm;      ///< and with `pma`
    std::array<std::array<double, 10>, 8> pdm;  ///< mean density, mixing and chemistry of each species
    std::array<std::array<double, 25>, 2> pdl;  ///< fitted factors on those
};

}  // namespace qlor::AtmosphereNRLMSISE
