#pragma once

#include <array>

/// NRLMSISE-00, the empirical model of the atmosphere from the ground to space (Picone, Hedin, Drob and Aikin, 2002).
/// Records, switches and entry points carry the model's published names. Evaluations share no state.
namespace qlor::AtmosphereNRLMSISE {

/// What each switch turns on.
enum Switch {
    kMetricUnits,  ///< m⁻³ and kg/m³ in place of cm⁻³ and g/cm³
    kSolarFlux,
    kTimeIndependent,
    kSymmetricalAnnual,
    kSymmetricalSemiannual,
    kAsymmetricalAnnual,
    kAsymmetricalSemiannual,
    kDiurnal,
    kSemidiurnal,
    kMagnetic,  ///< 1 reads `ap`, -1 reads `ap_a`
    kAllUniversalTimeAndLongitude,
    kLongitude,
    kUniversalTime,
    kMagneticUniversalTimeAndLongitude,
    kTerdiurnal,
    kDeparturesFromDiffusion,
    kExosphericTemperature,
    kLowerBoundaryTemperature,
    kThermosphereNodes,
    kTemperatureGradient,
    kMiddleNodes,
    kLowerBoundaryDensity,
    kLowerNodes,
    kTurbopauseScaleHeight,
    kSwitchCount
};

struct nrlmsise_flags {
    /// With everything on.
    nrlmsise_flags() { switches.fill(1); }

    /// 0 off, 1 on, 2 off itself but on in the cross terms of other effects.
    std::array<int, kSwitchCount> switches;
};

struct ap_array {
    /// The daily index; the 3-hour index now and 3, 6 and 9 hours ago; its means 12 to 33 and 36 to 57 hours ago.
    std::array<double, 7> a{};
};

struct nrlmsise_input {
    int year = 0;        ///< not read
    int doy = 1;         ///< day of the year
    double sec = 0;      ///< of the day, universal time
    double alt = 0;      ///< km
    double g_lat = 0;    ///< geodetic, degrees
    double g_long = 0;   ///< degrees east; -1000 or less leaves out all that depends on longitude
    double lst = 0;      ///< local solar time, hours
    double f107A = 150;  ///< 10.7 cm solar flux: its 81-day mean, and the previous day's
    double f107 = 150;
    double ap = 4;  ///< daily magnetic index
    ap_array ap_a;
};

/// The entries of `nrlmsise_output::d`. All but `kMass` are number densities.
enum Density { kHe, kO, kN2, kO2, kAr, kMass, kH, kN, kAnomalousO, kDensityCount };

struct nrlmsise_output {
    std::array<double, kDensityCount> d{};
    std::array<double, 2> t{};  ///< K: of the exosphere, and at the altitude
};

/// The mass density leaves out anomalous oxygen.
nrlmsise_output gtd7(const nrlmsise_input& input, const nrlmsise_flags& flags = {});

/// The mass density includes anomalous oxygen, and so is the one that causes drag.
nrlmsise_output gtd7d(const nrlmsise_input& input, const nrlmsise_flags& flags = {});

/// The model at a pressure level (millibar), whose altitude is left in `input.alt`.
nrlmsise_output ghp7(nrlmsise_input& input, const nrlmsise_flags& flags, double pressure);

}  // namespace qlor::AtmosphereNRLMSISE
