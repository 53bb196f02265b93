#include "engine/core/asset_bundle.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/components/camera.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "support/engine_test.h"
#include "support/terrain_parts.h"
#include "terrain/qlor_terrain.h"
#include "terrain/tile_drawing.h"
#include "terrain/tile_selection.h"

namespace qlor {
namespace {

using Tile = QLorTerrain::Tile;
using terrain::TileRenderData;

/// 300 m over the flat world's plane, just east and south of its middle, inside the level-11 tile (6, 11, 1024, 1024),
/// which spans x from 0 to 19,567.88 m and z from 0 down to -19,567.88 m.
constexpr double3 kEye{1000, 300, -2000};
/// The level-9 tile above it, whose textures the bundle holds.
const Tile kTextured{6, 9, 256, 256};

/// The terrain on a flat frame over a bundle with a colour texture and an elevation of 100 m on one level-9 tile.
struct FlatWorldTest : EngineTest {
    FlatWorldTest() {
        frame.SetFixedOrigin(kEye);
        // R 2, G 128: 80 m + 20 m.
        const std::string elevation = EncodePng(Image(8, 8, {2, 128, 0, 0}));
        const std::string color = EncodePng(Image(4, 4, {90, 130, 60, 255}));
        const std::string folder = Format("mercator/9/{0}/{1}/", kTextured.row, kTextured.column);
        AssetBundle::Save(bundles / "terrain_flat.obb",
                          {{folder + "elevation.png", elevation}, {folder + "color.png", color}});
        terrain = &SceneObject::Create("Terrain").Add<QLorTerrain>(OverheadSun(), TerrainCollider(), bundles.Get());
        terrain->SetEnabled(true);
    }

    const TileRenderData* Listed(const Tile& tile) const {
        for (const TileRenderData& record : terrain->TileRenderList().Listed()) {
            if (record.tile == tile) return &record;
        }
        return nullptr;
    }

    /// Metres above the plane where a ray straight down from the eye meets the ground.
    double GroundBelowEye() {
        const auto hit = PhysicsWorld::Get().Raycast({float3(0), float3(0, -1, 0)}, 2000);
        return hit ? frame.ToFixed(hit->point).y : -1e9;
    }

    TemporaryFolder bundles;
    FixedReferenceFrame& frame = SceneObject::Create("World").Add<FixedReferenceFrame>(GeoidAsset{}, true);
    QLorTerrain* terrain = nullptr;
};

TEST_F(FlatWorldTest, KeepsTheScenesAxesOnThePlane) {
    EXPECT_EQ(frame.fixedToSceneRotation, kNoRotation);
    EXPECT_EQ(frame.ToScene(kEye + double3(5, -7, 9)), float3(5, -7, 9));
}

TEST_F(FlatWorldTest, ListsTheTilesRoundTheEyeInsideTheTexturesOfTheirAncestor) {
    RunSeconds(0.5);
    EXPECT_EQ(terrain->Selection().SeedTile(), Tile(6, 11, 1024, 1024));
    EXPECT_EQ(terrain->currentSubdivisionOrigin(), kEye);
    const TileRenderData* seed = Listed({6, 11, 1024, 1024});
    ASSERT_TRUE(seed);
    EXPECT_TRUE(Near(seed->position(0), {-1000, -300, 2000}, 0.01));
    EXPECT_TRUE(Near(seed->position(2), {18567.88f, -300, -17567.88f}, 0.01));
    EXPECT_TRUE(Near(seed->position(8), {8783.94f, -300, -7783.94f}, 0.01));
    EXPECT_EQ(seed->color.found, kTextured);
    EXPECT_EQ(seed->elevation.found, kTextured);
    EXPECT_EQ(seed->colorTextureOffsetScale, float4(0, 0, 0.25f, 0.25f));
    // One column east and two rows south of the seed: a quarter and a half of the ancestor across and down.
    const TileRenderData* southEast = Listed({6, 11, 1025, 1026});
    ASSERT_TRUE(southEast);
    EXPECT_EQ(southEast->colorTextureOffsetScale, float4(0.25f, 0.5f, 0.25f, 0.25f));
    EXPECT_EQ(southEast->elevationTextureOffsetScale, float4(0.25f, 0.5f, 0.25f, 0.25f));
    const TileRenderData* west = Listed({6, 11, 1023, 1024});
    ASSERT_TRUE(west);
    EXPECT_EQ(west->color.found, Tile::nullTile) << "west of the seed lies outside the textured tile";
    EXPECT_FALSE(west->color.texture);
}

TEST_F(FlatWorldTest, DrawsTheTilesInViewWithItsOwnMaterialAndNoSky) {
    SceneObject::Create("Camera", {.rotation = FromEuler(90, 0, 0)}).Add<Camera>();
    RunSeconds(0.5);
    ASSERT_GT(terrain->TileRenderList().count, 20);
    // Looking straight down, the eye sees its own tile and nothing else: no sky, no other tile.
    EXPECT_EQ(Renderer::Get().LastFrame().drawCalls, 1);
    const Material& flat = *terrain->Drawing().FlatMaterial();
    EXPECT_TRUE(flat.keywords.Has("USE_DECAL"));
    EXPECT_FALSE(flat.keywords.Has("USE_SHADOW"));
    EXPECT_NEAR(flat.GetFloat("_EyeRadius"), float(frame.geoid.dimensions.x) + 300, 1);

    terrain->drawTiles = false;
    RunFrames(2);
    EXPECT_EQ(Renderer::Get().LastFrame().drawCalls, 0);
}

TEST_F(FlatWorldTest, StandsTheGroundOnALevelPlaneAtTheElevationUnderTheEye) {
    RunSeconds(0.5);
    EXPECT_EQ(terrain->ColliderTile(), Tile(6, 13, 4096, 4096));
    EXPECT_NEAR(GroundBelowEye(), 100, 0.01);
    for (const float3& vertex : terrain->ColliderMesh().Vertices()) EXPECT_NEAR(vertex.y, -200, 1e-3);
    // The level-13 tile is 4,891.97 m wide, and the plane reaches a quarter of it beyond each edge.
    const auto vertices = terrain->ColliderMesh().Vertices();
    EXPECT_TRUE(Near(vertices.front(), {-1000 - 1222.99f, -200, 2000 + 1222.99f}, 0.05));
    EXPECT_TRUE(Near(vertices.back(), {-1000 + 6114.96f, -200, 2000 - 6114.96f}, 0.05));

    // West of the textured tile there is no elevation: the plane itself.
    frame.SetFixedOrigin({-3000, 300, -2000});
    RunFrames(2);
    EXPECT_EQ(terrain->ColliderTile(), Tile(6, 13, 4095, 4096));
    EXPECT_NEAR(GroundBelowEye(), 0, 0.01);
}

}  // namespace
}  // namespace qlor
