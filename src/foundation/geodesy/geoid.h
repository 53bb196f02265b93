#pragma once

#include "engine/math/math.h"

namespace qlor {

/// The planet's ellipsoid.
///
/// Positions are metres in the planet-fixed frame: from the centre, +y to the north pole, +z to latitude 0 at longitude
/// 0, +x to latitude 0 at 90° west. Latitudes and longitudes are geodetic degrees, north and east positive.
struct Geoid {
    Geoid(double a, double b, double f, double eSquared, double ePrimeSquared);
    static Geoid GeoidWithAxes(double semiMajorAxis, double semiMinorAxis);

    static const Geoid WGS84;
    /// The absence of an ellipsoid: zero axes, and NaN for the ratios.
    static const Geoid Null;

    double3 GeodeticToEcef(double longitudeDeg, double latitudeDeg) const;
    double3 GeodeticToEcef(double longitudeDeg, double latitudeDeg, double altitudeMeters) const;
    /// (longitude, latitude, altitude)
    double3 EcefToGeodetic(const double3& ecef) const;

    /// The distance to the surface, which is positive below it too.
    double Altitude(const double3& position) const;
    double3 ProjectToSurface(const double3& position) const;
    /// The inward unit normal at the nearest point of the surface.
    double3 GravityDirection(const double3& position) const;
    /// Takes x to east, y to up and z to north. The identity at the centre.
    quaternion LocalFrameRotationAt(const double3& fixedPosition) const;

    double GeocentricRadiusAt(const double3& direction) const;
    double GeocentricRadiusAt(double latitude) const;
    double GeodeticLatitudeForPointOnSurfaceEcef(const double3& pointEcef) const;

    double a;  ///< Equatorial semi-axis.
    double b;  ///< Polar semi-axis.
    double f;  ///< Flattening.
    double e, eSquared;
    double ePrime, ePrimeSquared;
    double3 dimensions;   ///< (a, b, a)
    double mercatorSize;  ///< Half the equator, with π in single precision.

private:
    double3 NormalAt(const double3& surfacePoint) const;
};

struct GeoidAsset {
    double semiMajorAxis = 6378137;
    double semiMinorAxis = 6356752.3142;

    Geoid MakeGeoid() const { return Geoid::GeoidWithAxes(semiMajorAxis, semiMinorAxis); }
};

/// The unit Mercator plane: x is the longitude in radians.
namespace Mercator {

double2 LongitudeLatitudeToMercator(double longitudeDeg, double latitudeDeg);
void MercatorToLongitudeLatitude(const double2& mercatorPos, double& longitudeDeg, double& latitudeDeg);
double MercatorScale(double latitudeDeg);

}  // namespace Mercator

}  // namespace qlor
