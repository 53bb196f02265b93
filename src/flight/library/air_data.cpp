/*
 * Derives viscosities from the air's temperature and density, and Reynolds numbers from them.
 */
#include "flight/library/air_data.h"

#include <cmath>

namespace qlor::Physics {
namespace {

// Sutherland's law for air.
constexpr float kSutherlandFactor = 1.458e-6f;    // Pa·s/√K
constexpr float kSutherlandTemperature = 110.4f;  // K

}  // namespace

// The kinematic value reads the dynamic one, so their declaration order must stay. At 288.15 K the
// dynamic viscosity is about 1.79e-5 Pa·s.
AirData::AirData(const AirState& air)
    : AirState(air),
      dynamicViscosityCoefficient(kSutherlandFactor * std::pow(temperature, 1.5f) /
                                  (temperature + kSutherlandTemperature)),
      kinematicViscosityCoefficient(dynamicViscosityCoefficient / density) {}

float AirData::ComputeReynoldsNumber(float velocity, float length) const {
    return density * velocity * length / dynamicViscosityCoefficient;
}

}  // namespace qlor::Physics
