#pragma once

#include "engine/math/math.h"
#include "flight/air/wind_parameters.h"

namespace qlor {

/// The air at one place, and its ratios to the standard atmosphere at sea level.
struct AirState {
    static constexpr float T0 = 288.15f;   ///< K, at sea level in the standard atmosphere
    static constexpr float P0 = 101325;    ///< Pa
    static constexpr float Rho0 = 1.225f;  ///< kg/m³
    static constexpr float A0 = 340.294f;  ///< m/s

    AirState() : AirState(Rho0, P0, T0) {}
    AirState(float airDensity, float airPressure, float airTemperature);

    float density;       ///< kg/m³
    float pressure;      ///< Pa
    float temperature;   ///< K
    float speedOfSound;  ///< m/s
    float sigma;         ///< density over `Rho0`
    float theta;         ///< temperature over `T0`
};

/// The state of the air at one place, as the flight model uses it.
struct AirData : AirState {
    using AirState::AirState;
    AirData() = default;
    explicit AirData(const AirState& air) : AirState(air) {}

    /// The wind on the vehicle in m/s and scene axes, with slow gusts and a wandering direction. It points away from
    /// `wind.Direction`, and the flight model adds it to the vehicle's velocity, so the air in fact moves *toward*
    /// that direction; flights are prepared with 180° added.
    ///
    /// It dies away as `groundSpeed` (m/s) falls to 40, so that it cannot push the vehicle off the runway.
    /// `chuteWind` receives the wind without that cap.
    float3 ComputeWind(float time, float groundSpeed, float altitudeFt, const WindParameters& wind,
                       float3& chuteWind) const;
};

/// The share of gusts and turbulence felt at a height: 1 up to 15,000 ft, falling to 0.25 at 30,000 ft.
float GustAltitudeFactor(float altitudeFt);

}  // namespace qlor
