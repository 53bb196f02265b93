/*
 * Builds the approach light quads once from the units' poses, moves a windsock every frame, and
 * turns a scenery's sky and stars once at its start. The light mesh is a snapshot handed to the
 * object's renderer, while the windsock carries its wave centres from frame to frame and takes its
 * joint and yaw angles from the clock alone.
 */
#include "sky/airfield/airfield_objects.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/resources/mesh.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "foundation/numeric/simplex_noise.h"

namespace qlor {

// `directions` needs at least as many entries as `positions`, whose size alone bounds the loop.
std::shared_ptr<Mesh> PAPI::BuildMesh(const std::vector<float3>& positions, const std::vector<float3>& directions) {
    static const float2 kCorners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    MeshData data;
    const std::size_t n = positions.size();
    data.positions.reserve(4 * n);
    data.normals.reserve(4 * n);
    data.uvs.reserve(4 * n);
    data.indices.reserve(6 * n);
    for (std::size_t i = 0; i < n; ++i) {
        for (const float2& corner : kCorners) {
            data.positions.push_back(positions[i]);
            data.normals.push_back(directions[i]);
            data.uvs.push_back(corner);
        }
        const auto b = static_cast<std::uint32_t>(4 * i);
        // Two triangles share the diagonal between corners 0 and 2: the second unit gets 4, 5, 6
        // and 7, 4, 6.
        data.indices.insert(data.indices.end(), {b, b + 1, b + 2, b + 3, b, b + 2});
    }
    return std::make_shared<Mesh>(std::move(data));
}

void PAPI::OnCreate() {
    SceneObject& self = Object();
    std::vector<float3> positions, directions;
    for (const Handle<SceneObject>& spot : mSetup.PapiSpots) {
        positions.push_back(self.PointToLocal(spot->Position()));
        // The forward axis in the scene, and back into this frame with its scale: not normalised.
        const float3 forward = spot->DirectionToScene(kForward);
        // The w of 0 keeps the frame's translation out of the direction.
        directions.push_back(float3(self.SceneToLocal() * float4(forward, 0)));
    }
    self.Get<MeshRenderer>().mesh = BuildMesh(positions, directions);
}

// `Animate` writes this formula out itself, so a change here does not reach the waves.
float WindSockAnimator::distributionFunction(float x, float mu) { return std::exp(-(x - mu) * (x - mu)); }

void WindSockAnimator::Animate(float dt, float time) {
    if (mMu.size() != mSetup.wavelengths.size()) mMu.assign(mSetup.wavelengths.size(), 0);
    const int n = mSetup.windBlendShapeCount;
    const auto rowLength = static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        const auto x = static_cast<float>(i);
        float sum = 0;
        for (std::size_t j = 0; j < mMu.size(); ++j) {
            const float mu = mMu[j];
            // With n = 10 and mu = 9.5, shape 0 gets exp(-0.25), about 0.78, from the image at
            // -0.5.
            sum += std::exp(-(x - mu) * (x - mu)) + std::exp(-(x - (mu + rowLength)) * (x - (mu + rowLength))) +
                   std::exp(-(x + rowLength - mu) * (x + rowLength - mu));
            // The n steps a frame cancel the row's length: an entry of 0.5 takes a wave round in 2
            // seconds for any n.
            mMu[j] = std::fmod(mu + dt * mSetup.wavelengths[j], rowLength);
        }
        if (mSetup.skinnedMeshRenderer)
            mSetup.skinnedMeshRenderer->SetBlendShapeWeight(mSetup.windBlendShapeStart + i, 30 * sum);
    }
    for (std::size_t k = 0; k < mSetup.joints.size(); ++k) {
        // The offset of 100 a joint has each sample a different stretch of the noise, so they
        // don't swing in unison.
        const float t = time + 100 * static_cast<float>(k);
        mSetup.joints[k]->SetLocalEulerAngles(
            {10 * SimplexNoise::sdnoise1(t), 10 * SimplexNoise::sdnoise1(1.1f * t + 10), 0});
    }
    Object().SetLocalEulerAngles({0, 45 * SimplexNoise::sdnoise1(0.1f * time), 0});
}

void WindSockAnimator::OnUpdate() { Animate(Time::Delta(), static_cast<float>(Time::GameTime())); }

void SceneryDescriptor::OnStart() {
    if (setup.Sky) setup.Sky->SetLocalEulerAngles({setup.Latitude, 0, 0});
    if (setup.Stars) setup.Stars->SetLocalEulerAngles({0, Random::Shared().Range(0.0f, 1.0f) * 360, 0});
}

}  // namespace qlor
