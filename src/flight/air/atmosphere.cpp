#include "flight/air/atmosphere.h"

#include "flight/air/nrlmsise/nrlmsise.h"

namespace qlor::AtmosphereNRLMSISE {
namespace {

constexpr float kGasConstantOfAir = 287;  // J/(kg·K)

}  // namespace

AirData ComputeAirData(DateTime dateTime, float latitude, float longitude, float altitude) {
    const double secondOfDay = static_cast<double>(dateTime.TicksOfDay()) / kTicksPerSecond;
    const nrlmsise_output output = gtd7d({.doy = dateTime.DayOfYear(),
                                          .sec = secondOfDay,
                                          .alt = altitude * 0.001,
                                          .g_lat = latitude,
                                          .g_long = longitude,
                                          .lst = longitude / 15.0 + secondOfDay / 3600});
    const auto density = static_cast<float>(output.d[kMass]);
    const auto temperature = static_cast<float>(output.t[1]);
    return {density, density * kGasConstantOfAir * temperature, temperature};
}

}  // namespace qlor::AtmosphereNRLMSISE
