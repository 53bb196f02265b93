#pragma once

#include <array>
#include <span>

/// Temperature against altitude, and the density of a gas at rest in it. Altitudes are km, masses atomic units.
namespace qlor::AtmosphereNRLMSISE {

/// Gravity at one latitude.
class Gravity {
public:
    explicit Gravity(double latitude);

    /// The height of `altitude` over `base`, as it would be if gravity kept its strength at `base`.
    double Geopotential(double altitude, double base) const {
        return (altitude - base) * (mRadius + base) / (mRadius + altitude);
    }
    /// Gravity at `altitude` over gravity at `base`.
    double Ratio(double altitude, double base) const;
    /// The height over which a gas of one temperature thins by e.
    double ScaleHeight(double altitude, double mass, double temperature) const;

private:
    double mSurface;  ///< cm/s²
    double mRadius;   ///< km
};

/// A layer whose inverse temperature is a cubic spline through up to five nodes.
class SplineLayer {
public:
    struct Node {
        double altitude;
        double temperature;
    };

    /// `nodes` run from the top down; the gradients are in K/km. Beyond the nodes the end pieces carry on.
    SplineLayer(const Gravity& gravity, std::span<const Node> nodes, double topGradient, double bottomGradient);

    double Temperature(double altitude) const;
    /// The density at `altitude` over that at the top. `diffusion` is the gas's thermal diffusion factor.
    double DensityRatio(double altitude, double mass, double diffusion = 0) const;

private:
    static constexpr int kMaxNodes = 5;

    /// One piece of the spline: the coefficients of a cubic in the distance from its start.
    struct Piece {
        double start;
        std::array<double, 4> cubic;
        double integralBefore;

        double Value(double x) const;
        double Integral(double x) const;
    };

    const Piece& PieceAt(double x) const;

    Gravity mGravity;
    Node mTop;
    std::array<Piece, kMaxNodes - 1> mPieces{};  ///< against the geopotential depth below the top
    int mPieceCount;
};

/// The thermosphere: Bates's profile, which rises toward the exospheric temperature, on top of a spline layer.
class ThermosphereProfile {
public:
    struct Shape {
        double boundaryAltitude;  ///< where densities are given
        double boundaryTemperature;
        double exosphericTemperature;
        double steepness;  ///< per km
    };

    using Nodes = std::array<SplineLayer::Node, 5>;

    /// The first of `nodes` is where the two profiles join; its temperature is filled in here.
    ThermosphereProfile(const Gravity& gravity, const Shape& shape, const Nodes& nodes, double bottomGradient);

    /// The same lower nodes under an upper part of one temperature.
    ThermosphereProfile Isothermal(double temperature) const;

    double Temperature(double altitude) const;
    /// The density at `altitude` over that at the boundary.
    double DensityRatio(double altitude, double mass, double diffusion) const;

private:
    double BatesTemperature(double altitude) const;
    SplineLayer JoinSpline();

    Gravity mGravity;
    Shape mShape;
    Nodes mNodes;
    double mBottomGradient;
    SplineLayer mLower;
};

}  // namespace qlor::AtmosphereNRLMSISE
