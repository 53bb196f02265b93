/*
 * Blends two sets of instrument values and makes random ones, so that a demonstration can move
 * from one random set to the next without a flight.
 */
#include "displays/primary_flight_display.h"

#include "engine/core/random.h"
#include "engine/math/math.h"

namespace qlor {

PrimaryFlightDisplay PrimaryFlightDisplay::Lerp(const PrimaryFlightDisplay& lhs, const PrimaryFlightDisplay& rhs,
                                                float t) {
    using Pfd = PrimaryFlightDisplay;
    // Copying a whole side settles the texts; at exactly 0.5 they are still those of `lhs`. The
    // loop then replaces the numbers, so a number field added to the struct must join the list, or
    // it will jump halfway instead of gliding.
    Pfd result = t > 0.5f ? rhs : lhs;
    for (const auto number : {&Pfd::Heading,
                              &Pfd::Pitch,
                              &Pfd::Roll,
                              &Pfd::AdfHeading,
                              &Pfd::AdfOffset,
                              &Pfd::Velocity,
                              &Pfd::Alpha,
                              &Pfd::Altitude,
                              &Pfd::VerticalSpeed,
                              &Pfd::Acceleration,
                              &Pfd::DeltaIncline,
                              &Pfd::XTrack,
                              &Pfd::KEAS,
                              &Pfd::Beta,
                              &Pfd::glideslopeError,
                              &Pfd::groundtrackError,
                              &Pfd::bankError,
                              &Pfd::AltASL,
                              &Pfd::AltitudeDot,
                              &Pfd::AltitudeDoubleDot,
                              &Pfd::Mach}) {
        // The qualified name is needed, because inside this member function plain `Lerp` finds the
        // member itself.
        result.*number = qlor::Lerp(lhs.*number, rhs.*number, t);
    }
    return result;
}

// Fields not set here keep their defaults, so `Acceleration`, `Beta` and the guidance errors stay
// at 0.
PrimaryFlightDisplay PrimaryFlightDisplay::GenerateRandom() {
    const auto whole = [](int from, int below) { return static_cast<float>(Random::Shared().Range(from, below)); };
    PrimaryFlightDisplay result;
    result.Velocity = whole(0, 500);
    result.Heading = whole(0, 360);
    result.Pitch = whole(-60, 60);
    result.Roll = whole(-70, 70);
    result.AdfHeading = whole(0, 360);
    result.AdfOffset = whole(-1, 1);
    result.Altitude = whole(0, 500000);
    result.DeltaIncline = whole(0, 4000) / 0.01f;
    result.DAP = result.Throttle = "AUTO";
    result.KEAS = whole(0, 13320);
    result.Alpha = whole(-90, 90);
    // Uses `Velocity`, which must be set first: at 400 the result lies between 80 and 400.
    result.VerticalSpeed = Random::Shared().Range(0.2f, 1.0f) * result.Velocity;
    return result;
}

}  // namespace qlor
