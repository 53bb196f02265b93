/*
 * Checks what one light sampling by the terrain leaves behind: the renderer's global colours, the
 * colour of the scene's sun light, the ambient faces and the total handed back. Most checks
 * compare these outputs with one another rather than with stored colours, so they have to agree on
 * a single sample.
 */
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "sky/lights/vd_lightsource.h"
#include "support/engine_test.h"
#include "support/terrain_parts.h"
#include "terrain/qlor_terrain.h"

namespace qlor {
namespace {

/// The terrain's light sampling at the floating origin over Kennedy, under a sun 30 degrees up in the east.
class LightSamplingTest : public EngineTest {
protected:
    LightSamplingTest() {
        frame.SetFixedOrigin(frame.geoid.GeodeticToEcef(-80.69, 28.61, 100));
        // The vector to the sun is (√3, 1, 0) / 2, whose height of 1/2 is the sine of 30 degrees.
        // The light travels the other way, hence the minus.
        sun.SetLocalRotation(LookRotation(-glm::normalize(float3(std::sqrt(3.0f), 1, 0))));
        terrain.sunLight = &sunLight;
    }

    // Members are made in the order they are declared, and the initialisers of sunLight and
    // terrain use sun, so it must stay above them.
    FixedReferenceFrame& frame = SceneObject::Create("World").Add<FixedReferenceFrame>();
    SceneObject& sun = SceneObject::Create("Sun");
    VDLightsource& sunLight = sun.Add<VDLightsource>();
    QLorTerrain& terrain = SceneObject::Create("Terrain").Add<QLorTerrain>(&sun, TerrainCollider());
};

TEST_F(LightSamplingTest, PublishesTheSunlightTheAmbientCubeAndTheVignette) {
    float3 sunAndAmbient;
    terrain.SampleAtmosphericLightAt(frame.FixedOrigin(), frame.fixedToSceneRotation, sunAndAmbient);
    const PropertyBlock& globals = Renderer::Get().globals;

    const float4 sunlight = globals.GetVector("_SunlightColor");
    EXPECT_EQ(sunlight.w, 0);
    EXPECT_GT(sunlight.x, sunlight.z) << "the sun's light is warmer than white, 30 degrees up";
    EXPECT_GT(sunlight.z, 0.8f);
    EXPECT_EQ(sunLight.color, (Color{sunlight.x, sunlight.y, sunlight.z, 0}));

    float3 sum(sunlight);
    for (int k = 0; k < 6; ++k) {
        const float4 face = globals.GetVector("_AmbientColors", k);
        EXPECT_EQ(face.w, 1) << k;
        // Gathering along ray k must give face k unmixed, so the ray directions and the published
        // faces have to keep the same order.
        EXPECT_EQ(float3(face), terrain.GatherAmbientLight(terrain::AtmosphericLight::mRayDirections[size_t(k)])) << k;
        sum += float3(face);
    }
    EXPECT_TRUE(Near(sunAndAmbient, sum, 1e-5));
    // The sky above is brighter than the ground below, and the vignette is the view ahead's exposed light.
    EXPECT_GT(terrain.GatherAmbientLight(kUp).z, terrain.GatherAmbientLight(-kUp).z);
    const float4 vignette = globals.GetVector("_VignetteColor");
    // 1 - exp(-0.5) = 0.39346934: the faces' w of 1 goes through the same curve as the blue below.
    EXPECT_NEAR(vignette.w, 0.39346934f, 1e-6f);
    EXPECT_NEAR(vignette.z, 1 - std::exp(-0.5f * globals.GetVector("_AmbientColors", 4).z), 1e-6f);
}

}  // namespace
}  // namespace qlor
