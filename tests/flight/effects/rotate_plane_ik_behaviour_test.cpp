/*
 * Tests the solver that turns two hinged arms in a common plane until their tips meet. The first
 * tests cover its static helpers: moving between space and the plane, reading angles, and solving
 * the quadratic. The linkage tests then build small scene trees, call Solve directly and look at
 * where the tips ended up. Both arms hang below one frame object that carries the solver.
 */
#include "flight/effects/rotate_plane_ik_behaviour.h"

#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

using IK = RotatePlaneIKBehaviour;
using Axis = IK::Axis;

TEST(RotatePlaneIK, ProjectsOntoEachPlaneAndBack) {
    const float3 v{1, 2, 3};
    // The order of the plane's coordinates depends on the axis: for X it is (z, y), for Y (x, z)
    // and for Z (x, y). Going back leaves 0 along the axis, so that component is lost.
    const struct {
        Axis axis;
        float2 inPlane;
        float3 back;
    } cases[] = {{Axis::X, {3, 2}, {0, 2, 3}}, {Axis::Y, {1, 3}, {1, 0, 3}}, {Axis::Z, {1, 2}, {1, 2, 0}}};
    for (const auto& [axis, inPlane, back] : cases) {
        EXPECT_EQ(IK::ProjectVectorToPlane(v, axis), inPlane);
        EXPECT_EQ(IK::ProjectVectorFromPlane(inPlane, axis), back);
        EXPECT_EQ(glm::dot(IK::AxisVector(axis), back), 0);
    }
}

TEST(RotatePlaneIK, ReadsFlippedEulerAnglesAsOneTurn) {
    EXPECT_EQ(IK::PlaneAngle({30, 0, 0}, Axis::X), 30);
    // Half turns about the other two axes equal a half turn about this one with the angle
    // reversed, so 30 reads as 180 - 30 = 150.
    EXPECT_EQ(IK::PlaneAngle({30, 180, 180}, Axis::X), 150);
    EXPECT_EQ(IK::PlaneAngle({180, 40, 180}, Axis::Y), 140);
    EXPECT_EQ(IK::PlaneAngle({0, 0, 75}, Axis::Z), 75);
}

TEST(RotatePlaneIK, MeasuresTheShortWayRound) {
    // The result is the square of the difference in degrees, without a sign. 90 and 300 are 210
    // apart one way and 150 the other, and 150² = 22,500.
    const struct {
        float a, b, squared;
    } cases[] = {{10, 20, 100}, {350, 10, 400}, {-10, 10, 400}, {360, 0, 0}, {0, 180, 32400}, {90, 300, 22500}};
    for (const auto& [a, b, squared] : cases) EXPECT_FLOAT_EQ(IK::angleDelta(a, b), squared) << a << " " << b;
}

TEST(RotatePlaneIK, SolvesQuadraticsOrSaysThereIsNoRoot) {
    float x1 = 0, x2 = 0;
    EXPECT_TRUE(IK::SolveQuadraticEquation(1, -3, 2, x1, x2));
    // The larger root comes first, an order that the choice between two joints relies on further
    // down.
    EXPECT_EQ(x1, 2);
    EXPECT_EQ(x2, 1);
    EXPECT_FALSE(IK::SolveQuadraticEquation(1, 0, 1, x1, x2));
    // Without a real root both outputs are overwritten with NaN, so the earlier 2 and 1 can't be
    // taken for results.
    EXPECT_TRUE(std::isnan(x1) && std::isnan(x2));
}

TEST(RotatePlaneIK, RejectsAnAxisThatIsNone) {
    const Axis bad = static_cast<Axis>(3);
    EXPECT_THROW(IK::AxisVector(bad), ArgumentError);
    EXPECT_THROW(IK::PlaneAngle({}, bad), ArgumentError);
    EXPECT_THROW(IK::ProjectVectorToPlane({}, bad), ArgumentError);
}

/// Two unit arms, each hinged on a mount of its own.
class LinkageTest : public EngineTest {
protected:
    // The mount holds the fixed position and the hinge below it starts unturned, so the hinge's
    // local rotation is purely what the solver sets. The tip lies one unit along the plane's
    // second coordinate.
    IK::HingeMount Arm(SceneObject& parent, float2 pivot, Axis axis) {
        SceneObject& mount = parent.AddChild("Mount", {.position = IK::ProjectVectorFromPlane(pivot, axis)});
        SceneObject& hinge = mount.AddChild("Pivot");
        SceneObject& tip = hinge.AddChild("Tip", {.position = IK::ProjectVectorFromPlane({0, 1}, axis)});
        return {hinge, tip};
    }
};

TEST_F(LinkageTest, TurnsBothHingesUntilTheTipsMeet) {
    for (const Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
        // Both distances, about 1.17 and 1, are below 2, the reach of two unit arms.
        for (const float2 apart : {float2(0.6f, 1), float2(1, 0)}) {
            // A tilted frame shows that the solver works in the frame's plane and not in world
            // axes.
            SceneObject& frame = SceneObject::Create("Linkage", {.rotation = FromEuler(10, 20, 30)});
            const IK::HingeMount a = Arm(frame, {0, 0}, axis);
            const IK::HingeMount b = Arm(frame, apart, axis);
            IK& linkage = frame.Add<IK>(a, b, axis);
            ASSERT_TRUE(linkage.Solve());
            EXPECT_LT(glm::distance(a.Tip->Position(), b.Tip->Position()), 1e-4f)
                << static_cast<int>(axis) << " " << apart.x;
            frame.Destroy();
        }
    }
}

TEST_F(LinkageTest, TakesTheSecondJointWhenBothCostTheSame) {
    // Arms lying along the line between their pivots, toward each other: the joints above and below are as near.
    SceneObject& frame = SceneObject::Create("Linkage");
    SceneObject& mountA = frame.AddChild("MountA");
    SceneObject& mountB = frame.AddChild("MountB", {.position = {1.2f, 0, 0}});
    // These two only keep hold of the hinges; the tips are added below, where the complete arms
    // are put together.
    const IK::HingeMount a{mountA.AddChild("Pivot"), {}};
    const IK::HingeMount b{mountB.AddChild("Pivot"), {}};
    const IK::HingeMount arms[] = {{a.Pivot, a.Pivot->AddChild("Tip", {.position = {1, 0, 0}})},
                                   {b.Pivot, b.Pivot->AddChild("Tip", {.position = {-1, 0, 0}})}};
    IK& linkage = frame.Add<IK>(arms[0], arms[1], Axis::Z);
    // With pivots 1.2 apart the arms can meet at x = 0.6 and y = 0.8 or -0.8. Either one turns
    // both hinges by about 53°, so cost can't decide.
    ASSERT_TRUE(linkage.Solve());
    EXPECT_LT(glm::distance(arms[0].Tip->Position(), arms[1].Tip->Position()), 1e-4f);
    EXPECT_LT(arms[0].Tip->Position().y, 0);  // the second root of the joint's line
}

TEST_F(LinkageTest, LeavesArmsThatCannotMeetAtRest) {
    SceneObject& frame = SceneObject::Create("Linkage");
    const IK::HingeMount a = Arm(frame, {0, 0}, Axis::Z);
    // The pivots are about 3.04 apart, beyond the reach of 2.
    const IK::HingeMount b = Arm(frame, {3, 0.5f}, Axis::Z);
    // Turning the hinge first makes the return to rest visible; it would otherwise pass without
    // the solver doing anything.
    a.Pivot->SetLocalEulerAngles({0, 0, 20});
    IK& linkage = frame.Add<IK>(a, b, Axis::Z);
    EXPECT_FALSE(linkage.Solve());
    EXPECT_EQ(a.Pivot->LocalRotation(), kNoRotation);
    EXPECT_THAT(log.Lines(LogLevel::WARNING), testing::Contains(testing::HasSubstr("has no solution")));
}

}  // namespace
}  // namespace qlor
