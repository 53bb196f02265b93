/*
 * Places the sun, the moon and the star field by evaluating two orbits round the earth, carrying
 * the results into an equatorial frame and from there into the observer's. OnUpdate has Compute
 * set the targets, then eases the scene objects, the star rotation and the tilt toward them with
 * one common blend. The direction getters share the orbit and rotation helpers but skip the
 * easing. The eased tilt is kept in PerEngine storage instead of the component, which is how the
 * static tilt() can read it.
 */
#include "sky/astronomy.h"

#include <numbers>
#include <span>
#include <utility>

#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "foundation/geodesy/fixed_reference_frame.h"

namespace qlor {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr double kSecondsPerDay = 86'400;
constexpr double kSiderealDay = 86'164.0905;
constexpr float kSiderealAngleAtEpoch = 90;
constexpr float kObliquityRad = 0.4090476f;
constexpr float kMoonDistanceScale = 0.001f;

// N and i stay 0 for the sun, so its orbit lies in the ecliptic plane and its z is 0. The tilt in
// Compute relies on that.
constexpr Astronomy::KeplerElementsAndRates kSun{
    .start = {.w = 282.9404, .a = Astronomy::kAstronomicalUnit, .e = 0.016709, .M = 356.047},
    .rate = {.w = 4.70935e-5, .e = -1.151e-9, .M = 0.9856002585}};
constexpr Astronomy::KeplerElementsAndRates kMoon{
    .start = {.N = 125.1228, .i = 5.1454, .w = 318.0634, .a = 384'386'401.46, .e = 0.0549, .M = 115.3654},
    .rate = {.N = -0.0529538083, .w = 0.1643573223, .M = 13.0649929509}};

/// A periodic term of the moon's motion. Its angle is the sum of these multiples of the two mean anomalies, the mean
/// elongation and the argument of latitude.
struct Perturbation {
    // Degrees in the longitude and latitude tables, metres in the distance table. Multiples left
    // out are 0, so {-1.274, 1, 0, -2} adds -1.274 * sin(Mm - 2D).
    double amplitude;
    int Mm = 0, Ms = 0, D = 0, F = 0;
};

constexpr Perturbation kLongitudeTerms[] = {{-1.274, 1, 0, -2}, {0.658, 0, 0, 2},      {-0.186, 0, 1},
                                            {-0.059, 2, 0, -2}, {-0.057, 1, 1, -2},    {0.053, 1, 0, 2},
                                            {0.046, 0, -1, 2},  {0.041, 1, -1},        {-0.035, 0, 0, 1},
                                            {-0.031, 1, 1, 0},  {-0.015, 0, 0, -2, 2}, {0.011, 1, 0, -4}};
constexpr Perturbation kLatitudeTerms[] = {
    {-0.173, 0, 0, -2, 1}, {-0.055, 1, 0, -2, -1}, {-0.046, 1, 0, -2, 1}, {0.033, 0, 0, 2, 1}, {0.017, 2, 0, 0, 1}};
constexpr Perturbation kDistanceTerms[] = {{-3'699'298, 1, 0, -2}, {-2'933'926, 0, 0, 2}};

const UniformId kStarRotation = "_StarRotation";

struct SmoothedTilt {
    float value = 0;
};

double Sin(double degrees) { return std::sin(degrees * kRadiansPerDegree); }
double Cos(double degrees) { return std::cos(degrees * kRadiansPerDegree); }
double Atan2(double y, double x) { return std::atan2(y, x) / kRadiansPerDegree; }

/// Solves Kepler's equation by Newton's method, in degrees.
double EccentricAnomaly(double M, double e) {
    const double eDegrees = e / kRadiansPerDegree;
    double E = M + eDegrees * Sin(M);
    double step;
    do {
        // The step is applied before it is tested, so the last small correction counts too. With M
        // = 90 and e = 0.0549 the guess starts near 93.1455 and settles near 93.1408. The divisor
        // stays positive as long as e is below 1.
        step = (M - (E - eDegrees * Sin(E))) / (1 - e * Cos(E));
        E += step;
    } while (std::abs(step) >= Astronomy::KeplerElements::KEPLER_ERROR_TOLERANCE);
    return E;
}

// The subtraction is done on integers because tick counts near 6.3e17 are beyond what a double
// holds exactly: converted first, they would round to multiples of 128 ticks.
double SecondsSinceEpoch(std::int64_t ticks) {
    // Unsigned, so that the earliest tick counts wrap round instead of overflowing.
    return double(std::int64_t(std::uint64_t(ticks) - std::uint64_t(Astronomy::kTimeOffset))) * 1e-7;
}

float SiderealAngle(double absoluteTime) {
    // Whole turns are dropped in double, before the narrowing to float costs digits. Half a
    // sidereal day gives 180 + 90 = 270.
    return float(std::fmod(absoluteTime / kSiderealDay * 360, 360)) + kSiderealAngleAtEpoch;
}

/// The equatorial frame has y toward the north pole, and a body's vector in it runs along the body's light.
float3 ToEquatorial(const double3& ecliptic) {
    return AngleAxis(kObliquityRad * kRadToDeg, kForward) * float3(-ecliptic.y, ecliptic.z, ecliptic.x);
}

void TurnToward(SceneObject& object, const quaternion& target, float blend) {
    object.SetLocalRotation(Slerp(object.LocalRotation(), target, blend));
}

}  // namespace

const std::int64_t Astronomy::kTimeOffset = 730'485 * kTicksPerDay;

double3 Astronomy::KeplerElements::ComputePosition() const {
    const double E = EccentricAnomaly(M, e);
    // The earth sits at a focus, the origin: E = 0 gives x = a * (1 - e), the perigee.
    const double2 inPlane{a * (Cos(E) - e), a * std::sqrt(1 - e * e) * Sin(E)};
    // Measured along the orbit from the ascending node, which is why N and i alone can then turn
    // it into the ecliptic frame.
    const double u = Atan2(inPlane.y, inPlane.x) + w;
    return glm::length(inPlane) * double3(Cos(u) * Cos(N) - Sin(u) * Sin(N) * Cos(i),
                                          Cos(u) * Sin(N) + Sin(u) * Cos(N) * Cos(i), Sin(u) * Sin(i));
}

Astronomy::KeplerElements Astronomy::KeplerElementsAndRates::ComputeElementsAtTime(double d) const {
    return {start.N + rate.N * d, start.i + rate.i * d, start.w + rate.w * d,
            start.a + rate.a * d, start.e + rate.e * d, Rev(start.M + rate.M * d)};
}

double Astronomy::Rev(double x) {
    const double remainder = std::fmod(x, 360);
    return remainder < 0 ? remainder + 360 : remainder;
}

double3 Astronomy::ComputeMoonPositionAtTime(const KeplerElements& M, const KeplerElements& S) {
    const double meanLongitude = Rev(M.N + M.w + M.M);
    // The sun's N is 0, so w + M is its whole mean longitude.
    const double D = Rev(meanLongitude - Rev(S.w + S.M));
    const double F = Rev(meanLongitude - M.N);
    const auto sum = [&](std::span<const Perturbation> terms, double (*wave)(double)) {
        double total = 0;
        for (const Perturbation& t : terms) total += t.amplitude * wave(t.Mm * M.M + t.Ms * S.M + t.D * D + t.F * F);
        return total;
    };

    const double3 p = M.ComputePosition();
    const double r = glm::length(p);
    const double longitude = Rev(Atan2(p.y, p.x)) + sum(kLongitudeTerms, Sin);
    const double latitude = std::asin(p.z / r) / kRadiansPerDegree + sum(kLatitudeTerms, Sin);
    return (r + sum(kDistanceTerms, Cos)) *
           double3(Cos(longitude) * Cos(latitude), Sin(longitude) * Cos(latitude), Sin(latitude));
}

void Astronomy::ComputeKepler(double absoluteTime, double3& sun, double3& moon) {
    // At the epoch absoluteTime is 0 and d is 31,708,800 / 86,400 = 367.
    const double d = (absoluteTime - kReferenceTime) / kSecondsPerDay;
    const KeplerElements sunElements = kSun.ComputeElementsAtTime(d);
    sun = sunElements.ComputePosition();
    moon = ComputeMoonPositionAtTime(kMoon.ComputeElementsAtTime(d), sunElements);
}

float Astronomy::tilt() { return PerEngine<SmoothedTilt>().value; }

// The right factor acts first: it spins the sky about the polar axis, then the left one tips that
// axis. At latitude 90 the pole stays overhead; at latitude 0 it tips a full 90 degrees, from up
// to north.
quaternion Astronomy::ObserverTurn(float siderealAngle) const {
    return AngleAxis(90 - latitude, kRight) * AngleAxis(longitude + siderealAngle, kUp);
}

// ToEquatorial yields the way the light travels, so the sign is flipped to point at the body. The
// component's present latitude and longitude apply, whatever time is asked for.
float3 Astronomy::DirectionOf(const double3& ecliptic, double absoluteTime) const {
    return -glm::normalize(ObserverTurn(SiderealAngle(absoluteTime)) * ToEquatorial(ecliptic));
}

float3 Astronomy::GetSunDirection(std::int64_t timeTicksUTC) const {
    const double t = SecondsSinceEpoch(timeTicksUTC);
    return DirectionOf(kSun.ComputeElementsAtTime((t - kReferenceTime) / kSecondsPerDay).ComputePosition(), t);
}

float3 Astronomy::GetMoonDirection(std::int64_t timeTicksUTC) const {
    const double t = SecondsSinceEpoch(timeTicksUTC);
    double3 sun, moon;
    ComputeKepler(t, sun, moon);
    return DirectionOf(moon, t);
}

void Astronomy::Compute() {
    const double t = SecondsSinceEpoch(timeTicksUTC);
    const float siderealAngle = SiderealAngle(t);
    const quaternion observerTurn = ObserverTurn(siderealAngle);
    double3 sun, moon;
    ComputeKepler(t, sun, moon);

    // With the sun's z at 0, its height over the equator is y * sin(obliquity): 0 at an equinox,
    // about 0.398 at y = 1.
    mTilt = float(glm::normalize(sun).y) * std::sin(kObliquityRad);
    mSunRotation = observerTurn * LookRotation(glm::normalize(ToEquatorial(sun)));
    mMoonRotation = observerTurn * LookRotation(glm::normalize(ToEquatorial(moon)));
    // Only the latitude enters, as the ring needs its axis along the pole and no daily spin.
    mSunRingRotation = AngleAxis(90 - latitude, kRight);
    mMoonPosition = {0, 0, -kMoonDistanceScale * glm::length(ToEquatorial(moon))};
    mStarRotation = AngleAxis(-siderealAngle, kUp) * FixedReferenceFrame::INSTANCE()->sceneToFixedRotation;
}

void Astronomy::OnUpdate() {
    Compute();
    // Raising to the frame time makes the easing independent of the frame rate. At 0.005 and 1/60
    // s the blend is about 0.085, and 60 such frames leave 0.005 of the way.
    const float blend = std::exchange(init, false) ? 1 : 1 - std::pow(interpolationSpeed, Time::Delta());

    TurnToward(*mObjects.sunObject, mSunRotation, blend);
    TurnToward(*mObjects.sunRing, mSunRingRotation, blend);
    TurnToward(*mObjects.moonRotation, mMoonRotation, blend);
    mObjects.moonObject->SetLocalPosition(Lerp(mObjects.moonObject->LocalPosition(), mMoonPosition, blend));
    mCurrentStarRotation = Slerp(mCurrentStarRotation, mStarRotation, blend);
    float& smoothedTilt = PerEngine<SmoothedTilt>().value;
    smoothedTilt = Lerp(smoothedTilt, mTilt, blend);

    const quaternion& q = mCurrentStarRotation;
    Renderer::Get().globals.SetVector(kStarRotation, float4(q.x, q.y, q.z, q.w));
}

}  // namespace qlor
