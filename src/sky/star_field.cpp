/*
 * Builds the star mesh from the light-point table and hangs it under a scene object.
 * `BuildStarField` loads the stars, has `MakeStarFieldMesh` turn each into four vertices, and adds
 * one renderer for them all. If loading fails or yields no stars, no renderer is added.
 */
#include "sky/star_field.h"

#include "engine/core/log.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/shading/material.h"
#include "engine/scene/scene_object.h"
#include "sky/point_cloud_sources.h"
#include "sky/scenery_stencil.h"

namespace qlor {
namespace {

/// Pixels across: the faintest stars and the brightest.
constexpr float kFaintSize = 2.0f;
constexpr float kBrightSize = 5.0f;

/// Behind everything; the sky's dome comes after and covers them as far as it is bright.
constexpr RenderState kStarState{
    .queue = kBackgroundQueue, .blend = BlendMode::Additive, .cull = CullMode::None, .depthWrite = false};

/// The stars of the sky's light-point table.
std::vector<StarLight> LoadCatalogue() {
    // The table is built on first use and may throw; catching that here costs the sky its stars
    // but lets the caller carry on.
    try {
        std::vector<StarLight> stars;
        for (const std::vector<float>& row : PointCloudSources::StarLights())
            stars.push_back({.direction = {row[0], row[1], row[2]}, .color = {row[3], row[4], row[5]}});
        return stars;
    } catch (const std::exception& e) {
        LogError("The sky has no stars: {0}", e.what());
        return {};
    }
}

}  // namespace

MeshData MakeStarFieldMesh(std::span<const StarLight> stars) {
    MeshData mesh;
    const float2 corners[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const StarLight& star : stars) {
        const float3 scene{star.direction.z, star.direction.y, -star.direction.x};
        const float brightness = std::max({star.color.x, star.color.y, star.color.z});
        // Squaring keeps most of the range for bright stars: brightness 1 gives 5 pixels, 0.5
        // gives 2.75 and 16/255 about 2.01.
        const float size = kFaintSize + (kBrightSize - kFaintSize) * brightness * brightness;
        // Must come before the vertices are added, since the count so far is the index of this
        // quad's first corner: 0, 4, 8 and so on.
        mesh.AddQuadIndices(uint32_t(mesh.positions.size()));
        for (const float2& corner : corners) {
            mesh.positions.push_back(scene);
            mesh.extras.emplace_back(corner, size, 0);
            mesh.colors.emplace_back(star.color, 1);
        }
    }
    return mesh;
}

void BuildStarField(SceneObject& parent) {
    const std::vector<StarLight> stars = LoadCatalogue();
    if (stars.empty()) return;
    auto mesh = std::make_shared<Mesh>(MakeStarFieldMesh(stars));
    // The positions are unit directions, not places, so bounds taken from them would say nothing
    // about where the stars appear.
    mesh->bounds = Bounds::Everywhere();
    parent.Add<MeshRenderer>({.mesh = std::move(mesh), .materials = {MakeSceneryMaterial("sky/stars", kStarState)}});
}

}  // namespace qlor
