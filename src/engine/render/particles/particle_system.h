#pragma once

#include "engine/render/components/drawable.h"
#include "engine/render/particles/particle_simulation.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/shading/material.h"

namespace qlor {

/// Emits particles from its object, moves them late in each frame and draws them. Disabling it stops and clears it.
class ParticleSystem : public Drawable, public ParticleSimulation {
public:
    struct Setup {
        ParticleSettings settings = {};
        /// By default `MakeParticleMaterial()`.
        std::shared_ptr<Material> material = {};
        /// The object whose frame the particles live in, its scale aside. By default they move with the emitter; to
        /// leave a trail, name something that stands still in the world, since the scene's own origin floats.
        Handle<SceneObject> frame = {};
        bool playOnEnable = false;
    };

    explicit ParticleSystem(Setup setup);

    std::shared_ptr<Material> material;
    Handle<SceneObject> frame;
    bool playOnEnable;

private:
    void OnEnable() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnDraw(DrawList& list) override;
    Pose FramePose() const;

    Mesh mMesh;
    bool mMeshIsStale = true;
};

/// Blends `sprite`, or without one a soft disc, in each particle's colour.
std::shared_ptr<Material> MakeParticleMaterial(std::shared_ptr<Texture> sprite = {});

}  // namespace qlor
