#pragma once

#include <memory>

#include "foundation/singleton.h"
#include "terrain/atmospheric_light.h"
#include "terrain/sky_drawing.h"
#include "terrain/tile.h"
#include "terrain/tile_render_data.h"

namespace qlor {
class Camera;
class VDLightsource;
}  // namespace qlor

namespace qlor::terrain {
class TileDrawing;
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
/// renders. Needs the floating origin when it is created.
class QLorTerrain : public Component, public terrain::TileRenderHooks {
public:
    static constexpr SingletonAttribute kSingleton{.allowAutoInstantiation = false};
    static constexpr int ExecutionOrder = -90;
    static Handle<QLorTerrain> INSTANCE() { return Singleton<QLorTerrain>::INSTANCE(); }

    /// The dome of the sky around the viewer.
    using SkyMeshParameters = terrain::SkyMeshParameters;

    /// The key of a tile of the planet's surface; the tile addressing, tree and selection are in `terrain/`.
    using Tile = terrain::Tile;

    /// `sunDirection`: the object whose -z, in scene axes, points toward the sun; without one the sun is overhead.
    explicit QLorTerrain(Handle<SceneObject> sunDirection = {});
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
    bool useComputeShaders = true;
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

    Handle<SceneObject> sunDirection;
    /// The sun's light, whose colour the light sampling sets; may be empty.
    Handle<VDLightsource> sunLight;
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
    /// The sky's view of the floating origin and the sun.
    terrain::SkyEye SkyEyeNow() const;
    float3 SunDirectionNow() const;

    terrain::TextureMatch FindTexture(terrain::TileTextureType type, const Tile& tile, bool forceLoad) override;
    void OnTileListed(terrain::TileRenderData& record) override;

    SkyMeshParameters mSkyMeshParameters;
    std::unique_ptr<terrain::SkyDrawing> mSky;
    terrain::AtmosphericLight mLight;
    bool mInitialized = false;
    std::unique_ptr<terrain::TileDrawing> mDrawing;
    std::unique_ptr<terrain::TileSelection> mSelection;
    std::shared_ptr<terrain::TileTextureDatabase> mTileTextureDB;
};

}  // namespace qlor
