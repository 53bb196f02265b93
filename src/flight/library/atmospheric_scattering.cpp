/*
 * Computes standard-atmosphere ratios from altitude by finding the layer and integrating from its
 * base, then scales them by the sea-level values.
 */
#include "flight/library/atmospheric_scattering.h"

#include <cmath>

#include "engine/core/format.h"

namespace qlor::Physics {
namespace {

constexpr float kZeroCelsius = 273.15f;  // K

/// The layer whose base is the highest at or below `height` (km), by bisection; the top one is never chosen.
int LayerAt(float height) {
    int lo = 0;
    int hi = static_cast<int>(AtmosphericScattering::_htab.size()) - 1;
    // The base at hi stays above the height. For 25 km, mid is 3, 1 and 2, which ends with lo = 2,
    // the layer from 20 km.
    while (lo + 1 < hi) {
        const int mid = (lo + hi) / 2;
        if (height < AtmosphericScattering::_htab[mid]) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return lo;
}

}  // namespace

std::string AtmosphericScattering::Parameters::ToString() const {
    return Format("rho = {0}, p = {1}, t = {2}°C speed of sound = {3}m/s", density, pressure,
                  temperature - kZeroCelsius, speedOfSound);
}

void AtmosphericScattering::ComputeRatios(float altitude, float& sigma, float& delta, float& theta) {
    // Geometric metres become geopotential kilometres: 20000 m gives 19.94, still in the layer
    // below 20 km.
    const float height = altitude * _earthRadius / (altitude + _earthRadius) / 1000;
    const int i = LayerAt(height);
    const float above = height - _htab[i];
    const float temperature = _ttab[i] + _gtab[i] * above;
    theta = temperature / _ttab[0];
    // A layer without a gradient needs the exponential form, since the power law would divide by
    // zero.
    delta = _gtab[i] != 0 ? _ptab[i] * std::pow(_ttab[i] / temperature, _gmr / _gtab[i])
                          : _ptab[i] * std::exp(-_gmr * above / _ttab[i]);
    // By the ideal gas law, density goes as pressure over temperature.
    sigma = delta / theta;
}

AtmosphericScattering::Parameters AtmosphericScattering::ComputeParameters_old(float altitude) {
    float sigma = 0;
    float delta = 0;
    float theta = 0;
    ComputeRatios(altitude, sigma, delta, theta);
    return {sigma * _rho0, delta * _p0, theta * _t0, std::sqrt(theta) * _a0, sigma};
}

}  // namespace qlor::Physics
