#pragma once

#include <string>

namespace qlor {

/// The instrument values that the glass-cockpit pages show. The flight model fills one every physics step; the fields
/// without a comment stay zero in a flight.
struct PrimaryFlightDisplay {
    /// Numbers in between (t within 0 to 1), and the texts of `rhs` once t is above 0.5.
    static PrimaryFlightDisplay Lerp(const PrimaryFlightDisplay& lhs, const PrimaryFlightDisplay& rhs, float t);
    /// Values for the pages' demonstration mode.
    static PrimaryFlightDisplay GenerateRandom();

    bool operator==(const PrimaryFlightDisplay&) const = default;

    float Heading = 0;  ///< degrees, 0 to 360
    float Pitch = 0;    ///< degrees, positive nose up
    float Roll = 0;     ///< degrees, positive right wing down
    float AdfHeading = 0;
    float AdfOffset = 0;
    float Velocity = 0;  ///< KEAS
    float Alpha = 0;     ///< degrees, against the ground velocity
    float Altitude = 0;  ///< ft above the runway; by radar below 10,000 ft
    float VerticalSpeed = 0;
    float Acceleration = 0;  ///< normal load, g
    float DeltaIncline = 0;
    float XTrack = 0;
    std::string DAP;
    std::string Throttle;       ///< "AUTO"
    float KEAS = 0;             ///< the same as `Velocity`
    float Beta = 0;             ///< degrees, positive when slipping to the right
    float glideslopeError = 0;  ///< -1 to 1, positive when high
    float groundtrackError = 0;
    float bankError = 0;          ///< about -1 to 1, positive when guidance wants more right bank
    float AltASL = 0;             ///< ft above the ellipsoid
    float AltitudeDot = 0;        ///< ft/s
    float AltitudeDoubleDot = 0;  ///< ft/s²
    float Mach = 0;               ///< true airspeed over the speed of sound
};

}  // namespace qlor
