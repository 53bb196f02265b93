#pragma once

#include "engine/time/date_time.h"
#include "flight/air/air_data.h"
#include "flight/air/nrlmsise/nrlmsise.h"

namespace qlor::AtmosphereNRLMSISE {

/// The model's input for a date (UTC), a place (degrees) and an altitude (metres above the ellipsoid), with average
/// solar and magnetic activity.
nrlmsise_input InputAt(DateTime dateTime, float latitude, float longitude, float altitude);

/// The total mass density and the temperature of the model's output, with the pressure of air of that density and
/// temperature.
AirState AirOf(const nrlmsise_output& output);

/// The air by the NRLMSISE-00 model, for average solar and magnetic activity. `dateTime` is UTC, the place is in
/// degrees, and `altitude` in metres above the ellipsoid.
AirData ComputeAirData(DateTime dateTime, float latitude, float longitude, float altitude);

}  // namespace qlor::AtmosphereNRLMSISE
