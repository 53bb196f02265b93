/*
 * Works out the temperature at an altitude, and the density of a gas there relative to a reference
 * altitude, from two profiles stacked at a join. `ThermosphereProfile` uses Bates's formula from
 * the join up and hands lower altitudes to a `SplineLayer`, whose top takes its temperature and
 * gradient from that formula. Both measure height as the geopotential distance from `Gravity`,
 * which lets hydrostatic balance be integrated in closed form.
 */
#include "flight/air/nrlmsise/profiles.h"

#include <algorithm>
#include <cmath>

#include "flight/air/nrlmsise/parameters.h"

namespace qlor::AtmosphereNRLMSISE {
namespace {

constexpr double kGasConstant = 831.4;  // for gravity in cm/s² and heights in km
constexpr double kMaxExponent = 50;

}  // namespace

Gravity::Gravity(double latitude) {
    const double flattening = std::cos(2 * kRadiansPerDegree * latitude);
    mSurface = 980.616 * (1 - 0.0026373 * flattening);
    // The radius for which inverse-square gravity weakens at the rate in the divisor, turned from
    // cm to km. At 45° `flattening` is about 0, which gives 2 * 980.616 / 3.085462e-6 * 1e-5 =
    // 6356 km.
    mRadius = 2 * mSurface / (3.085462e-6 + 2.27e-9 * flattening) * 1e-5;
}

double Gravity::Ratio(double altitude, double base) const {
    const double nearness = (mRadius + base) / (mRadius + altitude);
    return nearness * nearness;
}

double Gravity::ScaleHeight(double altitude, double mass, double temperature) const {
    return kGasConstant * temperature / (mSurface * Ratio(altitude, 0) * mass);
}

SplineLayer::SplineLayer(const Gravity& gravity, std::span<const Node> nodes, double topGradient, double bottomGradient)
    : mGravity(gravity), mTop(nodes.front()), mPieceCount(static_cast<int>(nodes.size()) - 1) {
    // Needs two to five nodes at distinct altitudes: the arrays hold five, and `chord` divides by
    // the distance between neighbours.
    const int last = mPieceCount;
    std::array<double, kMaxNodes> x{}, y{}, slope{}, coupling{};
    for (int i = 0; i <= last; ++i) {
        x[i] = -gravity.Geopotential(nodes[i].altitude, mTop.altitude);
        y[i] = 1 / nodes[i].temperature;
    }
    // With x growing downward and y = 1/T, two minus signs cancel and dy/dx is the gradient over
    // T². At the bottom a kilometre of altitude spans `Ratio` geopotential kilometres, hence the
    // division.
    slope[0] = topGradient * y[0] * y[0];
    slope[last] = bottomGradient * y[last] * y[last] / gravity.Ratio(nodes[last].altitude, mTop.altitude);

    // The inner slopes that make the curvature continuous solve a tridiagonal system.
    const auto chord = [&](int i) { return (y[i + 1] - y[i]) / (x[i + 1] - x[i]); };
    // Forward elimination, then back substitution from the bottom up. The end slopes are given, so
    // `coupling[0]` stays 0; with two nodes neither loop runs.
    for (int i = 1; i < last; ++i) {
        const double before = x[i] - x[i - 1];
        const double after = x[i + 1] - x[i];
        const double pivot = 2 * (before + after) - after * coupling[i - 1];
        coupling[i] = before / pivot;
        slope[i] = (3 * (after * chord(i - 1) + before * chord(i)) - after * slope[i - 1]) / pivot;
    }
    for (int i = last - 1; i > 0; --i) slope[i] -= coupling[i] * slope[i + 1];

    for (int i = 0; i < last; ++i) {
        const double width = x[i + 1] - x[i];
        // `integralBefore` reads the previous piece, so the pieces must be filled from the top
        // down.
        mPieces[i] = {.start = x[i],
                      .cubic = {y[i], slope[i], (3 * chord(i) - 2 * slope[i] - slope[i + 1]) / width,
                                (slope[i] + slope[i + 1] - 2 * chord(i)) / (width * width)},
                      .integralBefore = i == 0 ? 0 : mPieces[i - 1].Integral(x[i])};
    }
}

double SplineLayer::Piece::Value(double x) const {
    const double d = x - start;
    return cubic[0] + d * (cubic[1] + d * (cubic[2] + d * cubic[3]));
}

double SplineLayer::Piece::Integral(double x) const {
    const double d = x - start;
    return integralBefore + d * (cubic[0] + d * (cubic[1] / 2 + d * (cubic[2] / 3 + d * cubic[3] / 4)));
}

const SplineLayer::Piece& SplineLayer::PieceAt(double x) const {
    int index = mPieceCount - 1;
    while (index > 0 && x < mPieces[index].start) --index;
    return mPieces[index];
}

double SplineLayer::Temperature(double altitude) const {
    const double depth = -mGravity.Geopotential(altitude, mTop.altitude);
    return 1 / PieceAt(depth).Value(depth);
}

double SplineLayer::DensityRatio(double altitude, double mass, double diffusion) const {
    const double depth = -mGravity.Geopotential(altitude, mTop.altitude);
    const Piece& piece = PieceAt(depth);
    // The integral of 1/T over the scale height at 1 K. For mass 28, 950 cm/s² at the top and a
    // uniform 200 K, 10 km of depth gives 0.05 / 0.03126 = 1.6 scale heights, or 4.95 times the
    // density.
    const double scaleHeights = piece.Integral(depth) / mGravity.ScaleHeight(mTop.altitude, mass, 1);
    return std::pow(mTop.temperature * piece.Value(depth), 1 + diffusion) *
           std::exp(std::max(scaleHeights, -kMaxExponent));
}

// `mLower` must stay the last member declared: `JoinSpline` reads the others and writes the join
// temperature into `mNodes`.
ThermosphereProfile::ThermosphereProfile(const Gravity& gravity, const Shape& shape, const Nodes& nodes,
                                         double bottomGradient)
    : mGravity(gravity), mShape(shape), mNodes(nodes), mBottomGradient(bottomGradient), mLower(JoinSpline()) {}

ThermosphereProfile ThermosphereProfile::Isothermal(double temperature) const {
    // Equal boundary and exospheric temperatures make Bates's formula constant, so the join gets
    // this temperature and a gradient of 0.
    return {mGravity, {mShape.boundaryAltitude, temperature, temperature, mShape.steepness}, mNodes, mBottomGradient};
}

SplineLayer ThermosphereProfile::JoinSpline() {
    SplineLayer::Node& join = mNodes.front();
    join.temperature = BatesTemperature(join.altitude);
    // The derivative of `BatesTemperature` at the join, so that the temperature has no kink there.
    const double gradient = (mShape.exosphericTemperature - join.temperature) * mShape.steepness *
                            mGravity.Ratio(join.altitude, mShape.boundaryAltitude);
    return {mGravity, mNodes, gradient, mBottomGradient};
}

double ThermosphereProfile::BatesTemperature(double altitude) const {
    const double rise = mShape.exosphericTemperature - mShape.boundaryTemperature;
    const double height = mGravity.Geopotential(altitude, mShape.boundaryAltitude);
    return mShape.exosphericTemperature - rise * std::exp(-mShape.steepness * height);
}

double ThermosphereProfile::Temperature(double altitude) const {
    return altitude < mNodes.front().altitude ? mLower.Temperature(altitude) : BatesTemperature(altitude);
}

double ThermosphereProfile::DensityRatio(double altitude, double mass, double diffusion) const {
    // Below the join, the formula is taken only as far as the join, and the spline's ratio, which
    // is relative to the join, multiplies the result.
    const double upper = std::max(altitude, mNodes.front().altitude);
    const double scaleHeight = mGravity.ScaleHeight(mShape.boundaryAltitude, mass, mShape.exosphericTemperature);
    const double cooling = mShape.boundaryTemperature / BatesTemperature(upper);
    const double thinning = std::exp(-mGravity.Geopotential(upper, mShape.boundaryAltitude) / scaleHeight);
    const double bates =
        std::pow(cooling, 1 + diffusion + 1 / (mShape.steepness * scaleHeight)) * std::min(thinning, kMaxExponent);
    return altitude < upper ? bates * mLower.DensityRatio(altitude, mass, diffusion) : bates;
}

}  // namespace qlor::AtmosphereNRLMSISE
