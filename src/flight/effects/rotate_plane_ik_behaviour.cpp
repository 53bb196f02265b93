/*
 * Solves a two-arm linkage as the meeting of two circles, one about each pivot with its arm as
 * radius. Solve zeroes both hinges, measures the arms in the plane of the first pivot's parent,
 * finds the two possible joints and converts each into a pair of hinge angles. The pair with the
 * smaller squared change from the previous angles is applied. The static helpers fix the plane's
 * coordinate order, on which the signs in Solve depend.
 */
#include "flight/effects/rotate_plane_ik_behaviour.h"

#include <cmath>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace qlor {
namespace {

using Axis = RotatePlaneIKBehaviour::Axis;

[[noreturn]] void BadAxis(Axis axis) { throw ArgumentError("{0}", static_cast<int>(axis)); }

float Degrees(float2 v) { return glm::degrees(std::atan2(v.y, v.x)); }

/// A point in scene space, in the plane coordinates of `frame`.
float2 InPlane(const SceneObject& frame, float3 scene, Axis axis) {
    return RotatePlaneIKBehaviour::ProjectVectorToPlane(frame.PointToLocal(scene), axis);
}

}  // namespace

float RotatePlaneIKBehaviour::PlaneAngle(const float3& e, Axis axis) {
    // A hinge at 120° about X can read as 60° with the other two angles at 180°; 180 - 60 gives
    // the 120° back. One of those other angles is enough to tell the two readings apart.
    const auto flipped = [](float other, float angle) { return std::abs(other - 180) < 90 ? 180 - angle : angle; };
    switch (axis) {
        case Axis::X: return flipped(e.y, e.x);
        case Axis::Y: return flipped(e.x, e.y);
        case Axis::Z: return flipped(e.y, e.z);
    }
    BadAxis(axis);
}

float2 RotatePlaneIKBehaviour::ProjectVectorToPlane(const float3& v, Axis axis) {
    switch (axis) {
        // In the orders used for X and Y, a positive turn about the axis makes the plane angle
        // fall, while for Z it rises. ProjectVectorFromPlane must keep the same orders.
        case Axis::X: return {v.z, v.y};
        case Axis::Y: return {v.x, v.z};
        case Axis::Z: return {v.x, v.y};
    }
    BadAxis(axis);
}

float3 RotatePlaneIKBehaviour::ProjectVectorFromPlane(const float2& v, Axis axis) {
    switch (axis) {
        case Axis::X: return {0, v.y, v.x};
        case Axis::Y: return {v.x, 0, v.y};
        case Axis::Z: return {v.x, v.y, 0};
    }
    BadAxis(axis);
}

float3 RotatePlaneIKBehaviour::AxisVector(Axis axis) {
    switch (axis) {
        case Axis::X: return {1, 0, 0};
        case Axis::Y: return {0, 1, 0};
        case Axis::Z: return {0, 0, 1};
    }
    BadAxis(axis);
}

bool RotatePlaneIKBehaviour::SolveQuadraticEquation(float a, float b, float c, float& x1, float& x2) {
    // A discriminant of zero means that the circles just touch, and gives the same root twice. `a`
    // must not be zero; Solve passes s² + 1.
    const float d = b * b - 4 * a * c;
    if (d < 0) {
        x1 = x2 = std::nanf("");
        return false;
    }
    x1 = (std::sqrt(d) - b) / (2 * a);
    x2 = (-b - std::sqrt(d)) / (2 * a);
    return true;
}

float RotatePlaneIKBehaviour::angleDelta(float a, float b) {
    // One turn is added or taken off, which covers angles from -360 up to 720. For 350 and 10 the
    // difference of 340 becomes 20, and the result is 400.
    const auto wrap = [](float angle) { return angle < 0 ? angle + 360 : angle >= 360 ? angle - 360 : angle; };
    float delta = std::fmod(std::abs(wrap(a) - wrap(b)), 360.0f);
    if (delta > 180) delta = 360 - delta;
    return delta * delta;
}

// Both pivots need a parent, and both tips must exist. The angles found by the previous call are
// read back from the pivots, so the choice of solution carries on from frame to frame.
bool RotatePlaneIKBehaviour::Solve() {
    SceneObject& pivotA = *HingeA.Pivot;
    SceneObject& pivotB = *HingeB.Pivot;
    pivotA.SetLocalPosition(float3(0));
    pivotB.SetLocalPosition(float3(0));
    const float a0 = PlaneAngle(pivotA.LocalEulerAngles(), Plane);
    const float b0 = PlaneAngle(pivotB.LocalEulerAngles(), Plane);
    // The tips have to be measured with both hinges at zero, since the new angles are set as
    // absolute ones. The old angles must therefore be read before this.
    pivotA.SetLocalEulerAngles(float3(0));
    pivotB.SetLocalEulerAngles(float3(0));

    const SceneObject& parentA = *pivotA.Parent();
    const SceneObject& parentB = *pivotB.Parent();
    float2 pB = InPlane(parentA, pivotB.Position(), Plane) - InPlane(parentA, pivotA.Position(), Plane);
    const float2 tA = InPlane(parentA, HingeA.Tip->Position(), Plane) - InPlane(parentA, pivotA.Position(), Plane);
    const float2 tB = InPlane(parentA, HingeB.Tip->Position(), Plane) - InPlane(parentA, pivotA.Position(), Plane);
    const float rA2 = glm::dot(tA, tA);
    const float rB2 = glm::dot(tB - pB, tB - pB);
    const float phiA = Degrees(InPlane(pivotA, HingeA.Tip->Position(), Plane));
    const float phiB = Degrees(InPlane(pivotB, HingeB.Tip->Position(), Plane));

    // The circles about both pivots meet where a line crosses the first. The line is written as a function of the
    // first coordinate, which fails as the pivots come level in the second, so then the two coordinates change places
    // and change back for the joint.
    const bool swapped = std::abs(pB.y) < std::abs(pB.x);
    if (swapped) pB = {pB.y, pB.x};
    const float s = -pB.x / pB.y;
    // Subtracting one circle's equation from the other leaves the line y = k + s·x. With pivots at
    // (0, 0) and (0, 6) and both arms 5 long, s is 0, k is 3 and the roots are 4 and -4, so the
    // joints are (4, 3) and (-4, 3).
    const float k = (pB.y * pB.y + pB.x * pB.x + rA2 - rB2) / (2 * pB.y);
    float x1 = 0, x2 = 0;
    // Pivots that coincide in the plane give 0 / 0 for `s`, which is caught before the quadratic
    // is tried.
    if (!std::isfinite(s) || !SolveQuadraticEquation(s * s + 1, 2 * k * s, k * k - rA2, x1, x2)) {
        LogWarning("Rotate plane IK {0} has no solution", pivotA.name);
        return false;
    }
    const auto joint = [&](float x) {
        const float2 point{x, k + s * x};
        return swapped ? float2(point.y, point.x) : point;
    };
    struct Candidate {
        float a, b, cost;
    };
    const auto candidate = [&](float x) {
        const float2 point = joint(x);
        // The joint is relative to pivot A, yet serves as a point in its parent's space, because
        // that pivot was moved to the parent's origin above.
        const float3 scene = parentA.PointToScene(ProjectVectorFromPlane(point, Plane));
        const float alphaA = Degrees(point);
        // Hinge B turns relative to its own parent, which may be oriented differently from A's, so
        // the joint goes through scene space first.
        const float alphaB = Degrees(InPlane(parentB, scene, Plane) - InPlane(parentB, pivotB.Position(), Plane));
        // With the arm at 90° at rest and the joint at 120°, the hinge turns by 30° about Z but by
        // -30° about X or Y.
        const float angleA = Plane == Axis::Z ? alphaA - phiA : phiA - alphaA;
        const float angleB = Plane == Axis::Z ? alphaB - phiB : phiB - alphaB;
        return Candidate{angleA, angleB, angleDelta(angleA, a0) + angleDelta(angleB, b0)};
    };
    const Candidate first = candidate(x1), second = candidate(x2);
    const Candidate& best = first.cost < second.cost ? first : second;
    pivotA.SetLocalEulerAngles(AxisVector(Plane) * best.a);
    pivotB.SetLocalEulerAngles(AxisVector(Plane) * best.b);
    return true;
}

void RotatePlaneIKBehaviour::OnLateUpdate() { Solve(); }

void RotatePlaneIKBehaviour::OnDisable() {
    // A pivot may have been destroyed before its linkage is disabled.
    if (HingeA.Pivot) HingeA.Pivot->SetLocalEulerAngles(float3(0));
    if (HingeB.Pivot) HingeB.Pivot->SetLocalEulerAngles(float3(0));
}

}  // namespace qlor
