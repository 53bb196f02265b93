#pragma once

#include "flight/air/atmosphere.h"
#include "flight/library/air_data.h"

/// The orbiter's model of the atmosphere, with switches of its own and with the solar and magnetic activity given.
namespace qlor::Physics::AtmosphereNRLMSISE {

using qlor::AtmosphereNRLMSISE::ap_array;
using qlor::AtmosphereNRLMSISE::ghp7;
using qlor::AtmosphereNRLMSISE::gtd7;
using qlor::AtmosphereNRLMSISE::gtd7d;
using qlor::AtmosphereNRLMSISE::nrlmsise_flags;
using qlor::AtmosphereNRLMSISE::nrlmsise_input;
using qlor::AtmosphereNRLMSISE::nrlmsise_output;

/// The switches that `ComputeAirData` evaluates with: all on.
inline const nrlmsise_flags flags;

/// The air at a date, a place (degrees) and an altitude (metres above the ellipsoid) for that solar flux (its 81-day
/// mean and the previous day's) and daily magnetic index. The date is taken as universal time.
AirData ComputeAirData(DateTime dateTime, float latitude, float longitude, float altitude, double f107a, double f107,
                       double ap);

}  // namespace qlor::Physics::AtmosphereNRLMSISE
