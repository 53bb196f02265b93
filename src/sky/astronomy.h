#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace qlor {

/// Turns the sun, the moon and the stars to where they stand at `timeTicksUTC` for an observer at `latitude` and
/// `longitude`. It has no clock of its own: the application and the flight write all three.
///
/// Directions are in the observer's frame, x east, y up, z north, which the sky objects' parent must carry. The sky's
/// sidereal angle is 90 degrees at the epoch, where the true one is 100.7, so the whole sky runs 43 minutes late.
class Astronomy : public Component {
public:
    /// An orbit round the earth, in the ecliptic frame of date: x toward the vernal equinox, z toward the north pole.
    struct KeplerElements {
        static constexpr double KEPLER_ERROR_TOLERANCE = 1e-7;  ///< Degrees.

        double N = 0;  ///< Longitude of the ascending node, degrees.
        double i = 0;  ///< Inclination, degrees.
        double w = 0;  ///< Argument of perigee, degrees.
        double a = 0;  ///< Semi-major axis, metres.
        double e = 0;  ///< Eccentricity.
        double M = 0;  ///< Mean anomaly, degrees.

        /// On the unperturbed orbit, in metres.
        double3 ComputePosition() const;
    };

    struct KeplerElementsAndRates {
        KeplerElements start;  ///< At day 0, which is 1999-12-31 00:00 UTC.
        KeplerElements rate;   ///< Per day.

        KeplerElements ComputeElementsAtTime(double d) const;
    };

    /// The +z of the sun's and the moon's pivots runs along their light, so the body is toward -z.
    struct Setup {
        Handle<SceneObject> sunObject;
        Handle<SceneObject> sunRing;       ///< Its y axis lies along the planet's.
        Handle<SceneObject> moonRotation;  ///< The moon's pivot.
        Handle<SceneObject> moonObject;    ///< A child of the pivot, put at a thousandth of the moon's distance.
    };

    static constexpr double kAstronomicalUnit = 149'597'870'700.0;
    /// Day 0, in seconds since the epoch.
    static constexpr double kReferenceTime = -31'708'800.0;
    /// The epoch, 2001-01-01 00:00 UTC, in ticks.
    static const std::int64_t kTimeOffset;

    explicit Astronomy(Setup setup) : mObjects(std::move(setup)) {}

    /// Ticks of 100 ns since 0001-01-01 00:00 UTC. Any value gives a sky.
    std::int64_t timeTicksUTC = 0;
    /// Degrees, north and east positive.
    float latitude = 0;
    float longitude = 0;
    /// The next frame places everything at once, and clears this.
    bool init = true;
    /// The part of the way to the targets that is still left after a second.
    float interpolationSpeed = 0.005f;

    /// The sine of the sun's declination, smoothed like the sky.
    static float tilt();

    /// Unit vectors from the observer toward the body at any time. They are not smoothed and change nothing.
    float3 GetSunDirection(std::int64_t timeTicksUTC) const;
    float3 GetMoonDirection(std::int64_t timeTicksUTC) const;

    /// Sets the targets from the clock and the observer's place.
    void Compute();

    /// Where the sun and the moon are from the earth's centre, `absoluteTime` seconds after the epoch.
    static void ComputeKepler(double absoluteTime, double3& sun, double3& moon);
    /// From the moon's and the sun's elements of the same day, with the sun's pull on the moon.
    static double3 ComputeMoonPositionAtTime(const KeplerElements& M, const KeplerElements& S);
    /// The same angle in [0, 360).
    static double Rev(double x);

private:
    void OnUpdate() override;

    /// From the equatorial frame to the observer's.
    quaternion ObserverTurn(float siderealAngle) const;
    float3 DirectionOf(const double3& ecliptic, double absoluteTime) const;

    Setup mObjects;
    quaternion mStarRotation = kNoRotation;
    quaternion mSunRotation = kNoRotation;
    quaternion mSunRingRotation = kNoRotation;
    quaternion mMoonRotation = kNoRotation;
    float3 mMoonPosition{0};
    float mTilt = 0;
    quaternion mCurrentStarRotation = kNoRotation;
};

}  // namespace qlor
