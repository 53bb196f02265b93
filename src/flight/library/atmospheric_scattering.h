#pragma once

#include <array>
#include <string>

namespace qlor::Physics {

/// The U.S. Standard Atmosphere 1976 up to 84.852 km geopotential altitude: seven layers, in each of which the
/// temperature changes linearly with geopotential altitude. Plain data and functions, despite the name.
struct AtmosphericScattering {
    struct Parameters {
        float density;       ///< kg/m³
        float pressure;      ///< Pa
        float temperature;   ///< K
        float speedOfSound;  ///< m/s
        float sigma;         ///< density over that at sea level

        /// "rho = …, p = …, t = …°C speed of sound = …m/s".
        std::string ToString() const;
    };

    /// Bases of the layers, geopotential km.
    static constexpr std::array<float, 8> _htab{0, 11, 20, 32, 47, 51, 71, 84.852f};
    /// Temperatures at the bases, K.
    static constexpr std::array<float, 8> _ttab{288.15f, 216.65f, 216.65f, 228.65f,
                                                270.65f, 270.65f, 214.65f, 186.946f};
    /// Pressures at the bases over that at sea level.
    static constexpr std::array<float, 8> _ptab{
        1, 0.2233611f, 5.403295e-2f, 8.566678e-3f, 1.094560e-3f, 6.606353e-4f, 3.904683e-5f, 3.685009e-6f};
    /// Temperature gradients, K per geopotential km.
    static constexpr std::array<float, 8> _gtab{-6.5f, 0, 1, 2.8f, 0, -2.8f, -2, 0};

    static constexpr float _earthRadius = 6369000;  ///< m, for geopotential altitude
    static constexpr float _gmr = 34.163195f;       ///< K/km: g0 M / R, the hydrostatic constant
    static constexpr float _t0 = 288.15f;           ///< K
    static constexpr float _p0 = 101325;            ///< Pa
    static constexpr float _rho0 = 1.225f;          ///< kg/m³
    static constexpr float _a0 = 340.294f;          ///< m/s

    /// Density (`sigma`), pressure (`delta`) and temperature (`theta`) at `altitude` metres over those at sea level.
    /// Below sea level the lowest layer carries on, and above 84.852 km the layer from 71 km.
    static void ComputeRatios(float altitude, float& sigma, float& delta, float& theta);
    static Parameters ComputeParameters_old(float altitude);
};

}  // namespace qlor::Physics
