#include "sky/moon_renderer.h"

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

class MoonRendererTest : public EngineTest {};

TEST_F(MoonRendererTest, GivesTheSunInTheMoonsFrameAndTheLitPartOfItsDisc) {
    SceneObject& sun = SceneObject::Create("Sun", {.rotation = LookRotation(float3(0, 0, -1))});  // the sun at +z
    SceneObject& pivot = SceneObject::Create("Moon pivot", {.rotation = FromEuler(0, 90, 0)});
    SceneObject& moon = pivot.AddChild("Moon", {.position = {0, 0, -384'000}});
    const MoonRenderer& renderer = BuildMoon(moon, sun);
    RunFrames(1);
    // The pivot turns the moon's frame a quarter round: the sun at the scene's +z lies along the moon's -x.
    const float4 toSun = renderer.Parts().moonMaterial->GetVector("_MoonSunDirection");
    EXPECT_TRUE(Near(float3(toSun), {-1, 0, 0}, 1e-5));
    EXPECT_EQ(toSun.w, 0);
    // The moon stands at the scene's -x, a quarter of the sky from the sun: half its disc is lit.
    const float4 moonlight = Renderer::Get().globals.GetVector("_MoonLight");
    EXPECT_TRUE(Near(float3(moonlight), {-1, 0, 0}, 1e-5));
    EXPECT_NEAR(moonlight.w, 0.5, 1e-5);
}

}  // namespace
}  // namespace qlor
