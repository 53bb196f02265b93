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
                kSunDirectionScene = "_SunDirectionScene", kMoonDirection = "_MoonDirection",
                kElevationTexelSize = "_Elevation_TexelSize";

float4 QuaternionVector(const quaternion& q) { return {q.x, q.y, q.z, q.w}; }

constexpr int kShadowBit = 1, kDecalBit = 2;
/// The eye's height over the ellipsoid below which the ground's shaders show no cloud layer: sky/clouds.glsl's
/// kLayerHeight and the 200 m over it where LayerPresence starts.
constexpr float kCloudLayerShowsAbove = 1400 + 200;
const Keyword kBelowCloudLayer = "BELOW_CLOUD_LAYER";
/// How far below and above its corners a tile's ground may lie, metres.
constexpr float kBelow = 500, kAbove = 4000;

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

/// The flat world's one material: no shadow, and the decals painted wherever they fall.
std::shared_ptr<Material> MakeFlatMaterial() {
    auto material = MakeSceneryMaterial("terrain/tile_flat");
    material->keywords.Set("USE_SHADOW", false);
    material->keywords.Set("USE_DECAL", true);
    return material;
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

namespace variant_tests {

bool ReachesShadowMap(Corners corners, const float4x4& toShiftFrame, const float4x4& toMap) {
    float2 lo{1}, hi{0};
    float far = 0;
    for (const float4& corner : corners) {
        const float4 p = toShiftFrame * corner;
        for (float shift : {-kBelow, kAbove}) {
            const float3 q(toMap * (p + float4(0, shift, 0, 0)));
            lo = glm::min(lo, float2(q));
            hi = glm::max(hi, float2(q));
            far = std::max(far, q.z);
        }
    }
    return far > 0 && lo.x < 1 && lo.y < 1 && hi.x > 0 && hi.y > 0;
}

bool ReachesDecal(Corners corners, std::span<const float4x4> decals) {
    if (decals.empty()) return false;
    float2 lo{1}, hi{0};
    for (const float4x4& decal : decals) {
        for (const float4& corner : corners) {
            const float2 uv = float2(decal * corner) + 0.5f;
            lo = glm::min(lo, uv);
            hi = glm::max(hi, uv);
        }
    }
    return lo.x < 1 && lo.y < 1 && hi.x > 0 && hi.y > 0;
}

}  // namespace variant_tests

TileDrawing::TileDrawing(const Geoid& geoid, int meshSize)
    : mGeoid(geoid),
      mGeometry(meshSize),
      mKernel("terrain/tile_vertices"),
      mCurved(MakeVariants("terrain/tile_curved")),
      mProcedural(MakeVariants("terrain/tile_procedural")),
      mFlat(MakeFlatMaterial()),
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
    mKernel.SetVector(kSunDirection, float4(mSunFixed, 0));
    const auto* elevation = ClampedTexture(record.elevation, TextureFilter::Bilinear);
    mKernel.SetTexture(kElevation, elevation ? *elevation : mFlatElevation);
    if (elevation) {
        const float2 size((*elevation)->Width(), (*elevation)->Height());
        mKernel.SetVector(kElevationTexelSize, float4(1.0f / size, size));
    }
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
    material.SetVector(kSunDirectionScene, float4(frame.sunDirection, 0));
    // Both paths' clouds turn the eye's rays into the planet's axes.
    material.SetVector(kSceneToFixedQuat, QuaternionVector(glm::inverse(frame.fixedToScene)));
    material.SetVector(kFixedToSceneQuat, QuaternionVector(frame.fixedToScene));
}

void TileDrawing::SetSunGlobals(const Frame& frame) {
    mSunFixed = glm::inverse(frame.fixedToScene) * frame.sunDirection;
    // For the scenery, which is lit as the ground round it.
    Renderer::Get().globals.SetVector(kSunDirectionScene, float4(frame.sunDirection, 0));
}

void TileDrawing::PrepareDecals(const float4x4& transform) {
    // A type none of whose decals has published its matrix yet gives no decal bit.
    const PropertyBlock& globals = Renderer::Get().globals;
    mDecalCount = 0;
    for (UniformId id : TerrainDecal::decalMatrixUniforms()) {
        if (id && globals.Has(id)) mDecals[mDecalCount++] = globals.GetMatrix(id) * transform;
    }
}

int TileDrawing::VariantOf(const TileRenderData& record, bool shadow, const float4x4& toShiftFrame,
                           const float4x4& toMap) const {
    const variant_tests::Corners corners(record.vertices.data(), 4);
    const bool decal = variant_tests::ReachesDecal(corners, std::span(mDecals.data(), size_t(mDecalCount)));
    shadow = shadow && variant_tests::ReachesShadowMap(corners, toShiftFrame, toMap);
    return (decal ? kDecalBit : 0) | (shadow ? kShadowBit : 0);
}

Texture* TileDrawing::SetColor(const TileRenderData& record) {
    const auto* color = ClampedTexture(record.color, TextureFilter::Trilinear);
    mBlock.SetTexture(kColor, color ? *color : mNeutralColor);
    mBlock.SetVector(kColorOffsetScale, color ? record.colorTextureOffsetScale : float4(0, 0, 1, 1));
    return color ? color->get() : nullptr;
}

void TileDrawing::SetElevation(const TileRenderData& record) {
    const auto* elevation = ClampedTexture(record.elevation, TextureFilter::Bilinear);
    mBlock.SetTexture(kElevation, elevation ? *elevation : mFlatElevation);
    mBlock.SetFloat(kHasElevation, elevation ? 1.0f : 0.0f);
    mBlock.SetVector(kElevationOffsetScale, record.elevationTextureOffsetScale);
}

void TileDrawing::Queue(const TileRenderData& record, const std::shared_ptr<Material>& material, const Frame& frame,
                        const TileBox& box) {
    mMesh->bounds = {box.center, box.size};
    Renderer::Get().Queue(mMesh, material,
                          {.layer = frame.layer, .subMesh = record.borderFlags, .properties = &mBlock});
}

TileBox TileDrawing::CurvedBox(const TileRenderData& record, const Frame& frame) const {
    return CullingBox(record, frame.fixedToScene, frame.translation, float3(mGeoid.dimensions));
}

/// The vehicle's shadows come and go as it flies into the floodlights' beams or the sun sets, and a tile near it takes
/// any variant as it reaches into the map or a decal: no time to compile. Compiled anew when the global keywords
/// change, as from the menus to a flight, but for the floodlights' shadows and, drawn by the processor, the cloud layer
/// out of sight below it, which are compiled both ways.
void TileDrawing::PrecompileShadowed(std::span<const std::shared_ptr<Material>> variants) {
    Renderer& renderer = Renderer::Get();
    static const Keyword kXenonShadows[] = {"ENABLE_XENON_SHADOW0", "ENABLE_XENON_SHADOW1"};
    KeywordSet globals = renderer.globalKeywords;
    for (Keyword keyword : kXenonShadows) globals.Set(keyword, false);
    const std::pair<const Material*, KeywordSet> wanted{variants[0].get(), globals};
    if (mPrecompiled == wanted || !renderer.Precompiles()) return;
    mPrecompiled = wanted;
    const bool software = renderer.GetDevice().Features().software;
    for (const auto& variant : variants) {
        const bool below = variant->keywords.Has(kBelowCloudLayer);
        // Each program costs a software driver megabytes: the floodlights, low over the runway, cast their shadows
        // far below the cloud layer, so above it only the variant without them is compiled.
        if (software) {
            variant->keywords.Set(kBelowCloudLayer, false);
            renderer.Precompile(*variant);
            variant->keywords.Set(kBelowCloudLayer, true);
        }
        renderer.Precompile(*variant, {kXenonShadows[0], kXenonShadows[1]});
        variant->keywords.Set(kBelowCloudLayer, below);
    }
}

// The shadow bit is set for the tiles whose ground may reach into the sun's shadow map, the decal bit for those that
// reach into a decal's footprint.
void TileDrawing::CurvedRenderProcedural(const TileRenderList& list, const Frame& frame) {
    SetSunGlobals(frame);
    Renderer::Get().globals.SetVector(kSunDirection, float4(frame.sunDirection, 0));
    Renderer::Get().globals.SetVector(kMoonDirection, float4(frame.moonDirection, 0));
    for (const auto& material : mProcedural) SetFrameValues(*material, frame);
    PrecompileShadowed(mProcedural);
    // The shifts are along the scene's y axis, up at the floating origin.
    const float4x4 transform = ComposeMatrix(frame.translation, frame.fixedToScene);
    PrepareDecals(transform);
    const bool shadow = frame.sunShadow && frame.sunShadowCameraOn;
    for (const TileRenderData& record : list.Listed()) {
        if (!record.compute) continue;
        mBlock.SetBuffer(kVertexBuffer, record.compute->vertexBuffer);
        mBlock.SetInt(kStartIndex, mGeometry.submeshOffset(record.borderFlags));
        mBlock.SetFloat(kUvScale, record.level < kFineUvLevel ? kCoarseUvScale : 1.0f);
        SetColor(record);
        const int v = frame.chooseVariants ? VariantOf(record, shadow, transform, frame.shadowMatrix) : 0;
        Queue(record, mProcedural[v], frame, CurvedBox(record, frame));
    }
}

void TileDrawing::CurvedRender(const TileRenderList& list, const Frame& frame) {
    SetSunGlobals(frame);
    for (const auto& material : mCurved) {
        SetFrameValues(*material, frame);
        material->SetVector(kSunDirection, float4(mSunFixed, 0));
    }
    PrecompileShadowed(mCurved);
    // The shifts are along the tile frame's y axis, the planet's polar axis. Without the shadow camera the corners are
    // tested as they are.
    const float4x4 transform = ComposeMatrix(frame.translation, frame.fixedToScene);
    PrepareDecals(transform);
    const float4x4 toMap = frame.sunShadow ? frame.shadowMatrix * transform : float4x4(1);
    for (const TileRenderData& record : list.Listed()) {
        mBlock.SetVectors(kP, record.vertices);
        mBlock.SetInt(kCubeface, record.cubeface);
        SetColor(record);
        SetElevation(record);
        Queue(record, mCurved[VariantOf(record, frame.sunLit, float4x4(1), toMap)], frame, CurvedBox(record, frame));
    }
}

// The records' positions lie on the plane, relative to the list's origin, and the material raises them by the
// elevation along the plane's y. Colour textures are seen at grazing angles over the whole plane: filtered
// anisotropically.
void TileDrawing::FlatRender(const TileRenderList& list, const Frame& frame) {
    SetSunGlobals(frame);
    SetFrameValues(*mFlat, frame);
    PrecompileShadowed(std::span(&mFlat, 1));
    for (const TileRenderData& record : list.Listed()) {
        mBlock.SetVectors(kP, record.vertices);
        if (Texture* color = SetColor(record)) color->sampling.anisotropy = kFlatAnisotropy;
        SetElevation(record);
        Queue(record, mFlat, frame, FlatCullingBox(record, frame.fixedToScene, frame.translation));
    }
}

void TileDrawing::SetEye(const float3& scaledEye, bool computePath) {
    // Only a processor pays for the layer that the shaders leave out of sight; a graphics card skips it itself.
    const bool belowClouds = Renderer::Get().GetDevice().Features().software &&
                             glm::length(scaledEye) - float(mGeoid.dimensions.x) < kCloudLayerShowsAbove;
    for (const auto& material : mProcedural) material->keywords.Set(kBelowCloudLayer, belowClouds);
    for (const auto& material : mCurved) material->keywords.Set(kBelowCloudLayer, belowClouds);
    mFlat->keywords.Set(kBelowCloudLayer, belowClouds);
    const auto give = [&](Material& material) {
        material.SetFloat(kEyeRadius, glm::length(scaledEye));
        material.SetVector(kEyePosition, float4(scaledEye, 0));
    };
    for (const auto& material : computePath ? mProcedural : mCurved) give(*material);
    give(*mFlat);
    mKernel.SetFloat(kEyeRadius, glm::length(scaledEye));
    mKernel.SetVector(kEyePosition, float4(scaledEye, 0));
    // For the scenery's shaders, which haze themselves as the ground is hazed.
    Renderer::Get().globals.SetFloat(kEyeRadius, glm::length(scaledEye));
    Renderer::Get().globals.SetVector(kEyePosition, float4(scaledEye, 0));
}

}  // namespace qlor::terrain
