/*
 * Builds the sky dome's mesh and queues it for drawing, either lit directly by its material or
 * from a data texture that a compute kernel has filled. SetMesh replaces everything that depends
 * on the dome's shape and restarts the kernel's pass. PrerenderSky then advances the pass by some
 * groups per call, writing the background texture, and swaps it with the active one once the last
 * group is dispatched. RenderSkyProcedural shows the active texture, and falls back to RenderSky
 * while no pass over the present dome has finished.
 */
#include "terrain/sky_drawing.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "sky/scenery_stencil.h"

namespace qlor::terrain {
namespace {

const UniformId kHorizonStart = "_HorizonStart", kEyeRadius = "_EyeRadius", kSunDirection = "_SunDirection",
                kExposure = "_Exposure", kIndexOffset = "_IndexOffset", kData = "_Data",
                kPrototypeVertices = "_PrototypeVertices", kElementBuffer = "_ElementBuffer";

constexpr float kTwoPi = 6.2831855f;
/// Bounds of the dome: it is drawn at infinity, and no camera may cull it.
constexpr float kDomeBounds = 10'000'000;

/// Behind everything, over the stars, which it hides as far as it is bright.
constexpr RenderState kSkyState{
    .queue = kBackgroundQueue + 1, .blend = BlendMode::Premultiplied, .cull = CullMode::None, .depthWrite = false};

// The division truncates, so adding one less than the multiple rounds up. The default dome has 64
// * 32 + 1 = 2049 vertices, which become 2176, or 17 groups of 128.
int RoundUp(int count, int multiple) { return (count + multiple - 1) / multiple * multiple; }

}  // namespace

SkyMeshGeometry::SkyMeshGeometry(const SkyMeshParameters& parameters) {
    const int rings = parameters.rings, segments = parameters.segments;
    vertices.reserve(size_t(rings) * size_t(segments) + 1);
    for (int i = 0; i < rings; ++i) {
        // Ring 0 takes the skirt's height without reaching the division, so a dome of one ring
        // does not divide by zero. With 64 rings and exponent 1, ring 1 lies at 0 and ring 63 at
        // 62/63; height 1 is left to the zenith.
        const float height =
            i == 0 ? kSkirtHeight : std::pow(float(i - 1) / float(rings - 1), parameters.horizonExponent);
        for (int k = 0; k < segments; ++k) {
            // Every ring has radius 1 whatever its height, so these are not unit vectors. The
            // first vertex of a ring points along -x, and a quarter of the way round it points
            // along +z.
            const float phi = float(k) * kTwoPi / float(segments);
            vertices.emplace_back(-std::cos(phi), height, std::sin(phi));
        }
    }
    const auto zenith = uint32_t(rings * segments);
    vertices.emplace_back(0, 1, 0);

    // Each segment has two triangles in each of the rings - 1 bands and one triangle up to the
    // zenith: 6 * (rings - 1) + 3 indices.
    indices.reserve(size_t(segments) * size_t(6 * rings - 3));
    for (int k = 0; k < rings; ++k) {
        for (int s = 0; s < segments; ++s) {
            // The modulo closes the ring: the last segment joins back to the ring's first vertex
            // instead of running into the next ring.
            const auto cur = uint32_t(k * segments + s), nxt = uint32_t(k * segments + (s + 1) % segments);
            const auto up = uint32_t(segments);
            if (k < rings - 1) {
                indices.insert(indices.end(), {cur, cur + up, nxt + up, nxt + up, nxt, cur});
            } else {
                indices.insert(indices.end(), {cur, zenith, nxt});
            }
        }
    }
}

// Dividing by the semi-axes turns the ellipsoid into a unit sphere, on which the horizon dips by
// acos(1 / r). At r = 2 that is 60 degrees, so horizonStart is about -1.047. Below the surface 1 /
// r exceeds 1 and is cut to 1, which keeps acos in its domain and gives 0. NaN is tested
// separately because std::min would hand it through.
SkyEye SkyEye::At(const double3& fixedEye, const double3& dimensions, const float3& sunDirection) {
    const float r = glm::length(float3(fixedEye / dimensions));
    const float c = std::isnan(r) ? 1.0f : std::min(1 / r, 1.0f);
    return {.horizonStart = -std::acos(c), .eyeRadius = r * float(dimensions.x), .sunDirection = sunDirection};
}

SkyDrawing::SkyDrawing(const SkyMeshParameters& parameters)
    : mSkyMaterial(MakeSceneryMaterial("sky/sky", kSkyState)),
      mSkyProceduralMaterial(MakeSceneryMaterial("sky/sky_procedural", kSkyState)),
      mKernel("sky/sky_vertices") {
    // Comes after the materials and the kernel exist, since SetMesh binds its buffers and textures
    // to them.
    SetMesh(parameters);
}

void SkyDrawing::SetMesh(const SkyMeshParameters& parameters) {
    SkyMeshGeometry geometry(parameters);
    // The kernel runs in whole groups, so buffer and textures are padded to a full last group. The
    // padding entries stay all zero, while real vertices carry w = 1.
    mSkyComputeVertexCount = RoundUp(int(geometry.vertices.size()), numThreads);
    std::vector<float4> prototypes(size_t(mSkyComputeVertexCount), float4(0));
    for (size_t i = 0; i < geometry.vertices.size(); ++i) prototypes[i] = float4(geometry.vertices[i], 1);
    mSkyPrototypeBuffer = std::make_shared<ComputeBuffer>(mSkyComputeVertexCount, int(sizeof(float4)));
    mSkyPrototypeBuffer->SetData(prototypes);
    mSkyElementBuffer = std::make_shared<ComputeBuffer>(int(geometry.indices.size()), int(sizeof(uint32_t)));
    mSkyElementBuffer->SetData(geometry.indices);
    mKernel.SetBuffer(kPrototypeVertices, mSkyPrototypeBuffer);

    // The geometry is moved from here, so the uploads above have to come first.
    mSkyMesh = std::make_shared<Mesh>(
        MeshData{.positions = std::move(geometry.vertices), .indices = std::move(geometry.indices)});
    mSkyMesh->bounds = {float3(0), float3(kDomeBounds)};

    // One row per vertex, padding included. Point filtering keeps the values of neighbouring
    // vertices and texels from mixing.
    const RenderTextureOptions data{.width = kTexelsPerVertex,
                                    .height = mSkyComputeVertexCount,
                                    .format = TextureFormat::RgbaHalf,
                                    .sampling = {.filter = TextureFilter::Point}};
    mActiveSkyTexture = std::make_shared<RenderTexture>(data);
    mBackgroundSkyTexture = std::make_shared<RenderTexture>(data);
    // A pass begun on the old dome would leave the new textures part filled.
    mSkyIndex = 0;
    mActiveFilled = false;
    BindTextures();
}

// Must follow every swap or replacement of the textures, so that the kernel writes the one that
// the material does not read.
void SkyDrawing::BindTextures() {
    mKernel.SetTexture(kData, mBackgroundSkyTexture);
    mSkyProceduralMaterial->SetTexture(kData, mActiveSkyTexture);
    mSkyProceduralMaterial->SetBuffer(kElementBuffer, mSkyElementBuffer);
}

void SkyDrawing::SetEyeValues(PropertyBlock& target, const SkyEye& eye) const {
    target.SetFloat(kHorizonStart, eye.horizonStart);
    target.SetFloat(kEyeRadius, eye.eyeRadius);
    target.SetVector(kSunDirection, float4(eye.sunDirection, 0));
}

void SkyDrawing::RenderSky(const SkyEye& eye, Layer layer) {
    SetEyeValues(*mSkyMaterial, eye);
    mSkyMaterial->SetFloat(kExposure, 1);
    Renderer::Get().Queue(mSkyMesh, mSkyMaterial, {.layer = layer});
}

// With 17 groups and maxGroups 16, the first call dispatches 16 groups from vertex 0; the second
// dispatches the last one from vertex 2048, swaps the textures and returns the index to 0. The
// procedural material gets the present eye on every call, though its data texture comes from an
// earlier pass.
void SkyDrawing::PrerenderSky(const SkyEye& eye, int maxGroups) {
    SetEyeValues(mKernel, eye);
    mKernel.SetInt(kIndexOffset, mSkyIndex * numThreads);
    mSkyProceduralMaterial->SetFloat(kHorizonStart, eye.horizonStart);
    mSkyProceduralMaterial->SetFloat(kEyeRadius, eye.eyeRadius);

    // The last step of a pass may be smaller than maxGroups. With maxGroups at 0 or below nothing
    // is dispatched and the pass stays where it is.
    const int groups = std::min(maxGroups, Groups() - mSkyIndex);
    if (groups > 0) {
        Renderer::Get().Dispatch(mKernel,
                                 {.groupsX = groups, .output = mBackgroundSkyTexture.get(), .part = mSkyIndex});
        mSkyIndex += groups;
    }
    if (mSkyIndex >= Groups()) {
        std::swap(mActiveSkyTexture, mBackgroundSkyTexture);
        mActiveFilled = true;
        BindTextures();
        mSkyIndex = 0;
    }
    mSkyProceduralMaterial->SetVector(kSunDirection, float4(eye.sunDirection, 0));
}

// The eye given here serves only the fallback. The procedural material draws with the eye and sun
// that the last PrerenderSky set.
void SkyDrawing::RenderSkyProcedural(const SkyEye& eye, Layer layer) {
    if (!mActiveFilled) return RenderSky(eye, layer);
    mSkyProceduralMaterial->SetFloat(kExposure, 1);
    Renderer::Get().Queue(mSkyMesh, mSkyProceduralMaterial, {.layer = layer});
}

}  // namespace qlor::terrain
