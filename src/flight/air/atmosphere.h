#pragma once

#include "engine/time/date_time.h"
#include "flight/air/air_data.h"

namespace qlor::AtmosphereNRLMSISE {

/// The air by the NRLMSISE-00 model, for average solar and magnetic activity. `dateTime` is UTC, the place is in
/// degrees, and `altitude` in metres above the ellipsoid.
AirData ComputeAirData(DateTime dateTime, float latitude, float longitude, float altitude);

}  // namespace qlor::AtmosphereNRLMSISE
