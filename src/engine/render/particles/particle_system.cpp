/*
 * Ties a particle simulation to the life of a scene object. Enabling may start it, each late
 * update steps it and marks the mesh as stale, and drawing rebuilds the mesh only when it is
 * stale.
 */
#include "engine/render/particles/particle_system.h"

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"

namespace qlor {
namespace {

/// Gives each system a seed of its own, so that two of a kind do not move alike.
struct ParticleSeeds {
    Random random;
};

}  // namespace

ParticleSystem::ParticleSystem(Setup setup)
    : ParticleSimulation(PerEngine<ParticleSeeds>().random.Bits()),
      material(setup.material ? std::move(setup.material) : MakeParticleMaterial()),
      frame(std::move(setup.frame)),
      playOnEnable(setup.playOnEnable) {
    // The base class takes only a seed, so the settings follow once it exists.
    settings = std::move(setup.settings);
}

void ParticleSystem::OnEnable() {
    Drawable::OnEnable();
    if (playOnEnable) Play();
}

void ParticleSystem::OnStart() {
    if (material) Renderer::Get().Precompile(*material);
}

void ParticleSystem::OnLateUpdate() {
    if (!IsPlaying()) return;
    // With a frame, the emitter's pose is expressed relative to it. Without one the particles live
    // in the object's own frame, where the emitter rests at the origin.
    Step(Time::Delta(), frame ? FramePose().Inverse() * Object().ScenePose() : Pose());
    mMeshIsStale = true;
}

void ParticleSystem::OnDisable() {
    Drawable::OnDisable();
    // Stopping alone would leave the particles in place, and clearing alone would let the emission
    // go on.
    Stop();
    Clear();
}

void ParticleSystem::OnDraw(DrawList& list) {
    if (Particles().empty() || !material) return;
    // Further draws before the next step reuse the mesh.
    if (std::exchange(mMeshIsStale, false)) {
        const float reach = BuildMesh(mMesh.Edit());
        mMesh.RecalculateBounds();
        // The vertices lie at the particles' centres, so the bounds need `reach` added on both
        // sides, or quads at the edge could be culled while still in sight.
        mMesh.bounds.size += 2 * reach;
    }
    const Pose pose = FramePose();
    list.Add({&mMesh, material.get(), ComposeMatrix(pose.position, pose.rotation)});
}

Pose ParticleSystem::FramePose() const { return (frame ? *frame : Object()).ScenePose(); }

std::shared_ptr<Material> MakeParticleMaterial(std::shared_ptr<Texture> sprite) {
    auto material = MakeMaterial("engine/particle", RenderState::Transparent(BlendMode::Alpha, CullMode::None));
    // This must be read before `sprite` is moved away below, which leaves it empty.
    material->keywords.Set("SOFT_DISC", !sprite);
    material->SetColor(kMainColor, kWhite);
    material->SetTexture(kMainTexture, std::move(sprite));
    return material;
}

}  // namespace qlor
