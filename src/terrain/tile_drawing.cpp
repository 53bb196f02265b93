#include "terrain/tile_drawing.h"

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "sky/scenery_stencil.h"
#include "terrain/terrain_decal.h"
#include "terrain/tile_surface.h"

namespace qlor::terrain {
namespace {

const UniformId kP = "_P", kCubeface = "_Cubeface", kGeoid = "_Geoid", kColor = "_Color",
                kColorOffsetScale = "_ColorOffsetScale", kElevation = "_Elevation",
                kElevationOffsetScale = "_ElevationOffsetScale", kHasElevation = "_HasElevation",
                kTransform = "_Transform", kSunDirection = "_SunDirection", kVertexBuffer = "_VertexBuffer",
                kPrototypeVertices = "_PrototypeVertices", kStartIndex = "_StartIndex", kUvScale = "_uvScale",
                kGridStep = "_GridStep", kEyeRadius = "_EyeRadius", kEyePosition = "_EyePosition",
                kSceneToFixedQuat = "_SceneToFixedQuat", kFixedToSceneQuat = "_FixedToSceneQuat",
                kSunDirectionScene = "_SunDirectionScene", kMoonDirection = "_MoonDirection";

float4 QuaternionVector(const quaternion& q) { return {q.x, q.y, q.z, q.w}; }

/// Tiles from this level on are near enough to an airfield to take the decal variant while a runway decal is enabled,
/// and from the next near enough to the eye for the vehicle's shadow in the sun.
constexpr int kDecalLevel = 9;
constexpr int kShadowLevel = 10;
constexpr int kShadowBit = 1, kDecalBit = 2;

int VariantOf(const TileRenderData& record, const TileDrawing::Frame& frame) {
    const bool decal =
        record.level >= kDecalLevel && TerrainDecal::EnabledCount(TerrainDecal::TerrainDecalType::RunwayMarkings) > 0;
    const bool shadow = frame.sunShadow && record.level >= kShadowLevel;
    return (decal ? kDecalBit : 0) | (shadow ? kShadowBit : 0);
}

/// Tiles coarser than this level take their detail texture at a smaller scale.
constexpr int kFineUvLevel = 4;
constexpr float kCoarseUvScale = 0.015625f;

std::shared_ptr<Mesh> MakeTileMesh(const TileMeshGeometry& geometry) {
    MeshData data{.positions = geometry.vertices()};
    for (int element : geometry.elements()) data.indices.push_back(uint32_t(element));
    for (int flags = 0; flags < TileMeshGeometry::kSubmeshes; ++flags) {
        data.subMeshes.push_back(
            {.firstIndex = geometry.submeshOffset(flags), .indexCount = geometry.submeshLength(flags)});
    }
    return std::make_shared<Mesh>(std::move(data));
}

std::array<std::shared_ptr<Material>, TileDrawing::kVariants> MakeVariants(std::string_view shaderName) {
    const auto prototype = MakeSceneryMaterial(shaderName);
    std::array<std::shared_ptr<Material>, TileDrawing::kVariants> variants;
    for (int v = 0; v < TileDrawing::kVariants; ++v) {
        variants[v] = prototype->Copy();
        variants[v]->keywords.Set("USE_SHADOW", (v & 1) != 0);
        variants[v]->keywords.Set("USE_DECAL", (v & 2) != 0);
    }
    return variants;
}

std::shared_ptr<Texture> PlainTexture(Color32 color, TextureFormat format) {
    return std::make_shared<Texture>(Image(1, 1, color), TextureOptions{.format = format});
}

/// The texture of a match, made ready for the way the terrain reads it.
const std::shared_ptr<Texture>* ClampedTexture(const TextureMatch& match, TextureFilter filter) {
    if (!match.texture || !match.texture->texture) return nullptr;
    Sampling& sampling = match.texture->texture->sampling;
    sampling.wrap = TextureWrap::Clamp;
    if (filter != TextureFilter::Trilinear) sampling.filter = filter;
    return &match.texture->texture;
}

}  // namespace

TileDrawing::TileDrawing(const Geoid& geoid, int meshSize)
    : mGeoid(geoid),
      mGeometry(meshSize),
      mKernel("terrain/tile_vertices"),
      mCurved(MakeVariants("terrain/tile_curved")),
      mProcedural(MakeVariants("terrain/tile_procedural")),
      mNeutralColor(PlainTexture(kNeutralColor, TextureFormat::Srgba8)),
      mFlatElevation(PlainTexture({0, 0, 0, 0}, TextureFormat::Rgba8)) {
    SetMeshSize(meshSize);
}

void TileDrawing::SetMeshSize(int size) {
    if (mMesh && mGeometry.size() == size) return;
    mGeometry = TileMeshGeometry(size);
    mMesh = MakeTileMesh(mGeometry);
    LogInfo("Created terrain tile mesh with {0} vertices", mGeometry.vertices().size());
    mPrototypes = std::make_shared<ComputeBuffer>(mGeometry.computeVertexCount(), int(sizeof(float4)));
    mPrototypes->SetData(mGeometry.PrototypeVertices());
}

void TileDrawing::PreRenderTile(TileRenderData& record) {
    mKernel.SetVector(kGeoid, float4(float3(mGeoid.dimensions), 1));
    mKernel.SetVectors(kP, record.vertices);
    mKernel.SetInt(kCubeface, record.cubeface);
    mKernel.SetFloat(kGridStep, 1.0f / float(mGeometry.size()));
    const auto* elevation = ClampedTexture(record.elevation, TextureFilter::Bilinear);
    mKernel.SetTexture(kElevation, elevation ? *elevation : mFlatElevation);
    mKernel.SetFloat(kHasElevation, elevation ? 1.0f : 0.0f);
    mKernel.SetVector(kElevationOffsetScale, record.elevationTextureOffsetScale);

    const int vertexCount = int(mGeometry.vertices().size());
    if (record.compute && record.compute->vertexBuffer->Count() != vertexCount) record.FreeComputeResources();
    if (!record.compute) record.compute = std::make_shared<TileComputeData>(vertexCount);
    mKernel.SetBuffer(kPrototypeVertices, mPrototypes);
    mKernel.SetBuffer(kVertexBuffer, record.compute->vertexBuffer);
    Renderer::Get().Dispatch(mKernel, {.groupsX = mGeometry.computeVertexCount() / TileMeshGeometry::numThreads,
                                       .output = record.compute->vertexBuffer.get()});
}

void TileDrawing::SetFrameValues(Material& material, const Frame& frame) const {
    const float4x4 transform = ComposeMatrix(frame.translation, frame.fixedToScene);
    material.SetMatrix(kTransform, transform);
    material.SetVector(kGeoid, float4(float3(mGeoid.dimensions), 1));
    material.SetFloat(kGridStep, 1.0f / float(mGeometry.size()));
    material.SetVector(kSunDirection, float4(frame.sunDirection, 0));
    material.SetVector(kSunDirectionScene, float4(frame.sunDirection, 0));
    // Both paths' clouds turn the eye's rays into the planet's axes.
    material.SetVector(kSceneToFixedQuat, QuaternionVector(glm::inverse(frame.fixedToScene)));
    material.SetVector(kFixedToSceneQuat, QuaternionVector(frame.fixedToScene));
}

void TileDrawing::SetColor(const TileRenderData& record) {
    const auto* color = ClampedTexture(record.color, TextureFilter::Trilinear);
    mBlock.SetTexture(kColor, color ? *color : mNeutralColor);
    mBlock.SetVector(kColorOffsetScale, color ? record.colorTextureOffsetScale : float4(0, 0, 1, 1));
}

void TileDrawing::SetBounds(const TileRenderData& record, const Frame& frame) {
    const TileBox box = CullingBox(record, frame.fixedToScene, frame.translation, float3(mGeoid.dimensions));
    mMesh->bounds = {box.center, box.size};
}

void TileDrawing::Queue(const TileRenderData& record, const std::shared_ptr<Material>& material, const Frame& frame) {
    SetBounds(record, frame);
    Renderer::Get().Queue(mMesh, material,
                          {.layer = frame.layer, .subMesh = record.borderFlags, .properties = &mBlock});
}

/// The vehicle's shadows come and go as it flies into the floodlights' beams or the sun sets: no time to compile.
void TileDrawing::PrecompileShadowed(const std::array<std::shared_ptr<Material>, kVariants>& variants) {
    Renderer& renderer = Renderer::Get();
    const std::pair<const Material*, bool> wanted{variants[0].get(), TerrainDecal::crisscrossActive() > 0};
    if (mPrecompiled == wanted || !renderer.Precompiles()) return;
    mPrecompiled = wanted;
    renderer.Precompile(*variants[kDecalBit], {"USE_SHADOW", "ENABLE_XENON_SHADOW0", "ENABLE_XENON_SHADOW1"});
    renderer.Precompile(*variants[kShadowBit]);
}

// The shadow bit is set for the tiles near the eye while the sun's shadow camera is on; the decal bit for the tiles
// near an enabled runway decal.
void TileDrawing::CurvedRenderProcedural(const TileRenderList& list, const Frame& frame) {
    Renderer::Get().globals.SetVector(kSunDirection, float4(frame.sunDirection, 0));
    Renderer::Get().globals.SetVector(kMoonDirection, float4(frame.moonDirection, 0));
    for (const auto& material : mProcedural) SetFrameValues(*material, frame);
    PrecompileShadowed(mProcedural);
    for (const TileRenderData& record : list.Listed()) {
        if (!record.compute) continue;
        mBlock.SetBuffer(kVertexBuffer, record.compute->vertexBuffer);
        mBlock.SetInt(kStartIndex, mGeometry.submeshOffset(record.borderFlags));
        mBlock.SetFloat(kUvScale, record.level < kFineUvLevel ? kCoarseUvScale : 1.0f);
        SetColor(record);
        Queue(record, mProcedural[VariantOf(record, frame)], frame);
    }
}

void TileDrawing::CurvedRender(const TileRenderList& list, const Frame& frame) {
    for (const auto& material : mCurved) SetFrameValues(*material, frame);
    PrecompileShadowed(mCurved);
    for (const TileRenderData& record : list.Listed()) {
        mBlock.SetVectors(kP, record.vertices);
        mBlock.SetInt(kCubeface, record.cubeface);
        SetColor(record);
        const auto* elevation = ClampedTexture(record.elevation, TextureFilter::Bilinear);
        mBlock.SetTexture(kElevation, elevation ? *elevation : mFlatElevation);
        mBlock.SetFloat(kHasElevation, elevation ? 1.0f : 0.0f);
        mBlock.SetVector(kElevationOffsetScale, record.elevationTextureOffsetScale);
        Queue(record, mCurved[VariantOf(record, frame)], frame);
    }
}

void TileDrawing::SetEye(const float3& scaledEye, bool computePath) {
    for (const auto& material : computePath ? mProcedural : mCurved) {
        material->SetFloat(kEyeRadius, glm::length(scaledEye));
        material->SetVector(kEyePosition, float4(scaledEye, 0));
    }
    mKernel.SetFloat(kEyeRadius, glm::length(scaledEye));
    mKernel.SetVector(kEyePosition, float4(scaledEye, 0));
    // For the scenery's shaders, which haze themselves as the ground is hazed.
    Renderer::Get().globals.SetFloat(kEyeRadius, glm::length(scaledEye));
    Renderer::Get().globals.SetVector(kEyePosition, float4(scaledEye, 0));
}

}  // namespace qlor::terrain
