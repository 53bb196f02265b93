#include "sky/airfield/airfield_scenery.h"

#include <cmath>
#include <future>

#include <nlohmann/json.hpp>

#include "engine/core/error.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/texture.h"
#include "engine/render/shading/material.h"
#include "engine/scene/scene_object.h"
#include "sky/airfield/airfield_lights.h"
#include "sky/airfield/airfield_objects.h"
#include "sky/point_cloud_sources.h"
#include "sky/scenery_stencil.h"
#include "terrain/terrain_decal.h"

namespace qlor {
namespace {

// The baked runway picture's cover and size (see the airfield baker).
constexpr float kDecalWidth = 512, kDecalLength = 5200;  // metres
constexpr int kDecalColumns = 1024, kDecalRows = 8192;
constexpr int kDetailSize = 512;
// The decal's box reaches this far above and below the runway, enough for the ground's drawn relief.
constexpr float kDecalReach = 200;

/// A baked picture, decoded on a worker once something asks for it, so that its first draw need not wait.
struct PendingPicture {
    Path path;
    std::shared_future<Image> decoded;

    void Prefetch() {
        if (!decoded.valid()) decoded = std::async(std::launch::async, [file = path] { return LoadImage(file); });
    }
    Image Take() {
        Prefetch();
        return decoded.get();
    }
};

/// Decodes its pictures as soon as its object is shown: the site's when it is chosen, long before the approach.
class PictureFetcher : public Component {
public:
    explicit PictureFetcher(std::vector<std::shared_ptr<PendingPicture>> pictures) : mPictures(std::move(pictures)) {}

private:
    void OnEnable() override {
        for (const auto& picture : mPictures) picture->Prefetch();
    }
    std::vector<std::shared_ptr<PendingPicture>> mPictures;
};

/// A picture read from the baked folder when it is first drawn, or decoded earlier through `pending`; a missing one is
/// logged and drawn blank.
std::shared_ptr<Texture> LazyPicture(const std::shared_ptr<PendingPicture>& pending, int width, int height,
                                     TextureFormat format, TextureWrap wrap) {
    return std::make_shared<Texture>(
        width, height, [pending] { return pending->Take(); },
        TextureOptions{.format = format,
                       .mipmaps = true,
                       .sampling = {.filter = TextureFilter::Trilinear, .wrap = wrap, .anisotropy = 8}});
}

std::shared_ptr<PendingPicture> Baked(const std::string& name) {
    return std::make_shared<PendingPicture>(PendingPicture{.path = BakedPath("airfield") / name});
}

/// The concrete detail, one for each site: the megabyte it costs is not worth state shared between sites.
std::shared_ptr<Texture> ConcreteDetail(const std::shared_ptr<PendingPicture>& detail) {
    return LazyPicture(detail, kDetailSize, kDetailSize, TextureFormat::Rgba8, TextureWrap::Repeat);
}

float4 Linear(const nlohmann::json& rgb) { return ToLinear({rgb[0], rgb[1], rgb[2], 255}).Rgba(); }

/// A box standing on the ground at `centre`, x across and z along: four walls with windows, a roof a shade darker.
void AddBuilding(MeshData& mesh, const float3& centre, const float3& size, const float4& color) {
    const float3 h = size / 2.0f;
    const float4 roof(float3(color) * 0.8f, 0);
    // Each face: a corner and the two edges that span it, the outward normal being across x up.
    struct Face {
        float3 corner, across, up;
    };
    const Face faces[] = {
        {{-h.x, 0, -h.z}, {0, 0, size.z}, {0, size.y, 0}},       // left wall, facing -x
        {{h.x, 0, h.z}, {0, 0, -size.z}, {0, size.y, 0}},        // right wall, facing +x
        {{h.x, 0, -h.z}, {-size.x, 0, 0}, {0, size.y, 0}},       // near wall, facing -z
        {{-h.x, 0, h.z}, {size.x, 0, 0}, {0, size.y, 0}},        // far wall, facing +z
        {{-h.x, size.y, -h.z}, {0, 0, size.z}, {size.x, 0, 0}},  // roof
    };
    for (const Face& face : faces) {
        const bool isRoof = face.up.y == 0;
        const float3 normal = glm::normalize(glm::cross(face.across, face.up));
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        const float length = glm::length(face.across), height = glm::length(face.up);
        const float3 corners[] = {face.corner, face.corner + face.across, face.corner + face.across + face.up,
                                  face.corner + face.up};
        const float2 wall[] = {{0, 0}, {length, 0}, {length, height}, {0, height}};
        for (int i = 0; i < 4; ++i) {
            mesh.positions.push_back(centre + corners[i]);
            mesh.normals.push_back(normal);
            mesh.colors.push_back(isRoof ? roof : float4(float3(color), 1));
            mesh.extras.push_back(float4(wall[i].x, isRoof ? 0 : wall[i].y, 0, 0));
        }
        mesh.AddQuadIndices(first);
    }
}

constexpr float kOuterAimPoint = 15000 * 0.3048f;     // metres before the runway's centre
constexpr float kPapiInnermost = 150 * 0.3048f + 40;  // metres left of the centreline, to the innermost unit

}  // namespace

void AddApproachLights(SceneObject& runway) {
    // The units of the light-point table, in a row across the approach. The row's frame faces the approach, the way
    // its units shine: its -x, where the steepest beam stands, toward the centreline, so that the beams flatten from
    // the innermost unit out. Its origin is the innermost unit, from which the shader spreads the row out when it is
    // far (`airfield/papi`). The runway's frame is the plane touching the ground at its centre; the ground falls away
    // below it.
    const LightPointTable& units = PointCloudSources::PAPI();
    const float innermost = units.front()[0];
    SceneObject& papi =
        runway.AddChild("PAPI", {.position = {-kPapiInnermost, -GroundDrop(kOuterAimPoint), -kOuterAimPoint},
                                 .rotation = FromEuler(0, 180, 0)});
    std::vector<Handle<SceneObject>> spots;
    spots.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::vector<float>& unit = units[i];
        // Its beam tilted up from the row's forward axis by the unit's angle, whose sine the table holds.
        const float angle = std::asin(unit[3]) * kRadToDeg;
        spots.emplace_back(
            papi.AddChild(Format("Unit {0}", i + 1),
                          {.position = {unit[0] - innermost, unit[1], unit[2]}, .rotation = FromEuler(-angle, 0, 0)}));
    }
    papi.Add<MeshRenderer>(
        MeshRenderer::Setup{.materials = {MakeSceneryMaterial(
                                "airfield/papi", RenderState::Transparent(BlendMode::Premultiplied, CullMode::None))}});
    papi.Add<PAPI>(PAPI::Setup{std::move(spots)});
}

void BuildAirfieldScenery(SceneObject& scenery, const std::string& site, float firstRunwayHeading) {
    const Path path = AssetPath("airfields.json");
    nlohmann::json layout;
    try {
        layout = nlohmann::json::parse(ReadFile(path)).at("sites").at(site);
    } catch (const std::exception& error) {
        throw FileError("{0}: {1}: {2}", path, site, error);
    }
    const quaternion runwayFrame = FromEuler(0, firstRunwayHeading, 0);

    // The decal: local x across, y back toward the first runway's threshold, z up.
    SceneObject& decal = scenery.AddChild("Runway markings", {.rotation = runwayFrame * AngleAxis(-90, float3(1, 0, 0)),
                                                              .scale = float3(kDecalWidth, kDecalLength, 1)});
    const auto markings = Baked(site + "_runway.png");
    const auto detail = Baked("concrete_detail.png");
    decal.Add<PictureFetcher>(std::vector{markings, detail});
    decal.Add<TerrainDecal>(TerrainDecal::Setup{
        .decalTexture = LazyPicture(markings, kDecalColumns, kDecalRows, TextureFormat::Srgba8, TextureWrap::Clamp),
        .tileTexture = ConcreteDetail(detail),
        .nearEnd = -kDecalReach,
        .farEnd = kDecalReach});

    MeshData mesh;
    try {
        for (const auto& building : layout.at("buildings")) {
            // "along" runs toward the first runway's far end, its landing direction.
            const float3 centre =
                runwayFrame * float3(building.at("x").get<float>(), -0.5f, building.at("along").get<float>());
            const float3 size(building.at("width").get<float>(), building.at("height").get<float>() + 0.5f,
                              building.at("length").get<float>());
            MeshData box;
            AddBuilding(box, float3(0), size, Linear(building.at("color")));
            for (float3& p : box.positions) p = centre + runwayFrame * p;
            for (float3& n : box.normals) n = runwayFrame * n;
            const auto offset = static_cast<std::uint32_t>(mesh.positions.size());
            for (std::uint32_t& index : box.indices) index += offset;
            mesh.positions.insert(mesh.positions.end(), box.positions.begin(), box.positions.end());
            mesh.normals.insert(mesh.normals.end(), box.normals.begin(), box.normals.end());
            mesh.colors.insert(mesh.colors.end(), box.colors.begin(), box.colors.end());
            mesh.extras.insert(mesh.extras.end(), box.extras.begin(), box.extras.end());
            mesh.indices.insert(mesh.indices.end(), box.indices.begin(), box.indices.end());
        }
    } catch (const std::exception& error) {
        throw FileError("{0}: {1}: buildings: {2}", path, site, error);
    }
    if (mesh.positions.empty()) return;
    scenery.AddChild("Buildings")
        .Add<MeshRenderer>(MeshRenderer::Setup{.mesh = std::make_shared<Mesh>(std::move(mesh)),
                                               .materials = {MakeSceneryMaterial("airfield/building")}});
}

}  // namespace qlor
