#pragma once

#include "flight/air/air_data.h"

namespace qlor::Physics {

/// The air at one place with its viscosities, for drag that depends on the Reynolds number.
struct AirData : AirState {
    AirData() : AirData(AirState()) {}
    AirData(float density, float pressure, float temperature) : AirData(AirState(density, pressure, temperature)) {}
    explicit AirData(const AirState& air);

    /// Of a body `length` metres long moving at `velocity` m/s through this air.
    float ComputeReynoldsNumber(float velocity, float length) const;

    float dynamicViscosityCoefficient;    ///< Pa·s, by Sutherland's law
    float kinematicViscosityCoefficient;  ///< m²/s
};

}  // namespace qlor::Physics
