#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace qlor {

/// Keeps a planar linkage of two hinged arms closed: late in every frame it turns both hinges about one axis so that
/// the tips of the arms meet, choosing of the two ways the one nearest the hinges' last angles. Disabled, it leaves
/// both hinges at rest. Angles are degrees.
class RotatePlaneIKBehaviour final : public Component {
public:
    enum class Axis { X, Y, Z };

    /// A hinge and the end of the arm that it turns.
    struct HingeMount {
        Handle<SceneObject> Pivot;
        Handle<SceneObject> Tip;
    };

    RotatePlaneIKBehaviour(HingeMount hingeA, HingeMount hingeB, Axis plane)
        : HingeA(std::move(hingeA)), HingeB(std::move(hingeB)), Plane(plane) {}

    HingeMount HingeA, HingeB;
    Axis Plane;

    // The linkage's geometry. Each throws an ArgumentError that names an axis other than X, Y or Z.

    /// The angle about `axis` of a hinge turned by `euler`, also from the flipped readings of ToEuler.
    static float PlaneAngle(const float3& euler, Axis axis);
    /// The two coordinates that lie in the plane normal to `axis`.
    static float2 ProjectVectorToPlane(const float3& vector, Axis axis);
    static float3 ProjectVectorFromPlane(const float2& vector, Axis axis);
    static float3 AxisVector(Axis axis);
    /// The roots of a·x² + b·x + c, false and NaN for none.
    static bool SolveQuadraticEquation(float a, float b, float c, float& x1, float& x2);
    /// The square of the shorter way round between two angles.
    static float angleDelta(float a, float b);

    /// Poses the hinges now; false, with both at rest, when the arms cannot meet.
    bool Solve();

private:
    void OnLateUpdate() override;
    void OnDisable() override;
};

}  // namespace qlor
