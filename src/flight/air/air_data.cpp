/*
 * Derives the ratios of an air state to sea level, and the wind from smooth noise over time. The
 * wind depends only on its arguments and the air's density ratio, so equal inputs give equal wind
 * and nothing has to be stepped.
 */
#include "flight/air/air_data.h"

#include <algorithm>
#include <cmath>

#include "flight/constants.h"
#include "foundation/numeric/simplex_noise.h"

namespace qlor {
namespace {

constexpr float kWindCeilingFt = 60000;
constexpr float kWindFadeFt = 10000;

float3 WindDirection(float time, const WindParameters& wind) {
    // The swing grows with the gusts: noise of 1 turns the wind by 0.2 rad without gusts and by
    // 0.6 rad at a gust of 10.
    const float wander = SimplexNoise::sdnoise1(0.1f * time) * 0.4f * (wind.Gust * 0.1f + 0.5f);
    const float angle = wind.Direction * kDegToRad + wander;
    return {-std::sin(angle), 0, -std::cos(angle)};
}

/// True speed in m/s, before the ground slows it.
float WindSpeed(float time, float altitudeFt, float sigma, const WindParameters& wind) {
    // Without this the fade below would turn negative above the ceiling and reverse the wind.
    if (altitudeFt > kWindCeilingFt) return 0;
    const float gust =
        (0.5f * SimplexNoise::sdnoise1(0.25f * time) + 0.5f) * GustAltitudeFactor(altitudeFt) * wind.Gust;
    // The root turns equivalent airspeed into true airspeed: at a quarter of sea-level density the
    // speed doubles.
    const float speed = (wind.Speed + gust) / Constants::MetersPerSecondToKtots * std::sqrt(1 / sigma);
    return speed * std::min(1.0f, (kWindCeilingFt - altitudeFt) / kWindFadeFt);
}

}  // namespace

AirState::AirState(float airDensity, float airPressure, float airTemperature)
    : density(airDensity),
      pressure(airPressure),
      temperature(airTemperature),
      speedOfSound(A0 * std::sqrt(airTemperature / T0)),
      sigma(airDensity / Rho0),
      theta(airTemperature / T0) {}

float3 AirData::ComputeWind(float time, float groundSpeed, float altitudeFt, const WindParameters& wind,
                            float3& chuteWind) const {
    // Half the wind at 0 ft, all of it from 100 ft up.
    const float groundFactor = std::min(1.0f, altitudeFt / 200 + 0.5f);
    const float speed = WindSpeed(time, altitudeFt, sigma, wind) * groundFactor;
    const float3 direction = WindDirection(time, wind);
    chuteWind = direction * speed;
    // At a ground speed of 60 m/s the cap is 10 m/s.
    return direction * std::min(speed, std::max(0.0f, 0.5f * groundSpeed - 20));
}

float GustAltitudeFactor(float altitudeFt) {
    return std::clamp((altitudeFt - 15000) / -15000 * 0.75f + 1, 0.25f, 1.0f);
}

}  // namespace qlor
