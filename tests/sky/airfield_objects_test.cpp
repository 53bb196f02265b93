/*
 * Tests three airfield components: the PAPI's mesh, the windsock's animation and the scenery
 * descriptor's turning of sky and stars. The PAPI test places its units by hand and checks that
 * positions and beams arrive in the PAPI object's own frame. The windsock tests call Animate
 * directly with a chosen time step, so the weights and wave centres can be worked out exactly. The
 * descriptor test runs real frames, because its work is done there.
 */
#include "sky/airfield/airfield_objects.h"

#include <cmath>

#include "engine/render/components/mesh_renderer.h"
#include "engine/render/resources/mesh.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"
#include "support/expect.h"

namespace qlor {
namespace {

using AirfieldObjectsTest = EngineTest;

TEST_F(AirfieldObjectsTest, PapiGivesEachUnitFourCoincidentCornersAlongItsBeam) {
    // Shifted and scaled so that the way into its frame shows: the first unit at (12, 0, 4)
    // becomes (2, 0, 4) less the position, and (1, 0, 2) after halving.
    SceneObject& papi = SceneObject::Create("PAPI", {.position = {10, 0, 0}, .scale = float3(2)});
    SceneObject& first = SceneObject::Create("A", {.position = {12, 0, 4}});
    SceneObject& second = SceneObject::Create("B", {.position = {10, 2, 0}, .rotation = FromEuler(0, 90, 0)});
    papi.Add<MeshRenderer>();
    papi.Add<PAPI>(PAPI::Setup{{first, second}});
    const MeshData& mesh = papi.Get<MeshRenderer>().mesh->Data();
    // Two triangles a unit, 0 1 2 and 3 0 2, and then the same pattern raised by 4 for the second
    // unit.
    const std::vector<std::uint32_t> indices = {0, 1, 2, 3, 0, 2, 4, 5, 6, 7, 4, 6};
    EXPECT_EQ(mesh.indices, indices);
    ASSERT_EQ(mesh.positions.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Near(mesh.positions[i], {1, 0, 2})) << i;
        EXPECT_TRUE(Near(mesh.positions[4 + i], {0, 1, 0})) << i;
        // Halved by the object's scale on the way back into its frame.
        EXPECT_TRUE(Near(mesh.normals[i], {0, 0, 0.5f})) << i;
        // The second unit is yawed by 90 degrees, so its beam runs along x instead of z.
        EXPECT_TRUE(Near(mesh.normals[4 + i], {0.5f, 0, 0})) << i;
    }
    EXPECT_EQ(mesh.uvs[0], float2(-1, -1));
    EXPECT_EQ(mesh.uvs[2], float2(1, 1));
    EXPECT_EQ(mesh.uvs[7], float2(1, -1));
}

struct WindSockTest : EngineTest {
    // Builds a sock whose mesh has a single vertex and the given number of shapes. That is enough
    // because the tests read only weights, centres and the object's heading, never the deformed
    // mesh.
    WindSockAnimator& Sock(std::vector<float> wavelengths, int count, std::vector<Handle<SceneObject>> joints = {}) {
        MeshData data{.positions = {float3(0)}};
        for (int i = 0; i < count; ++i)
            data.blendShapes.push_back({.name = Format("wave{0}", i), .positionOffsets = {float3(1)}});
        SceneObject& object = SceneObject::Create("Windsock");
        renderer = &object.Add<MeshRenderer>({.mesh = std::make_shared<Mesh>(std::move(data))});
        return object.Add<WindSockAnimator>({.skinnedMeshRenderer = renderer,
                                             .windBlendShapeCount = count,
                                             .joints = std::move(joints),
                                             .wavelengths = std::move(wavelengths)});
    }
    MeshRenderer* renderer = nullptr;
};

TEST_F(WindSockTest, AStillWaveWrapsRoundTheEndsOfTheRow) {
    WindSockAnimator& sock = Sock({0}, 10);
    sock.Animate(0.1f, 0);
    // A shape's weight is 30 times the sum of exp(-d * d), where d is its distance from the centre
    // and from copies of the centre one row length either way. For shape 0 the distances are 0, 10
    // and 10.
    EXPECT_FLOAT_EQ(renderer->BlendShapeWeight(0), 30 * (1 + 2 * std::exp(-100.0f)));
    // Shape 9 is 9 from the centre at 0, 1 from the copy at 10 and 19 from the copy at -10. The
    // copy at 10 makes it as strong as shape 1.
    EXPECT_FLOAT_EQ(renderer->BlendShapeWeight(9), 30 * (std::exp(-81.0f) + std::exp(-1.0f) + std::exp(-361.0f)));
    EXPECT_FLOAT_EQ(renderer->BlendShapeWeight(1), renderer->BlendShapeWeight(9));
    EXPECT_EQ(sock.mu(), std::vector<float>{0});
}

TEST_F(WindSockTest, CentresAdvanceOncePerBlendShapeAndWrapAtTheRowsEnd) {
    // 4 shapes, 0.5 s at 3 a second: the centre moves 1.5 at each shape, 6 in the frame, and so wraps to 2.
    WindSockAnimator& sock = Sock({3}, 4);
    // With a row of 4, shape 1 is 0.5 from the centre at 1.5, 4.5 from the copy at 5.5 and 3.5
    // from the copy at -2.5. These are the three terms expected below.
    sock.Animate(0.5f, 0);
    ASSERT_EQ(sock.mu().size(), 1u);
    EXPECT_FLOAT_EQ(sock.mu()[0], 2);
    // Shape 1 saw the centre at 1.5, after one step.
    EXPECT_NEAR(renderer->BlendShapeWeight(1),
                30 * (std::exp(-0.25f) + std::exp(-(1 - 5.5f) * (1 - 5.5f)) + std::exp(-(5 - 1.5f) * (5 - 1.5f))),
                1e-4f);
}

TEST_F(WindSockTest, WithoutJointsOrShapesTheSockStillYaws) {
    WindSockAnimator& sock = Sock({1, 2}, 0);
    sock.Animate(0.1f, 12.3f);
    // Centres advance once for each shape, so with no shapes both stay at 0 whatever their speeds.
    EXPECT_EQ(sock.mu(), (std::vector<float>{0, 0}));
    const float3 forward = sock.Object().Forward();
    EXPECT_GT(std::abs(forward.x), 1e-4f);
    // Heading changes while the pitch stays level.
    EXPECT_NEAR(forward.y, 0, 1e-6f);
}

TEST_F(AirfieldObjectsTest, SceneryDescriptorTiltsTheSkyAndTurnsTheStarsOnce) {
    SceneObject& sky = SceneObject::Create("Sky");
    SceneObject& stars = SceneObject::Create("Stars");
    SceneObject::Create("Scenery").Add<SceneryDescriptor>(
        SceneryDescriptor::Setup{.Latitude = 34.9f, .Sky = sky, .Stars = stars});
    // A descriptor with neither sky nor stars must get through the frames as well.
    SceneObject::Create("Empty").Add<SceneryDescriptor>(SceneryDescriptor::Setup{});
    RunFrames(1);
    // Either sense of the tilt is accepted. Both put the sky's up axis 34.9 degrees from the
    // vertical, at about (0, 0.82, 0.57) or (0, 0.82, -0.57).
    EXPECT_TRUE(Near(sky.Up(), {0, std::cos(34.9f * kDegToRad), std::sin(34.9f * kDegToRad)}) ||
                Near(sky.Up(), {0, std::cos(34.9f * kDegToRad), -std::sin(34.9f * kDegToRad)}));
    EXPECT_NEAR(stars.Up().y, 1, 1e-6f);
    // Kept after the first frame, so the exact comparison below shows that later frames add no
    // further turn.
    const quaternion turned = stars.LocalRotation();
    RunFrames(3);
    EXPECT_EQ(stars.LocalRotation(), turned);
}

}  // namespace
}  // namespace qlor
