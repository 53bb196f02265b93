/*
 * Converts between geodetic coordinates, planet-fixed positions and the Mercator plane, and
 * derives surface normals, local axes and radii from an ellipsoid of revolution about y. Queries
 * for points off the surface first find the nearest surface point, then take the normal there.
 * Angles enter and leave in degrees and are radians only inside the formulas.
 */
#include "foundation/geodesy/geoid.h"

#include <algorithm>

#include "foundation/numeric/math_utils.h"

namespace qlor {
namespace {

using MathUtils::square;

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace

const Geoid Geoid::WGS84 = GeoidAsset().MakeGeoid();
const Geoid Geoid::Null = GeoidWithAxes(0, 0);

// The square roots need a >= b > 0. A polar axis longer than the equatorial one makes eSquared
// negative and e NaN.
Geoid::Geoid(double a, double b, double f, double eSquared, double ePrimeSquared)
    : a(a),
      b(b),
      f(f),
      e(std::sqrt(eSquared)),
      eSquared(eSquared),
      ePrime(std::sqrt(ePrimeSquared)),
      ePrimeSquared(ePrimeSquared),
      dimensions(a, b, a),
      mercatorSize(a * kPi) {}

Geoid Geoid::GeoidWithAxes(double semiMajorAxis, double semiMinorAxis) {
    const double a = semiMajorAxis;
    const double b = semiMinorAxis;
    // The default axes of GeoidAsset give a flattening of about 0.0033528 and an eSquared of about
    // 0.0066944.
    return {a, b, 1 - b / a, 1 - square(b) / square(a), square(a) / square(b) - 1};
}

double3 Geoid::GeodeticToEcef(double longitudeDeg, double latitudeDeg) const {
    const double longitude = longitudeDeg * kRadiansPerDegree;
    const double latitude = latitudeDeg * kRadiansPerDegree;
    // This is the length of the surface normal from the point to the polar axis. At the equator it
    // is a; at a pole it is a² / b, which the factor 1 - eSquared below brings back to b.
    const double n = a / std::sqrt(1 - eSquared * square(std::sin(latitude)));
    return {-std::sin(longitude) * std::cos(latitude) * n, std::sin(latitude) * n * (1 - eSquared),
            std::cos(longitude) * std::cos(latitude) * n};
}

double3 Geoid::GeodeticToEcef(double longitudeDeg, double latitudeDeg, double altitudeMeters) const {
    const double3 surface = GeodeticToEcef(longitudeDeg, latitudeDeg);
    return surface + altitudeMeters * NormalAt(surface);
}

/// Heikkinen's closed form, in his symbols.
double3 Geoid::EcefToGeodetic(const double3& ecef) const {
    const double r2 = square(ecef.x) + square(ecef.z);
    const double r = std::sqrt(r2);
    const double y2 = square(ecef.y);
    const double e4 = square(eSquared);

    // For a point on the equatorial plane at r = a + h, F, c and P are 0 and s and Q are 1, so r0
    // = a. U and V then both equal r - eSquared * a, and the altitude comes out as U - b² / a = h.
    const double F = 54 * square(b) * y2;
    const double G = r2 + (1 - eSquared) * y2 - eSquared * (square(a) - square(b));
    const double c = e4 * F * r2 / (G * G * G);
    const double s = std::cbrt(1 + c + std::sqrt(c * c + 2 * c));
    const double P = F / (3 * square(s + 1 / s + 1) * square(G));
    const double Q = std::sqrt(1 + 2 * e4 * P);
    // At a pole this is 0, and rounding can take it below.
    const double radicand = square(a) / 2 * (1 + 1 / Q) - P * (1 - eSquared) * y2 / (Q * (1 + Q)) - P * r2 / 2;
    const double r0 = -P * eSquared * r / (1 + Q) + std::sqrt(std::max(radicand, 0.0));

    const double t2 = square(r - eSquared * r0);
    const double U = std::sqrt(y2 + t2);
    const double V = std::sqrt((1 - eSquared) * y2 + t2);
    const double z0 = square(b) * ecef.y / (a * V);
    // x is negated because +x points to 90° west: x = -a with z = 0 gives longitude 90.
    return {std::atan2(-ecef.x, ecef.z) * kDegreesPerRadian,
            std::atan2(ecef.y + ePrimeSquared * z0, r) * kDegreesPerRadian, U * (1 - square(b) / (a * V))};
}

double Geoid::Altitude(const double3& position) const {
    const double fromAxis = std::sqrt(square(position.x) + square(position.z));
    double x0, x1;
    // Symmetry about y reduces the problem to a two-dimensional ellipse, and the absolute value
    // folds the southern half onto the northern. Only the distance is used here, not the nearest
    // point in x0 and x1.
    return MathUtils::DistancePointEllipse(a, b, fromAxis, std::abs(position.y), x0, x1);
}

double3 Geoid::ProjectToSurface(const double3& position) const {
    const double fromAxis = std::sqrt(square(position.x) + square(position.z));
    double x0, x1;
    MathUtils::DistancePointEllipse(a, b, fromAxis, std::abs(position.y), x0, x1);
    // On the polar axis there is no horizontal direction to scale, and the test avoids 0 / 0.
    const double scale = fromAxis == 0 ? 0 : x0 / fromAxis;
    return {position.x * scale, glm::sign(position.y) * x1, position.z * scale};
}

double3 Geoid::GravityDirection(const double3& position) const { return -NormalAt(ProjectToSurface(position)); }

quaternion Geoid::LocalFrameRotationAt(const double3& fixedPosition) const {
    const float3 up = NormalAt(ProjectToSurface(fixedPosition));
    if (up == float3(0)) return kNoRotation;
    // At a pole every horizontal direction is equally valid, so kRight stands in for east. At
    // latitude 0, longitude 0, up is (0, 0, 1), east is (-1, 0, 0) and their cross product gives
    // north as (0, 1, 0).
    const float3 east = up.x == 0 && up.z == 0 ? kRight : float3(glm::normalize(double3(-up.z, 0, up.x)));
    return FromAxes(east, up, glm::normalize(glm::cross(east, up)));
}

double Geoid::GeocentricRadiusAt(const double3& direction) const {
    // Dividing by the axes turns the ellipsoid into a unit sphere, and multiplying back lands on
    // the surface along the same direction. (0, 5, 0) gives b; a zero direction has no result.
    return glm::length(glm::normalize(direction / dimensions) * dimensions);
}

double Geoid::GeocentricRadiusAt(double latitude) const {
    const double aCos = a * std::cos(latitude * kRadiansPerDegree);
    const double bSin = b * std::sin(latitude * kRadiansPerDegree);
    // The latitude is geodetic, not the angle at the centre. 0 gives a and 90 gives b.
    return std::sqrt((square(a * aCos) + square(b * bSin)) / (square(aCos) + square(bSin)));
}

double Geoid::GeodeticLatitudeForPointOnSurfaceEcef(const double3& pointEcef) const {
    return std::asin(NormalAt(pointEcef).y) * kDegreesPerRadian;
}

double3 Geoid::NormalAt(const double3& surfacePoint) const {
    // The gradient of the ellipsoid's equation points along x / a², y / b², z / a², which is the
    // normal only for a point on the surface.
    return SafeNormalize(surfacePoint / (dimensions * dimensions));
}

double2 Mercator::LongitudeLatitudeToMercator(double longitudeDeg, double latitudeDeg) {
    // Latitude 0 maps to about 0, and y grows without bound towards the poles, so callers need
    // latitudes strictly between -90 and 90.
    return {longitudeDeg * kRadiansPerDegree, std::log(std::tan(latitudeDeg * kRadiansPerDegree / 2 + kPi / 4))};
}

void Mercator::MercatorToLongitudeLatitude(const double2& mercatorPos, double& longitudeDeg, double& latitudeDeg) {
    longitudeDeg = mercatorPos.x * kDegreesPerRadian;
    latitudeDeg = 2 * std::atan(std::exp(mercatorPos.y)) * kDegreesPerRadian - 90;
}

// Ground distance per map unit relative to the equator: at latitude 60 it is 0.5.
double Mercator::MercatorScale(double latitudeDeg) { return std::cos(latitudeDeg * kRadiansPerDegree); }

}  // namespace qlor
