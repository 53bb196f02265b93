#include "engine/core/asset_bundle.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/image.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "support/engine_test.h"
#include "support/terrain_parts.h"
#include "terrain/qlor_terrain.h"
#include "terrain/tile_selection.h"

namespace qlor {
namespace {

constexpr double kLongitude = -80.6944, kLatitude = 28.6149;
constexpr double kEyeHeight = 500;  // metres above the ellipsoid

/// The terrain with its collider over a bundle whose only elevation is 100 m everywhere in a level-5 tile round the
/// place, so that the collider first has none and then the tile's once it has been loaded.
struct TerrainGroundTest : EngineTest {
    TerrainGroundTest() {
        frame.SetFixedOrigin(frame.geoid.GeodeticToEcef(kLongitude, kLatitude, kEyeHeight));
        const QLorTerrain::Tile tile = QLorTerrain::GetTileAt(frame.FixedOrigin(), 5);
        // R 2, G 128: 80 m + 20 m.
        const std::string png = EncodePng(Image(8, 8, {2, 128, 0, 0}));
        AssetBundle::Save(folder / "terrain_test.obb",
                          {{Format("cube/{0}/5/{1}/{2}/elevation.png", tile.side, tile.row, tile.column), png}});
        // Bundles without tiles, so that reading them all takes some frames.
        for (const char* name : {"terrain_a.obb", "terrain_b.obb", "terrain_c.obb"}) {
            AssetBundle::Save(folder / name, {{"readme.txt", "no tiles"}});
        }
        SceneObject& ground = SceneObject::Create("Terrain collider");
        ground.Add<FixedPositionNode>();
        shown = &ground.Add<MeshRenderer>();
        collider = &ground.Add<MeshCollider>();
        terrain = &SceneObject::Create("Terrain").Add<QLorTerrain>(OverheadSun(), collider, folder.Get());
        terrain->SetEnabled(true);
    }

    /// Metres above the ellipsoid where a ray straight down from the eye meets the ground.
    double GroundHeightBelowEye() {
        const auto hit = PhysicsWorld::Get().Raycast({float3(0), float3(0, -1, 0)}, 2000);
        if (!hit) return -1e9;
        return frame.geoid.Altitude(frame.ToFixed(hit->point));
    }

    FixedReferenceFrame& frame = SceneObject::Create("World").Add<FixedReferenceFrame>();
    TemporaryFolder folder;
    MeshRenderer* shown = nullptr;
    MeshCollider* collider = nullptr;
    QLorTerrain* terrain = nullptr;
};

TEST_F(TerrainGroundTest, NeitherListsTilesNorShapesTheGroundUntilEveryBundleIsRead) {
    const auto read = [&] { return log.Infos(" color textures") > 0; };
    int framesBefore = 0;
    for (RunFrames(1); !read() && framesBefore < 50; RunFrames(1)) {
        ++framesBefore;
        EXPECT_EQ(terrain->TileRenderList().count, 0) << "frame " << framesBefore;
        EXPECT_EQ(terrain->Selection().SeedTile(), QLorTerrain::Tile::nullTile) << "frame " << framesBefore;
        EXPECT_EQ(terrain->ColliderTile(), QLorTerrain::Tile::nullTile) << "frame " << framesBefore;
    }
    ASSERT_GE(framesBefore, 2) << "the bundles were read before a build could have been swapped in";
    ASSERT_TRUE(read());
    RunFrames(2);
    EXPECT_GT(terrain->TileRenderList().count, 0);
    EXPECT_EQ(terrain->ColliderTile().level, 13);
}

TEST_F(TerrainGroundTest, FollowsTheEyeAndRisesWhenTheElevationArrives) {
    RunFrames(1);
    for (int frameCount = 0; frameCount < 20 && GroundHeightBelowEye() < 50; ++frameCount) RunFrames(1);
    EXPECT_NEAR(GroundHeightBelowEye(), 100, 0.2);
    const QLorTerrain::Tile first = terrain->ColliderTile();
    EXPECT_EQ(first.level, 13);

    // A short move keeps the mesh where it is on the planet; a longer one builds it round the new place.
    for (const double metres : {120.0, 3000.0}) {
        const double3 step = double3(frame.sceneToFixedRotation * float3(float(metres), 0, 0));
        frame.SetFixedOrigin(frame.FixedOrigin() + step);
        RunFrames(1);
        EXPECT_NEAR(GroundHeightBelowEye(), 100, 0.2) << metres;
    }
    EXPECT_NE(terrain->ColliderTile(), first);
    ASSERT_TRUE(shown->mesh) << "the collider's object is given the mesh too";
    EXPECT_EQ(shown->mesh->Data().positions.size(), terrain::CollisionMesh::colliderVertexCount);
    EXPECT_EQ(shown->mesh->Data().positions[24], terrain->ColliderMesh().Vertices()[24]);
    EXPECT_LT(glm::distance(terrain->ColliderOrigin(), frame.FixedOrigin()), 1.0);
}

}  // namespace
}  // namespace qlor
