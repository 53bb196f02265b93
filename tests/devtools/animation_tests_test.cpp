/*
 * Runs two animation components in simulated time and checks positions, colours and log lines at
 * chosen moments. One destroys its own object while a tween is moving it; the other moves a cube
 * and a sphere round endless loops beside a single colour animation. Times add up from call to
 * call within a test, so changing one RunSeconds shifts the moments of the checks after it.
 */
#include "devtools/animation_tests.h"

#include "engine/render/components/mesh_renderer.h"
#include "engine/render/resources/shapes.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

using AnimationTestsTest = EngineTest;

TEST_F(AnimationTestsTest, TheStressCubeDestroysItselfInMidTweenWithoutAnError) {
    Handle<SceneObject> cube = SceneObject::Create("Cube");
    cube->Add<AnimationStressTest>();
    RunSeconds(2);
    EXPECT_EQ(cube->LocalPosition(), float3(0)) << "the tween waits for 2 s";
    // The clock now stands at 4.95 s, with the cube still on its way. The 0.1 s further down
    // carries it past the moment, near 5 s, when the cube destroys itself.
    RunSeconds(2.95);
    // A handle turns false once its object is destroyed, so the test stops here before it would
    // read a dead cube.
    ASSERT_TRUE(cube);
    const float3 halfway = cube->LocalPosition();
    EXPECT_GT(halfway.x, 5);
    EXPECT_LT(halfway.x, 10);
    RunSeconds(0.1);
    EXPECT_FALSE(cube);
    // Three more seconds give anything still working on the lost cube the time to log an error.
    RunSeconds(3);
    EXPECT_EQ(log.Errors(), 0);
}

/// A white cube and a sphere on a stage, as the test scene has them.
class SimpleAnimationTestTest : public EngineTest {
protected:
    SimpleAnimationTestTest() {
        SceneObject& stage = SceneObject::Create("Stage");
        // The cube starts white, so the green seen after one frame has to come from the component.
        cube = stage.AddChild("Cube").Add<MeshRenderer>(
            {.mesh = std::make_shared<Mesh>(MakeBox()), .materials = {MakeUnlitMaterial(kWhite)}});
        sphere = stage.AddChild("Sphere");
        test = stage.Add<SimpleAnimationTest>({.cube = cube, .sphere = sphere});
    }

    /// Runs `seconds`, and returns how near the object came to each of `corners`.
    std::vector<float> Closest(const SceneObject& object, std::span<const float3> corners, double seconds) {
        std::vector<float> closest(corners.size(), 1e9f);
        // Time is counted in frames at 72 a second: 2.9 s is 208.8, rounded to 209 frames.
        for (int frame = 0; frame < std::lround(seconds * 72); ++frame) {
            RunFrames(1);
            for (std::size_t i = 0; i < corners.size(); ++i) {
                closest[i] = std::min(closest[i], glm::distance(object.LocalPosition(), corners[i]));
            }
        }
        return closest;
    }

    Handle<MeshRenderer> cube;
    Handle<SceneObject> sphere;
    Handle<SimpleAnimationTest> test;
};

TEST_F(SimpleAnimationTestTest, TheCubeTurnsFromGreenToRedInTenSecondsAndTheValueGoesSomewhereInZeroToOne) {
    // The first frame may already have moved the colour a little from pure green, hence the
    // tolerance of 0.05. The red at the end is compared exactly.
    RunFrames(1);
    const Color green = cube->materials[0]->GetColor(kMainColor);
    EXPECT_TRUE(Near(green.Rgba(), float4(0, 1, 0, 1), 0.05));
    RunSeconds(5);
    EXPECT_EQ(log.Infos("color animation finished"), 0);
    RunSeconds(5.1);
    EXPECT_EQ(cube->materials[0]->GetColor(kMainColor).Rgba(), float4(1, 0, 0, 1));
    EXPECT_EQ(log.Infos("color animation finished"), 1);
    EXPECT_GT(test->testValue, 0);
    EXPECT_LE(test->testValue, 1);
}

TEST_F(SimpleAnimationTestTest, TheCubeAndTheSphereGoRoundTheirLoopsAgainAndAgain) {
    const float3 cubeEnds[] = {{1, 0, 0}, {-1, 0, 0}};
    const float3 sphereCorners[] = {{-1, 4, 0}, {1, 4, 0}, {1, 2, 0}, {-1, 2, 0}};
    // One loop of the sphere takes 2.75 s, of the cube 2 s: after the first of each, each turn comes again.
    Closest(*sphere, sphereCorners, 2.9);
    // Positions are seen once a frame, and a corner may be passed between two frames, so the
    // nearest approach is held to a small distance and not to zero.
    for (float distance : Closest(*sphere, sphereCorners, 2.9)) EXPECT_LT(distance, 0.02f);
    for (float distance : Closest(cube->Object(), cubeEnds, 2.1)) EXPECT_LT(distance, 0.01f);
}

TEST_F(SimpleAnimationTestTest, AFailingLoopEndsAloneAndTheOtherGoesOn) {
    RunSeconds(1);
    // The sphere is lost in the middle of its loop, which must log one error and leave the cube's
    // loop running in the same component.
    sphere->Destroy();
    RunSeconds(1);
    EXPECT_EQ(log.Errors(), 1);
    log.Clear();
    const float3 before = cube->Object().LocalPosition();
    RunSeconds(0.5);
    EXPECT_GT(glm::distance(cube->Object().LocalPosition(), before), 0.1f);
}

}  // namespace
}  // namespace qlor
