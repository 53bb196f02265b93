/*
 * Runs the shared atmosphere model with the caller's solar and magnetic activity, which replace
 * the values in the prepared input, and adds viscosities to the result.
 */
#include "flight/library/atmosphere.h"

namespace qlor::Physics::AtmosphereNRLMSISE {

AirData ComputeAirData(DateTime dateTime, float latitude, float longitude, float altitude, double f107a, double f107,
                       double ap) {
    nrlmsise_input input = qlor::AtmosphereNRLMSISE::InputAt(dateTime, latitude, longitude, altitude);
    input.f107A = f107a;
    input.f107 = f107;
    input.ap = ap;
    return AirData(qlor::AtmosphereNRLMSISE::AirOf(gtd7d(input, flags)));
}

}  // namespace qlor::Physics::AtmosphereNRLMSISE
