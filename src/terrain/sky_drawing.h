#pragma once

#include <memory>
#include <vector>

#include "engine/render/resources/compute_buffer.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/texture.h"
#include "engine/render/shading/compute_shader.h"
#include "engine/render/shading/material.h"
#include "engine/scene/layers.h"

namespace qlor::terrain {

/// The shape of the dome of the sky around the viewer.
struct SkyMeshParameters {
    int rings = 64;             ///< The horizon's skirt included; at least 1.
    int segments = 32;          ///< Vertices of a ring; at least 1.
    float horizonExponent = 1;  ///< Above 1 the rings crowd toward the horizon.
};

/// The dome as directions: ring i of `rings` lies at height 0 (the horizon) for i = 1 up to 1 for the last, raised
/// to the horizon exponent, with a skirt just below the horizon as ring 0, and the zenith as the last vertex. Its
/// triangles face the inside. The sky's shaders turn the heights into elevations between the planet's horizon and the
/// zenith, so that the rings follow the limb seen from orbit.
struct SkyMeshGeometry {
    static constexpr float kSkirtHeight = -0.01f;

    explicit SkyMeshGeometry(const SkyMeshParameters& parameters);

    std::vector<float3> vertices;
    std::vector<uint32_t> indices;
};

/// What the sky's shaders need of the eye and the sun, in scene axes with y up at the eye.
struct SkyEye {
    float horizonStart = 0;  ///< Radians, negative: the planet's horizon below the horizontal; 0 at the surface.
    float eyeRadius = 0;     ///< Metres from the planet's centre, on the sphere of the equatorial radius.
    float3 sunDirection{0, 1, 0};

    /// From the eye's planet-fixed position and the planet's semi-axes, both metres.
    static SkyEye At(const double3& fixedEye, const double3& dimensions, const float3& sunDirection);
};

/// Draws the sky dome, by either path: the direct material scatters the light of each vertex as it is drawn, and the
/// compute path's kernel does it a few groups of 128 vertices at a time over several physics steps into one of two
/// data textures, of which the procedural material shows the one last filled completely. Each vertex has three
/// texels of data: the Rayleigh and the Mie light that it gathers without their phases, which the fragments apply,
/// and the transmittance of its ray, which dims the sun's disc and the stars behind.
///
/// Main thread only; needs the running engine's renderer.
class SkyDrawing {
public:
    static constexpr int numThreads = 128;
    static constexpr int kTexelsPerVertex = 3;

    explicit SkyDrawing(const SkyMeshParameters& parameters = {});

    /// Builds the dome and its compute resources anew. A pass under way starts again on the new dome, and until it
    /// is done the dome is drawn by the direct material.
    void SetMesh(const SkyMeshParameters& parameters);

    /// Queues the dome with the direct material.
    void RenderSky(const SkyEye& eye, Layer layer);
    /// One step of the compute pass: `maxGroups` groups at most; exchanges the textures when a pass is done.
    void PrerenderSky(const SkyEye& eye, int maxGroups);
    /// Queues the dome with the procedural material, or with the direct one until a first pass is done.
    void RenderSkyProcedural(const SkyEye& eye, Layer layer);

    const std::shared_ptr<Mesh>& SkyMesh() const { return mSkyMesh; }
    int ComputeVertexCount() const { return mSkyComputeVertexCount; }
    int Groups() const { return mSkyComputeVertexCount / numThreads; }
    /// The first group of the pass still to be dispatched.
    int SkyIndex() const { return mSkyIndex; }
    const std::shared_ptr<RenderTexture>& ActiveTexture() const { return mActiveSkyTexture; }
    const std::shared_ptr<RenderTexture>& BackgroundTexture() const { return mBackgroundSkyTexture; }
    bool HasCompletePass() const { return mActiveFilled; }
    Material& DirectMaterial() { return *mSkyMaterial; }
    Material& ProceduralMaterial() { return *mSkyProceduralMaterial; }
    ComputeShader& Kernel() { return mKernel; }

private:
    void SetEyeValues(PropertyBlock& target, const SkyEye& eye) const;
    void BindTextures();

    std::shared_ptr<Material> mSkyMaterial;
    std::shared_ptr<Material> mSkyProceduralMaterial;
    ComputeShader mKernel;
    std::shared_ptr<Mesh> mSkyMesh;
    std::shared_ptr<ComputeBuffer> mSkyPrototypeBuffer;
    std::shared_ptr<ComputeBuffer> mSkyElementBuffer;
    std::shared_ptr<RenderTexture> mActiveSkyTexture;
    std::shared_ptr<RenderTexture> mBackgroundSkyTexture;
    int mSkyComputeVertexCount = 0;
    int mSkyIndex = 0;
    bool mActiveFilled = false;
};

}  // namespace qlor::terrain
