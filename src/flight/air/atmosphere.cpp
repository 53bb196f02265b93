/*
 * Wraps the NRLMSISE-00 model: converts date and place to its input, runs it, and reduces its
 * output to an air state.
 */
#include "flight/air/atmosphere.h"

namespace qlor::AtmosphereNRLMSISE {
namespace {

constexpr float kGasConstantOfAir = 287;  // J/(kg·K)

}  // namespace

nrlmsise_input InputAt(DateTime dateTime, float latitude, float longitude, float altitude) {
    // Also gives the local solar time below: noon UTC at 90° east is 90 / 15 + 12 = 18 h.
    const double secondOfDay = static_cast<double>(dateTime.TicksOfDay()) / kTicksPerSecond;
    return {.doy = dateTime.DayOfYear(),
            .sec = secondOfDay,
            .alt = altitude * 0.001,
            .g_lat = latitude,
            .g_long = longitude,
            .lst = longitude / 15.0 + secondOfDay / 3600};
}

AirState AirOf(const nrlmsise_output& output) {
    const auto density = static_cast<float>(output.d[kMass]);
    const auto temperature = static_cast<float>(output.t[1]);
    // The ideal gas law: 1.225 kg/m³ at 288.15 K gives about 101,306 Pa.
    return {density, density * kGasConstantOfAir * temperature, temperature};
}

AirData ComputeAirData(DateTime dateTime, float latitude, float longitude, float altitude) {
    return AirData(AirOf(gtd7d(InputAt(dateTime, latitude, longitude, altitude))));
}

}  // namespace qlor::AtmosphereNRLMSISE
