#pragma once

#include <memory>
#include <optional>

#include "engine/core/files.h"
#include "foundation/singleton.h"
#include "terrain/atmospheric_light.h"
#include "terrain/sky_drawing.h"
#include "terrain/terrain_collider.h"
#include "terrain/tile.h"
#include "terrain/tile_drawing.h"
#include "terrain/tile_render_data.h"

namespace qlor {
class Camera;
class MeshCollider;
class Texture;
class VDLightsource;
class VDShadowCamera;
}  // namespace qlor

namespace qlor::terrain {
class TileSelection;
class TileTextureDatabase;
}  // namespace qlor::terrain

namespace qlor {

/// The planet's surface from orbit down to the runway. This is its outward face: the tuning fields that the
/// application and the flight set, which the terrain reads on its next step, and the shape of the sky mesh. The
/// tiles, their streaming and the drawing sit behind it.
///
/// The application enables the component during the intro; until then the planet is not drawn. While enabled, every
/// physics step chooses the tiles around the floating origin (the eye) and lists the visible ones, and every frame
/// draws the list that the previous step finished, with each camera's eye given to the terrain's shaders before it
/// renders. Needs the floating origin when it is created. A flat floating origin makes a flat world: one plane of
/// tiles, with no sky, lit from overhead when there is no `sunDirection`.
///
/// It also keeps the ground that the wheels roll on: every physics step it rebuilds `terrainCollider`'s mesh when the
/// tile under the eye on the collider's level changes, or a better elevation texture may have arrived (see
/// `terrain::CollisionMesh`); on the flat world the mesh is a level plane at the height of the ground under the eye.
/// The collider's object carries a `FixedPositionNode`, which the terrain places at the mesh's planet-fixed origin in
/// the planet-fixed axes, so that it stays put wherever the floating origin goes.
class QLorTerrain : public Component, public terrain::TileRenderHooks {
public:
    static constexpr SingletonAttribute kSingleton{.allowAutoInstantiation = false};
    static constexpr int ExecutionOrder = -90;
    static Handle<QLorTerrain> INSTANCE() { return Singleton<QLorTerrain>::INSTANCE(); }

    /// The dome of the sky around the viewer.
    using SkyMeshParameters = terrain::SkyMeshParameters;

    /// The key of a tile of the planet's surface; the tile addressing, tree and selection are in `terrain/`.
    using Tile = terrain::Tile;

    /// `sunDirection`: the object whose -z, in scene axes, points toward the sun; every frame that lights or draws the
    /// curved world without one throws NullReferenceError. `terrainCollider`: the ground's collider, on an object with
    /// a `FixedPositionNode` (and a `MeshRenderer` without materials, which is given the mesh too, so that a debug view
    /// can show it); initialisation without one throws NullReferenceError after building the rest, and there is no
    /// ground. `bundleFolder`: where the tile bundles are, by default the "tiles" folder of the game's baked data.
    explicit QLorTerrain(Handle<SceneObject> sunDirection = {}, Handle<MeshCollider> terrainCollider = {},
                         std::optional<Path> bundleFolder = {});
    ~QLorTerrain() override;

    /// The tile at a planet-fixed position (metres) on the floating origin's planet, on `level`, or on the automatic
    /// level for the height when `level` is negative. Reads the floating origin, which must exist.
    static Tile GetTileAt(const double3& fixedPosition, int level);

    /// Stores the parameters and builds the sky's dome from them.
    void SetSkyMeshParameters(const SkyMeshParameters& parameters);
    const SkyMeshParameters& skyMeshParameters() const { return mSkyMeshParameters; }

    /// The light of the atmosphere at a planet-fixed position (metres), with the rotation from planet-fixed to scene
    /// axes: sets the sun light's colour and the ambient cube, publishes `_SunlightColor`, `_AmbientColors` and
    /// `_VignetteColor`, and returns in `sunColor` the sunlight plus the six ambient colours. Linear light, 1 for the
    /// sunlight above the atmosphere. Once a frame, late in it, by whoever lights the scene.
    void SampleAtmosphericLightAt(const double3& fixedPosition, const quaternion& fixedToScene, float3& sunColor);
    /// The ambient light arriving from a unit direction in scene axes, from the cube of the last sample.
    float3 GatherAmbientLight(const float3& direction) const { return mLight.Gather(direction); }

    bool forceTextureLoad = false;      ///< Missing tile textures are loaded before the frame is drawn.
    int maxTilesPerFrame = 32;          ///< Tiles handled in a frame while subdivision is spread over frames.
    bool subdivideOnCoroutine = false;  ///< Subdivision is spread over frames instead of done at once.
    bool enableShaderVariants = false;  ///< Each tile chooses its own shadow and decal material variant.
    int maxSkyGroups = 16;              ///< Sky compute groups of 128 vertices per physics step.
    int renderMeshResolution = 8;       ///< Half the cells along a side of a tile's mesh.
    int seedRadius = 3;                 ///< Tiles around the viewer that are always subdivided.
    /// The compute path draws the tiles and the sky; the game's start-up turns it on.
    bool useComputeShaders = false;
    /// Tiles are chosen and drawn; off, the component only keeps its shader globals.
    bool drawTiles = true;

    /// Builds the tile mesh, the materials, the compute kernel and the texture database. Run when the component is
    /// created; running it again builds them anew.
    void Initialize();
    bool isInitialized() const { return mInitialized; }
    /// Planet-fixed metres to which the positions of the list being drawn are relative.
    const double3& currentSubdivisionOrigin() const;
    /// The tiles being drawn.
    const terrain::TileRenderList& TileRenderList() const;
    const terrain::TileSelection& Selection() const { return *mSelection; }
    terrain::TileDrawing& Drawing() { return *mDrawing; }
    /// Queues this frame's tile draws, by the compute path or the curved path.
    void Render();

    /// The collider's tile under a planet-fixed `eye`: level 13 with a tile mesh finer than 14 cells, else 12.
    Tile ColliderTileAt(const double3& eye) const;
    /// Rebuilds the collider's 49 vertices for `tile` relative to `origin` (planet-fixed metres), with the elevation
    /// texture of the tile or its nearest loaded ancestor; `elevationBestMatch` tells whether it was the best one.
    void UpdateCollisionMesh(const Tile& tile, const double3& origin, bool& elevationBestMatch, bool forceTextureLoad);
    /// Rebuilds the collider round a scene position on `subdivLevel`, relative to the floating origin, with textures
    /// loaded at once, unless its tile is `colliderTile` already: false then. Stores the new tile in `colliderTile`.
    bool UpdateColliderMesh(const float3& colliderScenePosition, Tile& colliderTile, int subdivLevel);
    const terrain::CollisionMesh& ColliderMesh() const { return mColliderMesh; }
    const Tile& ColliderTile() const { return mColliderTile; }
    /// Whether the collider's elevation was the best texture there is for its tile; until then it is rebuilt every
    /// step.
    bool ColliderTextureBestMatch() const { return mColliderTextureBestMatch; }
    /// Planet-fixed metres to which the collider's vertices are relative.
    const double3& ColliderOrigin() const { return mColliderOrigin; }

    Handle<SceneObject> sunDirection;
    /// The planet-fixed point (metres) round which a flight's clouds keep clear, so that its airfield is in sight;
    /// none for clouds everywhere.
    std::optional<double3> cloudClearing;
    /// The object whose -z, in scene axes, points toward the moon; may be empty (the moon then stands overhead).
    Handle<SceneObject> moonDirection;
    Handle<MeshCollider> terrainCollider;
    /// The sun's light, whose colour the light sampling sets; may be empty.
    Handle<VDLightsource> sunLight;
    /// The sun's shadow camera round the vehicle; may be empty. While it is on, the ground near the eye takes its
    /// shadow, from the map and matrix it publishes before each camera draws as `_Shadowmap` and
    /// `_WorldToShadowMatrix`.
    Handle<VDShadowCamera> sunShadowCamera;
    /// The sky's dome and its drawing, from initialisation on.
    terrain::SkyDrawing& Sky() { return *mSky; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFixedStep() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    void CustomPreRender(Camera& camera);
    /// The collider's part of a physics step: a new mesh when its tile changed or its texture was not the best.
    void UpdateCollider(const double3& eye);
    /// Hands the mesh to the collider and places its object at the mesh's origin.
    void ApplyCollider();
    /// This frame's placing and lighting of the tiles.
    terrain::TileDrawing::Frame DrawnFrame() const;
    /// The sky's view of the floating origin and the sun.
    terrain::SkyEye SkyEyeNow() const;
    float3 SunDirectionNow() const;

    terrain::TextureMatch FindTexture(terrain::TileTextureType type, const Tile& tile, bool forceLoad) override;
    void OnTileListed(terrain::TileRenderData& record) override;

    std::optional<Path> mBundleFolder;
    SkyMeshParameters mSkyMeshParameters;
    std::unique_ptr<terrain::SkyDrawing> mSky;
    terrain::AtmosphericLight mLight;
    bool mInitialized = false;
    std::unique_ptr<terrain::TileDrawing> mDrawing;
    std::unique_ptr<terrain::TileSelection> mSelection;
    std::shared_ptr<terrain::TileTextureDatabase> mTileTextureDB;

    terrain::CollisionMesh mColliderMesh;
    Tile mColliderTile = Tile::nullTile;
    double3 mColliderOrigin{0};
    bool mColliderTextureBestMatch = false;
    std::shared_ptr<Texture> mElevationTexture;  ///< That of the last collider update, or null.
};

}  // namespace qlor
