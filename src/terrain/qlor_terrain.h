#pragma once

#include "foundation/singleton.h"
#include "terrain/tile.h"

namespace qlor {

/// The planet's surface from orbit down to the runway. This is its outward face: the tuning fields that the
/// application and the flight set, which the terrain reads on its next step, and the shape of the sky mesh. The
/// tiles, their streaming and the drawing sit behind it.
///
/// The application enables the component during the intro; until then the planet is not drawn.
class QLorTerrain : public Component {
public:
    static constexpr SingletonAttribute kSingleton{.allowAutoInstantiation = false};
    static constexpr int ExecutionOrder = -90;
    static Handle<QLorTerrain> INSTANCE() { return Singleton<QLorTerrain>::INSTANCE(); }

    /// The dome of the sky around the viewer.
    struct SkyMeshParameters {
        int rings = 64;
        int segments = 32;
        float horizonExponent = 1;  ///< Above 1 the rings crowd toward the horizon.
    };

    /// The key of a tile of the planet's surface; the tile addressing, tree and selection are in `terrain/`.
    using Tile = terrain::Tile;

    QLorTerrain() { SetEnabled(false); }

    /// The tile at a planet-fixed position (metres) on the floating origin's planet, on `level`, or on the automatic
    /// level for the height when `level` is negative. Reads the floating origin, which must exist.
    static Tile GetTileAt(const double3& fixedPosition, int level);

    /// Stores the parameters, from which the sky mesh is built.
    void SetSkyMeshParameters(const SkyMeshParameters& parameters) { mSkyMesh = parameters; }
    const SkyMeshParameters& SkyMesh() const { return mSkyMesh; }

    bool forceTextureLoad = false;      ///< Missing tile textures are loaded before the frame is drawn.
    int maxTilesPerFrame = 32;          ///< Tiles handled in a frame while subdivision is spread over frames.
    bool subdivideOnCoroutine = false;  ///< Subdivision is spread over frames instead of done at once.
    bool enableShaderVariants = false;  ///< Each tile chooses its own shadow and decal material variant.
    int maxSkyGroups = 16;              ///< Sky compute groups of 128 vertices per physics step.
    int renderMeshResolution = 8;       ///< Half the cells along a side of a tile's mesh.
    int seedRadius = 3;                 ///< Tiles around the viewer that are always subdivided.
    bool useComputeShaders = true;

private:
    void OnCreate() override { Singleton<QLorTerrain>::SetINSTANCE(this); }

    SkyMeshParameters mSkyMesh;
};

}  // namespace qlor
