#include "sky/moon_renderer.h"

#include <cmath>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/scene_object.h"
#include "sky/scenery_stencil.h"

namespace qlor {
namespace {

const UniformId kMoonSunDirection = "_MoonSunDirection", kMoonLight = "_MoonLight";

/// Metres: twice a thousandth of the moon's, at a thousandth of its distance, so that it reads in a headset.
constexpr float kMoonRadius = 2 * 1737.4f;
constexpr int kMoonRings = 24;

/// After the sky's dome, onto which it adds its light; it leaves no depth, so the planet drawn later covers it.
constexpr RenderState kMoonState{
    .queue = kBackgroundQueue + 2, .blend = BlendMode::Additive, .cull = CullMode::None, .depthWrite = false};

/// The surface map, or a plain grey one when it cannot be read.
std::shared_ptr<Texture> MoonSurface() {
    const Path path = BakedPath("sky/moon.png");
    try {
        return LoadTexture(path, {.format = TextureFormat::Srgba8,
                                  .mipmaps = true,
                                  .sampling = {.filter = TextureFilter::Trilinear, .wrap = TextureWrap::Repeat}});
    } catch (const std::exception& e) {
        LogError("The moon is plain grey: {0}", e.what());
        return std::make_shared<Texture>(Image(1, 1, {150, 150, 150, 255}));
    }
}

}  // namespace

void MoonRenderer::OnUpdate() {
    const float3 towardSun = -mSetup.sunTransform->Forward();
    mSetup.moonMaterial->SetVector(kMoonSunDirection, float4(mSetup.moonTransform->DirectionToLocal(towardSun), 0));
    // The ground's moonlight: toward the moon, and the part of its disc that is lit, 1 at full moon.
    const float3 towardMoon = glm::normalize(mSetup.moonTransform->Position());
    const float lit = (1 - glm::dot(towardSun, towardMoon)) / 2;
    Renderer::Get().globals.SetVector(kMoonLight, float4(towardMoon, std::isnan(lit) ? 0.0f : lit));
}

MeshData MakeMoonSphere(float radius, int rings) {
    MeshData mesh;
    const int segments = 2 * rings;
    for (int i = 0; i <= rings; ++i) {
        const float latitude = kPi * (float(i) / float(rings) - 0.5f);
        for (int k = 0; k <= segments; ++k) {
            const float longitude = 2 * kPi * float(k) / float(segments);
            const float3 n{std::cos(latitude) * std::sin(longitude), std::sin(latitude),
                           std::cos(latitude) * std::cos(longitude)};
            mesh.positions.push_back(radius * n);
            mesh.normals.push_back(n);
        }
    }
    for (int i = 0; i < rings; ++i) {
        for (int k = 0; k < segments; ++k) {
            const auto a = uint32_t(i * (segments + 1) + k), b = a + uint32_t(segments + 1);
            mesh.indices.insert(mesh.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    return mesh;
}

MoonRenderer& BuildMoon(SceneObject& moon, SceneObject& sun) {
    auto material = MakeSceneryMaterial("sky/moon", kMoonState);
    material->SetTexture(kMainTexture, MoonSurface());
    moon.Add<MeshRenderer>(
        {.mesh = std::make_shared<Mesh>(MakeMoonSphere(kMoonRadius, kMoonRings)), .materials = {material}});
    return moon.Add<MoonRenderer>({.sunTransform = &sun, .moonTransform = &moon, .moonMaterial = material});
}

}  // namespace qlor
