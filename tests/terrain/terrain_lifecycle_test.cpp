/*
 * Drives a whole terrain through enabling, camera events, frames and a second initialisation, and
 * checks what reaches its materials, its compute kernel and the renderer's globals. Eye values
 * arrive with a camera's pre-render event, while axes, sun, moon and cloud clearing arrive with
 * each frame, so a test has to fire the event or run a frame before it reads them. The compute and
 * the curved path keep separate materials, and useComputeShaders picks the set that is written.
 * The remaining tests cover a terrain that lacks a placed frame, a sun or a collider.
 */
#include "engine/render/components/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/shading/material.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "support/engine_test.h"
#include "support/terrain_parts.h"
#include "terrain/qlor_terrain.h"
#include "terrain/tile_drawing.h"

namespace qlor {
namespace {

constexpr Layer kTerrainLayer{5};

struct TerrainLifecycleTest : EngineTest {
    // The origin is set before the terrain is enabled, because enabling initialises it and a frame
    // still at the planet's centre counts as unplaced.
    TerrainLifecycleTest() {
        frame.SetFixedOrigin(frame.geoid.GeodeticToEcef(-80.6944, 28.6149, 1000));
        terrain.SetEnabled(true);
    }

    static Camera& CameraAt(const char* name, float height, LayerMask mask = kAllLayers) {
        return SceneObject::Create(name, {.position = {0, height, 0}}).Add<Camera>({.cullingMask = mask});
    }
    // Reads one material as a sample of its path's set. A path that has not been given an eye yet
    // reads 0.
    float EyeRadius(bool compute) {
        const auto& materials = compute ? terrain.Drawing().ProceduralMaterials() : terrain.Drawing().CurvedMaterials();
        return materials[3]->GetFloat("_EyeRadius");
    }

    FixedReferenceFrame& frame = SceneObject::Create("World").Add<FixedReferenceFrame>();
    QLorTerrain& terrain =
        SceneObject::Create("Terrain", {.layer = kTerrainLayer}).Add<QLorTerrain>(OverheadSun(), TerrainCollider());
};

TEST_F(TerrainLifecycleTest, EachCameraThatShowsTheTerrainGivesItsOwnEyeToTheMaterialsOfThePathInUse) {
    Camera& low = CameraAt("Low", 0);
    Camera& high = CameraAt("High", 5000);
    // Its mask leaves out the terrain's layer, and its great height would show at once in the
    // radius if it were heard.
    Camera& blind = CameraAt("Blind", 90000, kAllLayers & ~MaskOf(kTerrainLayer));
    terrain.useComputeShaders = true;

    // The event is fired by hand, so one camera at a time is heard and no frame has to be drawn.
    Camera::AnyPreRender()(low);
    const float lowRadius = EyeRadius(true);
    Camera::AnyPreRender()(blind);
    EXPECT_EQ(EyeRadius(true), lowRadius) << "a camera that doesn't show the terrain leaves the eye alone";
    Camera::AnyPreRender()(high);
    // The cameras stand 5000 m apart in height. The radius is a float of over six million metres,
    // which moves in steps of half a metre, so an exact match can't be asked for.
    EXPECT_NEAR(EyeRadius(true) - lowRadius, 5000, 20);
    EXPECT_EQ(EyeRadius(false), 0) << "the curved path's materials wait for their own path";

    terrain.useComputeShaders = false;
    Camera::AnyPreRender()(low);
    EXPECT_EQ(EyeRadius(false), lowRadius);

    terrain.SetEnabled(false);
    Camera::AnyPreRender()(high);
    EXPECT_EQ(EyeRadius(false), lowRadius) << "a disabled terrain hears no camera";
}

TEST_F(TerrainLifecycleTest, EachFrameGivesBothPathsTheAxesTheSunAndTheMoonAndTheCloudsTheirClearing) {
    // The light looks along (0, -1, -1), away from the sun; the direction published is toward the
    // sun, hence (0, 0.7071, 0.7071) below. The moon's (-1, 0, 0) likewise becomes (1, 0, 0).
    terrain.sunDirection = &SceneObject::Create("Sun", {.rotation = LookRotation(glm::normalize(float3(0, -1, -1)))});
    terrain.moonDirection = &SceneObject::Create("Moon", {.rotation = LookRotation(float3(-1, 0, 0))});
    terrain.cloudClearing = frame.FixedOrigin();
    const PropertyBlock& globals = Renderer::Get().globals;
    const auto vector = [](const Material& material, const char* name) { return material.GetVector(name); };
    for (const bool compute : {true, false}) {
        terrain.useComputeShaders = compute;
        RunFrames(1);
        const auto& materials = compute ? terrain.Drawing().ProceduralMaterials() : terrain.Drawing().CurvedMaterials();
        const quaternion toScene = frame.fixedToSceneRotation;
        const float4 sunScene(0, 0.7071f, 0.7071f, 0);
        const float4 sunFixed(glm::inverse(toScene) * float3(sunScene), 0);
        ASSERT_GT(glm::distance(sunFixed, sunScene), 0.5f) << "the test tells the axes apart";
        for (const auto& material : materials) {
            EXPECT_EQ(vector(*material, "_FixedToSceneQuat"), float4(toScene.x, toScene.y, toScene.z, toScene.w));
            const float4 q = vector(*material, "_SceneToFixedQuat");
            // The shader vector holds x, y, z, w, but the quaternion's constructor takes w first.
            const float3 up = quaternion(q.w, q.x, q.y, q.z) * float3(0, 1, 0);
            // The direction from the planet's centre stands in for up. On the flattened globe the
            // surface normal leans from it by about 0.003 at this latitude, which the tolerance
            // allows.
            EXPECT_NEAR(glm::distance(up, float3(glm::normalize(frame.FixedOrigin()))), 0, 0.01f) << "scene up, fixed";
            EXPECT_NEAR(glm::distance(vector(*material, "_SunDirectionScene"), sunScene), 0, 1e-4f);
            if (compute) {
                // A value of the material's own would hide the global one.
                EXPECT_FALSE(material->Has("_SunDirection")) << "the global, in scene axes, reaches it";
            } else {
                EXPECT_NEAR(glm::distance(vector(*material, "_SunDirection"), sunFixed), 0, 1e-4f) << "fixed axes";
            }
        }
        EXPECT_NEAR(glm::distance(globals.GetVector("_SunDirectionScene"), sunScene), 0, 1e-4f) << "for the scenery";
        if (compute) {
            EXPECT_NEAR(glm::distance(globals.GetVector("_SunDirection"), sunScene), 0, 1e-4f);
            terrain::TileRenderData record;
            // The kernel works in fixed axes although the global of the same name is in scene
            // axes, so it is read after a tile has been prepared with it.
            terrain.Drawing().PreRenderTile(record);
            EXPECT_NEAR(glm::distance(terrain.Drawing().Kernel().GetVector("_SunDirection"), sunFixed), 0, 1e-4f);
        }
        const float4 clearing = globals.GetVector("_CloudClearing");
        EXPECT_NEAR(glm::distance(float3(clearing), float3(glm::normalize(frame.FixedOrigin()))), 0, 0.01f);
        // The w tells whether there is a clearing at all: above 0 with one, 0 once it has been
        // reset.
        EXPECT_GT(clearing.w, 0);
    }
    EXPECT_NEAR(glm::distance(globals.GetVector("_MoonDirection"), float4(1, 0, 0, 0)), 0, 1e-5f);

    terrain.cloudClearing.reset();
    RunFrames(1);
    EXPECT_EQ(globals.GetVector("_CloudClearing").w, 0) << "clouds everywhere";
}

TEST_F(TerrainLifecycleTest, AnUnplacedFrameGetsNoStepWorkNotEvenTheSky) {
    terrain.useComputeShaders = true;
    terrain.maxSkyGroups = 1;  // so that one frame's steps cannot finish the pass
    frame.SetFixedOrigin(double3(0));
    RunFrames(3);
    EXPECT_EQ(terrain.Sky().SkyIndex(), 0);
    frame.SetFixedOrigin(frame.geoid.GeodeticToEcef(-80.6944, 28.6149, 1000));
    RunFrames(1);
    // SkyIndex goes back to 0 when a pass is done, so without the limit of one group a finished
    // pass would look like one that never began.
    EXPECT_GT(terrain.Sky().SkyIndex(), 0) << "placed, the sky's pass runs";
}

TEST_F(TerrainLifecycleTest, AFrameWithoutTheSunIsReportedByName) {
    terrain.sunDirection = {};
    RunFrames(1);
    EXPECT_GE(log.Errors("no sunDirection"), 1);
    log.Clear();
}

using TerrainWithoutGroundTest = EngineTest;

// Uses the plain engine fixture, as the other one already builds a terrain with a collider.
TEST_F(TerrainWithoutGroundTest, IsReportedByName) {
    FixedReferenceFrame& frame = SceneObject::Create("World").Add<FixedReferenceFrame>();
    frame.SetFixedOrigin(frame.geoid.GeodeticToEcef(-80.6944, 28.6149, 1000));
    QLorTerrain& terrain = SceneObject::Create("Terrain").Add<QLorTerrain>(OverheadSun());
    terrain.SetEnabled(true);
    RunFrames(3);
    // Three frames have run, yet the error comes once and not with each frame.
    EXPECT_EQ(log.Errors("no terrainCollider"), 1);
    EXPECT_FALSE(terrain.isInitialized());
    EXPECT_EQ(terrain.ColliderTile(), QLorTerrain::Tile::nullTile) << "no ground, and no crash in the steps";
    log.Clear();
}

TEST_F(TerrainLifecycleTest, InitializingAgainWarnsAndBuildsEverythingAnew) {
    // Kept only to compare addresses; it must not be dereferenced after the second Initialize.
    const terrain::TileDrawing* first = &terrain.Drawing();
    terrain.Initialize();
    EXPECT_EQ(log.Warnings("Terrain is already initialized"), 1);
    // The first of the two comes from the fixture, which initialised the terrain by enabling it.
    EXPECT_EQ(log.Infos("Created terrain tile mesh with 289 vertices"), 2) << "once for each initialisation";
    EXPECT_NE(&terrain.Drawing(), first);
    EXPECT_TRUE(terrain.isInitialized());
    EXPECT_EQ(terrain.ColliderTile(), QLorTerrain::Tile::nullTile);
}

}  // namespace
}  // namespace qlor
