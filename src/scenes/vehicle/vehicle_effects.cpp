/*
 * Makes the smoke and vapour effects as templates, functions that add a configured particle object
 * under whatever parent they are given. The smoke picture is computed in code and wrapped in one
 * material, which the three wheel templates capture and share. The vortex needs no captured state,
 * so a plain function serves as its template. No scene object exists until a template is called.
 */
#include "scenes/vehicle/vehicle_effects.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/render/image.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/scene_object.h"
#include "flight/effects/wingtip_vortex_turbulence.h"

namespace qlor {
namespace {

constexpr Color kSmoke{0.42f, 0.41f, 0.4f, 0.7f};
constexpr Color kVapour{1, 1, 1, 0};  // its opacity follows the tip's airflow

constexpr int kSpriteTexels = 64;
constexpr int kSpriteLumps = 7;

/// A puff of smoke: a few soft lumps round a denser centre, white, with its density in alpha.
std::shared_ptr<Texture> MakeSmokeSprite() {
    // The fixed seed gives the same puff on every call. The order of the draws below (angle,
    // reach, radius) is part of the picture: changing it moves the lumps.
    Random random(5);
    struct Lump {
        float2 centre;
        float radius;
    };
    // Centres and radii are fractions of the sprite's width. The first lump is the dense middle;
    // the others sit 0.1 to 0.22 away from it, so that they overlap it.
    std::vector<Lump> lumps = {{{0.5f, 0.5f}, 0.3f}};
    for (int i = 0; i < kSpriteLumps; ++i) {
        const float angle = random.Range(0.0f, 6.2831853f), reach = random.Range(0.1f, 0.22f);
        lumps.push_back({{0.5f + reach * std::cos(angle), 0.5f + reach * std::sin(angle)}, random.Range(0.12f, 0.2f)});
    }
    Image image(kSpriteTexels, kSpriteTexels);
    for (int y = 0; y < kSpriteTexels; ++y) {
        for (int x = 0; x < kSpriteTexels; ++x) {
            // Sampled at the texel's middle, so that the picture is symmetric about 0.5: x runs
            // from 0.5/64 to 63.5/64.
            const float2 at{(float(x) + 0.5f) / kSpriteTexels, (float(y) + 0.5f) / kSpriteTexels};
            float density = 0;
            for (const Lump& lump : lumps) {
                const float d = glm::distance(at, lump.centre) / lump.radius;
                // A Gaussian fall: 1 at the lump's centre and about 0.08 at its radius, so no lump
                // shows an outline.
                density += std::exp(-2.5f * d * d);
            }
            // Full strength up to 0.425 from the centre, half at 0.4625 and nothing from 0.5
            // outwards. Without it the lumps' tails would reach the border and show the quad's
            // square edge.
            const float rim = std::clamp(2 * (0.5f - glm::distance(at, float2(0.5f))) / 0.15f, 0.0f, 1.0f);
            // Both factors stay within 0 to 1, so the product fits a byte. Overlapping lumps
            // saturate once their summed density passes about 1.67.
            const auto alpha = static_cast<uint8_t>(255 * std::min(density * 0.6f, 1.0f) * rim);
            image.At(x, y) = {255, 255, 255, alpha};
        }
    }
    return std::make_shared<Texture>(image, TextureOptions{.mipmaps = true});
}

/// Tyre smoke that billows up and back from the touchdown point, grows and thins out. `size` is metres across.
ParticleSettings SmokeSettings(float size) {
    // Half a second at 120 per second plus the burst of 20 makes about 80 particles, below the
    // limit of 120; raise the limit along with the rate or duration. Lengths scale with `size`:
    // for 3, the radius is 0.9 and the particles start from sizes between 2.4 and 4.2.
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

/// An effect whose particles leave up and aft from its object, which the gear turns to the heading. The wheels share
/// one material.
EffectTemplate Smoke(std::string name, float size, std::shared_ptr<Material> material) {
    // The name and the material are held by value, so the template can outlive this call and be
    // used repeatedly.
    return [name = std::move(name), size, material = std::move(material)](SceneObject& parent) -> SceneObject& {
        SceneObject& effect = parent.AddChild(name);
        // The tilt sits on a child, so that turning the returned object to a heading does not
        // overwrite it.
        SceneObject& puffs = effect.AddChild("Puffs", {.rotation = FromEuler(-30, 180, 0)});
        puffs.Add<ParticleSystem>(ParticleSystem::Setup{.settings = SmokeSettings(size), .material = material});
        return effect;
    };
}

SceneObject& Vortex(SceneObject& parent) {
    SceneObject& effect = parent.AddChild("WingtipVortex");
    // At 110 to 130 m/s for 0.25 to 0.4 s, particles travel some 28 to 52 m before they vanish. At
    // 45 per second no more than about 18 live at once, well within the limit.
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
    // Made once here and passed to each wheel's template, so the sprite is not computed again at a
    // touchdown.
    const std::shared_ptr<Material> smoke = MakeParticleMaterial(MakeSmokeSprite());
    const ParticleFX::WheelParticleEffects touchdown{.isStationary = true,
                                                     .leftMainWheel = Smoke("LeftMainWheelSmoke", 3, smoke),
                                                     .rightMainWheel = Smoke("RightMainWheelSmoke", 3, smoke),
                                                     .noseWheel = Smoke("NoseWheelSmoke", 2, smoke)};
    // Concrete and sand get copies of the same templates, so a change to `touchdown` shows on
    // both.
    return {.TouchdownOnConcrete = touchdown, .TouchdownOnSand = touchdown, .WingtipVortex = Vortex};
}

}  // namespace qlor
