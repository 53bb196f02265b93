#pragma once

/// Unit conversions and figures shared by the whole flight. Physics works in SI units; navigation, guidance, the
/// displays and the score work in feet, knots and degrees.
namespace qlor::Constants {

inline constexpr float MetersPerSecondToKtots = 1.9438444f;
inline constexpr float KnotsToMetersPerSecond = 0.51444447f;
inline constexpr float MetersToFeet = 3.28084f;
inline constexpr float FeetToMeters = 0.3048f;
inline constexpr float NewtonsToPounds = 0.22473188f;

inline constexpr float Gravity = 9.81f;  ///< m/s²

inline constexpr float HacBaseRadius = 14000;  ///< ft
inline constexpr float NominalHac = 42532;     ///< ft from the cone's centre to the runway's, along the runway
inline constexpr float MinimumHac = 21266;

/// The simulated time of an event that has not happened.
inline constexpr float Never = 1e9f;

}  // namespace qlor::Constants
