#pragma once

#include <array>
#include <memory>
#include <span>

#include "engine/render/resources/compute_buffer.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/shading/compute_shader.h"
#include "engine/render/shading/material.h"
#include "engine/scene/layers.h"
#include "foundation/geodesy/geoid.h"
#include "terrain/tile_mesh_geometry.h"
#include "terrain/tile_render_data.h"
#include "terrain/tile_surface.h"

namespace qlor::terrain {

/// A tile texture as the render records hold it: a share of the cache's texture, which a purge of the cache therefore
/// cannot free while a record still names it.
class TileTexture {
public:
    explicit TileTexture(std::shared_ptr<Texture> texture) : texture(std::move(texture)) {}
    const std::shared_ptr<Texture> texture;
};

/// A record's compute-path vertices: one 48-byte element per tile-mesh vertex, filled by the tile vertex kernel.
class TileComputeData {
public:
    explicit TileComputeData(int vertexCount) : vertexBuffer(std::make_shared<ComputeBuffer>(vertexCount, 48)) {}
    const std::shared_ptr<ComputeBuffer> vertexBuffer;
};

/// The tests that choose a tile's material variant, on its four corners (the record's `vertices` 0 to 3).
namespace variant_tests {

using Corners = std::span<const float4, 4>;

/// Some corner, shifted 500 m down and 4000 m up along y after `toShiftFrame`, lands in the map's unit square in front
/// of its camera under `toMap`. Only x, y and z of the map's points count.
bool ReachesShadowMap(Corners corners, const float4x4& toShiftFrame, const float4x4& toMap);
/// Under the decal matrices (tile frame to decal frame), the corners' footprint overlaps the decals' unit square
/// round the origin. All matrices' points are pooled into one rectangle.
bool ReachesDecal(Corners corners, std::span<const float4x4> decals);

}  // namespace variant_tests

/// Draws the tiles of a render list with the shared tile mesh. On the curved world by either path: the compute path,
/// whose kernel places each tile's vertices once when it is listed, or the curved path, whose material places them in
/// its vertex stage every frame. Both run the same shader code. On the flat world one material places them on the
/// plane in its vertex stage, and shades the ground as the curved ones do. Every tile is one queued draw of the
/// submesh of its border flags, with its own culling box; the per-tile values travel in one shared property block.
///
/// Frames: records hold planet-fixed positions relative to their list's origin; `Frame::translation` is where that
/// origin lies in the scene and `Frame::fixedToScene` turns planet-fixed axes into the scene's.
///
/// The sun: "_SunDirection" is in the planet's axes on the curved path's materials and on the kernel, and in the
/// scene's as the global that the compute path sets. The ground's and the scenery's shaders read "_SunDirectionScene",
/// in the scene's axes on every tile material and as a global.
///
/// Main thread only; needs the running engine's renderer.
class TileDrawing {
public:
    /// Per-frame values of the drawing.
    struct Frame {
        quaternion fixedToScene = kNoRotation;
        float3 translation{0};          ///< Scene metres.
        float3 sunDirection{0, 1, 0};   ///< Toward the sun, scene axes.
        float3 moonDirection{0, 1, 0};  ///< Toward the moon, scene axes.
        Layer layer = Layer::DEFAULT;
        /// The sun's light is running: the curved path tests the tiles against its shadow map.
        bool sunLit = false;
        /// The sun's shadow camera is running; then `shadowMatrix` is its scene-to-map matrix.
        bool sunShadow = false;
        /// The sun's shadow camera's own camera is running: the compute path tests the tiles against the map.
        bool sunShadowCameraOn = false;
        float4x4 shadowMatrix{1};
        /// The compute path chooses each tile's variant; off, every tile takes the plain one.
        bool chooseVariants = true;
    };

    /// The four material variants: bit 0 "USE_SHADOW", bit 1 "USE_DECAL".
    static constexpr int kVariants = 4;
    /// What a tile without a colour texture is drawn with: a dull land colour.
    static constexpr Color32 kNeutralColor{112, 108, 96, 255};

    explicit TileDrawing(const Geoid& geoid, int meshSize = 16);

    /// Rebuilds the tile mesh when its size differs. The records' compute data follow at their next preparation.
    void SetMeshSize(int size);
    int MeshSize() const { return mGeometry.size(); }
    const TileMeshGeometry& Geometry() const { return mGeometry; }
    const std::shared_ptr<Mesh>& TileMesh() const { return mMesh; }

    /// The compute path's preparation of a listed record: makes or remakes its vertex buffer and has the kernel
    /// place its vertices. A tile without an elevation texture is placed on the ellipsoid.
    void PreRenderTile(TileRenderData& record);

    /// Queues the listed tiles on the compute path. A tile without compute data is skipped; one without a colour
    /// texture is drawn with its own vertices in the neutral colour.
    void CurvedRenderProcedural(const TileRenderList& list, const Frame& frame);
    /// Queues the listed tiles on the curved path; a tile without textures is drawn neutral at zero height.
    void CurvedRender(const TileRenderList& list, const Frame& frame);
    /// Queues the listed tiles of the flat world with its one material, which paints the decals wherever they fall
    /// and takes no shadow; a tile without textures is drawn neutral on the plane.
    void FlatRender(const TileRenderList& list, const Frame& frame);

    /// The eye scaled onto the sphere of the equatorial radius (metres), as the materials and the kernel take it: to
    /// those of the path in use and to the flat world's.
    void SetEye(const float3& scaledEye, bool computePath);

    const std::array<std::shared_ptr<Material>, kVariants>& CurvedMaterials() const { return mCurved; }
    const std::array<std::shared_ptr<Material>, kVariants>& ProceduralMaterials() const { return mProcedural; }
    const std::shared_ptr<Material>& FlatMaterial() const { return mFlat; }
    ComputeShader& Kernel() { return mKernel; }
    /// Of the flat world's colour textures.
    static constexpr int kFlatAnisotropy = 8;

private:
    /// The values that both material sets take alike.
    void SetFrameValues(Material& material, const Frame& frame) const;
    /// The sun in the planet's axes, and in the scene's for every material.
    void SetSunGlobals(const Frame& frame);
    /// The record's colour texture, or the neutral colour; its own texture, if any, is returned.
    Texture* SetColor(const TileRenderData& record);
    void SetElevation(const TileRenderData& record);
    /// Puts the tile's box, in the scene, on the mesh just before its draw is queued.
    void Queue(const TileRenderData& record, const std::shared_ptr<Material>& material, const Frame& frame,
               const TileBox& box);
    TileBox CurvedBox(const TileRenderData& record, const Frame& frame) const;
    /// The decal matrices of the frame whose tile transform is `transform`.
    void PrepareDecals(const float4x4& transform);
    int VariantOf(const TileRenderData& record, bool shadow, const float4x4& toShiftFrame, const float4x4& toMap) const;
    void PrecompileShadowed(std::span<const std::shared_ptr<Material>> variants);

    Geoid mGeoid;
    TileMeshGeometry mGeometry;
    std::shared_ptr<Mesh> mMesh;
    std::shared_ptr<ComputeBuffer> mPrototypes;
    ComputeShader mKernel;
    std::array<std::shared_ptr<Material>, kVariants> mCurved, mProcedural;
    std::shared_ptr<Material> mFlat;
    std::shared_ptr<Texture> mNeutralColor;
    std::shared_ptr<Texture> mFlatElevation;
    PropertyBlock mBlock;
    /// This frame's decal matrices, tile frame to decal frame, of the decal types whose matrix is published.
    std::array<float4x4, 2> mDecals{};
    int mDecalCount = 0;
    /// Toward the sun in planet-fixed axes at the last frame drawn, for the curved materials and the kernel.
    float3 mSunFixed{0, 1, 0};
    /// The variants whose forms are compiled, and for which global keywords.
    std::pair<const Material*, KeywordSet> mPrecompiled{nullptr, {}};
};

}  // namespace qlor::terrain
