#pragma once

#include <string_view>
#include <vector>

#include "flight/aero/aerodynamics_model.h"
#include "flight/gear/gear_settings.h"
#include "flight/gear/wheel_model.h"

namespace qlor {

/// The orbiter's tunable data, from `assets/airframe.json`. Points are in body axes: metres from the centre of mass,
/// x right, y up, z forward.
struct Airframe {
    struct Leg {
        WheelSettings wheel;
        float3 mount{0};  ///< the wheel's centre at full compression
        float3 pivot{0};  ///< where the leg is hinged and its drag acts
    };

    /// Throws a FileError that names the file and what is wrong in it.
    static Airframe Load();
    /// Throws an Error that names what is missing or wrong.
    static Airframe Parse(std::string_view json);

    AerodynamicsModel aerodynamics;
    GearSettings gear;
    Leg leftMain;
    Leg rightMain;
    Leg nose;
    float3 chuteMount{0};
    float3 radarAltitudeReference{0};            ///< between the centres of the extended main wheels
    float3 pilotEye{0};                          ///< of the commander, in the left seat
    std::vector<std::vector<float3>> structure;  ///< convex pieces; it is a crash when one touches the ground
};

}  // namespace qlor
