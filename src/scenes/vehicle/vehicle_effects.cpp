#include "scenes/vehicle/vehicle_effects.h"

#include "engine/render/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "flight/effects/wingtip_vortex_turbulence.h"

namespace qlor {
namespace {

constexpr Color kSmoke{0.42f, 0.41f, 0.4f, 0.7f};
constexpr Color kVapour{1, 1, 1, 0};  // its opacity follows the tip's airflow

/// Tyre smoke that billows up and back from the touchdown point, grows and thins out. `size` is metres across.
ParticleSettings SmokeSettings(float size) {
    return {.duration = 0.5f,
            .loop = false,
            .rate = 120,
            .burst = 20,
            .maxParticles = 120,
            .radius = 0.3f * size,
            .spread = 55,
            .lifetime = {3.5f, 6},
            .speed = {1.5f, 5},
            .size = {0.8f * size, 1.4f * size},
            .spin = {-40, 40},
            .startColor = kSmoke,
            .sizeOverLife = {{{0, 0.4f}, {0.25f, 1.8f}, {1, 4}}},
            .opacityOverLife = {{{0, 0}, {0.05f, 1}, {0.5f, 0.5f}, {1, 0}}},
            .forceY = {.curve = LifetimeCurve::Constant(0.6f)},
            .drag = 0.8f};
}

/// An effect whose particles leave up and aft from its object, which the gear turns to the heading.
EffectTemplate Smoke(std::string name, float size) {
    return [name = std::move(name), size](SceneObject& parent) -> SceneObject& {
        SceneObject& effect = parent.AddChild(name);
        SceneObject& puffs = effect.AddChild("Puffs", {.rotation = FromEuler(-30, 180, 0)});
        puffs.Add<ParticleSystem>(ParticleSystem::Setup{.settings = SmokeSettings(size)});
        return effect;
    };
}

SceneObject& Vortex(SceneObject& parent) {
    SceneObject& effect = parent.AddChild("WingtipVortex");
    effect.Add<ParticleSystem>(ParticleSystem::Setup{.settings = {.loop = true,
                                                                  .rate = 45,
                                                                  .maxParticles = 120,
                                                                  .radius = 0.05f,
                                                                  .lifetime = {0.25f, 0.4f},
                                                                  .speed = {110, 130},
                                                                  .size = {0.25f, 0.4f},
                                                                  .startColor = kVapour,
                                                                  .sizeOverLife = {{{0, 0.5f}, {1, 2.5f}}},
                                                                  .opacityOverLife = {{{0, 0}, {0.1f, 0.5f}, {1, 0}}},
                                                                  .streakSeconds = 0.02f}});
    effect.Add<WingtipVortexTurbulence>();
    return effect;
}

}  // namespace

ParticleFX MakeDayParticleEffects() {
    const ParticleFX::WheelParticleEffects touchdown{.isStationary = true,
                                                     .leftMainWheel = Smoke("LeftMainWheelSmoke", 3),
                                                     .rightMainWheel = Smoke("RightMainWheelSmoke", 3),
                                                     .noseWheel = Smoke("NoseWheelSmoke", 2)};
    return {.TouchdownOnConcrete = touchdown, .TouchdownOnSand = touchdown, .WingtipVortex = Vortex};
}

}  // namespace qlor
