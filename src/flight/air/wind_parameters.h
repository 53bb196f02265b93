#pragma once

namespace qlor {

/// The wind of one flight.
struct WindParameters {
    float Direction = 0;   ///< degrees clockwise from north; see `AirData::ComputeWind` for the sign
    float Speed = 0;       ///< knots, equivalent
    float Gust = 0;        ///< knots; also widens the wander of the direction
    float Turbulence = 0;  ///< 0 calm to 1 severe

    bool operator==(const WindParameters&) const = default;
};

}  // namespace qlor
