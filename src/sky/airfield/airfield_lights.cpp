#include "sky/airfield/airfield_lights.h"

#include <algorithm>
#include <cmath>

#include "engine/render/components/mesh_renderer.h"
#include "engine/render/resources/texture.h"
#include "engine/render/shading/material.h"
#include "engine/scene/scene_object.h"
#include "sky/airfield/airfield_objects.h"
#include "sky/airfield/airfield_scenery.h"
#include "sky/lights/vd_lightsource.h"
#include "sky/lights/xenon_shadows.h"
#include "sky/scenery_stencil.h"
#include "sky/site_lighting.h"
#include "terrain/terrain_decal.h"

namespace qlor {
namespace {

constexpr double kEarthRadius = 6371000;

// The runway of 15,000 ft about its centre, with its threshold for this landing direction.
constexpr float kThreshold = -7500 * 0.3048f;

// The floodlights: masts beside the threshold, beyond the edge lights, their beams crossing over the touchdown zone.
constexpr float kFloodlightSide = 150;     // metres off the centreline
constexpr float kFloodlightHeight = 15;    // metres
constexpr float kFloodlightCrossing = 60;  // metres beyond the centreline where each beam's axis meets the ground
constexpr float kFloodlightReach = 600;    // metres past the threshold
constexpr float2 kPoolsSize{1000, 2600};   // the crisscross decal's box, across and along
constexpr float kPoolsStart = -100;        // metres before the threshold where it begins
constexpr int kPoolColumns = 160, kPoolRows = 416;

// The windsock: on a mast beside the touchdown zone, left of the runway and clear of the lamps.
constexpr float3 kWindsockPlace{-110, 0, kThreshold + 450};
constexpr float kMastHeight = 6;
constexpr float kSockLength = 4.5f, kMouthRadius = 0.55f, kTailRadius = 0.25f;
constexpr int kSockRings = 8, kSockSides = 12;
constexpr float kSwellPerWeight = 0.004f;  // metres of a ring's radius at blend weight 1
constexpr float kWavelengths[] = {0.32f, 0.19f};
const Color32 kOrange{235, 90, 20, 0}, kWhite32{235, 235, 230, 0};

float4 Linear(Color32 srgb) {
    float4 linear = ToLinear(srgb).Rgba();
    linear.w = 0;  // no windows: see `airfield/building`
    return linear;
}

/// Appends a square mast of `height` metres, grey, standing on `base`.
void AddMast(MeshData& mesh, const float3& base, float height, float side) {
    const float h = side / 2;
    const float3 corners[] = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    for (int i = 0; i < 4; ++i) {
        const float3 a = base + corners[i], b = base + corners[(i + 1) % 4];
        const float3 normal = glm::normalize(corners[i] + corners[(i + 1) % 4]);
        const auto first = uint32_t(mesh.positions.size());
        for (const float3& p : {a, a + float3(0, height, 0), b + float3(0, height, 0), b}) {
            mesh.positions.push_back(p);
            mesh.normals.push_back(normal);
            mesh.colors.push_back(Linear({150, 150, 145, 0}));
            mesh.extras.emplace_back(0);
        }
        mesh.AddQuadIndices(first);
    }
}

/// Where the ground lies under `place`, a point of the runway's frame: a little lower, so that a mast stands in it.
float3 GroundUnder(const float3& place) {
    constexpr float kFooting = 0.3f;
    return {place.x, -GroundDrop(glm::length(float2(place.x, place.z))) - kFooting, place.z};
}

/// The windsock on its mast. Its head turns slowly, and the sock on it wobbles and ripples.
void AddWindsock(SceneObject& parent) {
    // Its sock streams toward the approach, as in a wind down the runway.
    SceneObject& windsock =
        parent.AddChild("Windsock", {.position = GroundUnder(kWindsockPlace), .rotation = FromEuler(0, 180, 0)});
    const auto material = MakeSceneryMaterial("airfield/building", RenderState{.cull = CullMode::None});
    MeshData mast;
    AddMast(mast, float3(0), kMastHeight, 0.12f);
    windsock.AddChild("Mast").Add<MeshRenderer>(
        MeshRenderer::Setup{.mesh = std::make_shared<Mesh>(std::move(mast)), .materials = {material}});
    SceneObject& head = windsock.AddChild("Head", {.position = {0, kMastHeight - 0.3f, 0}});
    SceneObject& sock = head.AddChild("Sock");
    MeshRenderer& renderer = sock.Add<MeshRenderer>(
        MeshRenderer::Setup{.mesh = std::make_shared<Mesh>(MakeWindsockMesh(kSockRings)), .materials = {material}});
    head.Add<WindSockAnimator>(
        WindSockAnimator::Setup{.skinnedMeshRenderer = renderer,
                                .windBlendShapeStart = 0,
                                .windBlendShapeCount = kSockRings,
                                .joints = {sock},
                                .wavelengths = {std::begin(kWavelengths), std::end(kWavelengths)}});
}

/// Two spots on their masts, their lamps as bright points, and the pools of light they throw on the ground.
void AddFloodlights(SceneObject& parent, const std::shared_ptr<VDLightGroup>& floodlitGroup) {
    const std::array<Floodlight, 2> floodlights = RunwayFloodlights();
    XenonLights spots;
    LightPointTable lamps;
    MeshData masts;
    const char* names[] = {"Left floodlight", "Right floodlight"};
    for (int i = 0; i < 2; ++i) {
        const Floodlight& light = floodlights[i];
        const float3 ground = GroundUnder(light.position);
        AddMast(masts, ground, light.position.y - ground.y, 0.5f);
        SceneObject& lamp = parent.AddChild(
            names[i],
            {.position = light.position, .rotation = LookRotation(glm::normalize(light.aim - light.position))});
        spots[i] = lamp.Add<VDLightsource>(
            VDLightsource::Setup{.lightsourceType = VDLightsource::LightsourceType::SPOT,
                                 .color = Color::From(FloodlightBeam::kColor * FloodlightBeam::kThrow),
                                 .spotAngleMin = FloodlightBeam::kInnerAngle,
                                 .spotAngleMax = FloodlightBeam::kOuterAngle,
                                 .lightGroups = {floodlitGroup}});
        lamps.push_back({light.position.x, light.position.y + 0.5f, light.position.z, 1, 1, 1});
    }
    parent.AddChild("Masts").Add<MeshRenderer>(MeshRenderer::Setup{
        .mesh = std::make_shared<Mesh>(std::move(masts)), .materials = {MakeSceneryMaterial("airfield/building")}});
    parent.Add<XenonLight>(spots);
    AddLightPoints(parent, "Floodlight lamps", MakeLightPointMesh(lamps, 3));

    // The decal's local x runs across, y along and z up.
    const float3 centre{0, 0, kThreshold + kPoolsStart + kPoolsSize.y / 2};
    const quaternion flat = AngleAxis(-90, float3(1, 0, 0));
    const Image pools = MakeFloodlightPools(floodlights, centre, flat, kPoolsSize, kPoolColumns, kPoolRows);
    // The decal keeps its own position's z for the middle of its box's height: it stands at its parent's origin.
    SceneObject& decal = parent.AddChild("Floodlight pools", {.position = centre})
                             .AddChild("Decal", {.rotation = flat, .scale = float3(kPoolsSize.x, kPoolsSize.y, 1)});
    decal.Add<TerrainDecal>(TerrainDecal::Setup{
        .decalType = TerrainDecal::TerrainDecalType::XenonCrisscross,
        .decalTexture = std::make_shared<Texture>(
            pools, TextureOptions{.format = TextureFormat::Srgba8,
                                  .mipmaps = true,
                                  .sampling = {.filter = TextureFilter::Trilinear, .wrap = TextureWrap::Clamp}}),
        .nearEnd = -200,
        .farEnd = 200});
}

}  // namespace

SceneObject& AddLightPoints(SceneObject& parent, const std::string& name, MeshData mesh) {
    static constexpr RenderState kLightPointState = RenderState::Transparent(BlendMode::Additive, CullMode::None);
    SceneObject& object = parent.AddChild(name);
    object.Add<MeshRenderer>(
        MeshRenderer::Setup{.mesh = std::make_shared<Mesh>(std::move(mesh)),
                            .materials = {MakeSceneryMaterial("airfield/light_points", kLightPointState)}});
    return object;
}

float GroundDrop(float horizontal) { return float(double(horizontal) * horizontal / (2 * kEarthRadius)); }

MeshData MakeLightPointMesh(const LightPointTable& table, int colourColumn, const float3& offset) {
    static const float2 kCorners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    MeshData mesh;
    for (const std::vector<float>& row : table) {
        float3 position = float3(row[0], row[1], row[2]) + offset;
        position.y -= GroundDrop(glm::length(float2(position.x, position.z)));
        const float4 colour(row[colourColumn], row[colourColumn + 1], row[colourColumn + 2], 1);
        mesh.AddQuadIndices(uint32_t(mesh.positions.size()));
        for (const float2& corner : kCorners) {
            mesh.positions.push_back(position);
            mesh.uvs.push_back(corner);
            mesh.colors.push_back(colour);
        }
    }
    return mesh;
}

std::array<Floodlight, 2> RunwayFloodlights() {
    std::array<Floodlight, 2> lights;
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        lights[i] = {.position = {side * kFloodlightSide, kFloodlightHeight, kThreshold},
                     .aim = {-side * kFloodlightCrossing, 0, kThreshold + kFloodlightReach}};
    }
    return lights;
}

Image MakeFloodlightPools(const std::array<Floodlight, 2>& lights, const float3& centre, const quaternion& rotation,
                          const float2& size, int columns, int rows) {
    const VDLightsource::Cone cone(FloodlightBeam::kInnerAngle, FloodlightBeam::kOuterAngle);
    Image image(columns, rows, {0, 0, 0, 255});
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const float2 local((float(column) + 0.5f) / float(columns) - 0.5f,
                               (float(row) + 0.5f) / float(rows) - 0.5f);
            const float3 ground = centre + rotation * float3(local * size, 0);
            // The light's far fringes fade out before the box's edges, which would cut them off.
            const float2 inside = 1.0f - glm::smoothstep(float2(0.3f), float2(0.5f), glm::abs(local));
            const float window = inside.x * inside.y;
            float levels[2];
            for (int i = 0; i < 2; ++i) {
                // The cone's edge, the fall with the square of the distance, the angle of incidence.
                const float3 offset = lights[i].position - ground;
                const float3 toLight = glm::normalize(offset);
                const float3 axis = glm::normalize(lights[i].aim - lights[i].position);
                const float edge = glm::smoothstep(cone.cosMaxAngle, cone.cosMinAngle, glm::dot(-toLight, axis));
                const float fall = FloodlightBeam::kThrow / glm::dot(offset, offset);
                const float light = edge * fall * std::max(toLight.y, 0.0f) * window;
                levels[i] = std::clamp(light / FloodlightBeam::kPoolScale, 0.0f, 1.0f);
            }
            // In sRGB, whose fine steps in the dark keep the beams' faint fringes from ending in a visible step.
            image.At(column, row) = ToSrgb({levels[0], levels[1], 0, 1});
        }
    }
    return image;
}

MeshData MakeWindsockMesh(int rings) {
    MeshData mesh;
    const auto ringZ = [&](int ring) { return kSockLength * float(ring) / float(rings - 1); };
    const auto ringRadius = [&](int ring) {
        return kMouthRadius + (kTailRadius - kMouthRadius) * float(ring) / float(rings - 1);
    };
    std::vector<std::vector<uint32_t>> ringVertices(static_cast<size_t>(rings));
    for (int band = 0; band + 1 < rings; ++band) {
        const float4 colour = Linear(band % 2 == 0 ? kOrange : kWhite32);
        const auto first = uint32_t(mesh.positions.size());
        for (int side = 0; side <= kSockSides; ++side) {
            const float angle = 2 * kPi * float(side) / kSockSides;
            const float3 radial(std::cos(angle), std::sin(angle), 0);
            for (const int ring : {band, band + 1}) {
                ringVertices[size_t(ring)].push_back(uint32_t(mesh.positions.size()));
                mesh.positions.push_back(radial * ringRadius(ring) + float3(0, 0, ringZ(ring)));
                mesh.normals.push_back(radial);
                mesh.colors.push_back(colour);
                mesh.extras.emplace_back(0);
            }
        }
        for (int side = 0; side < kSockSides; ++side) {
            const uint32_t a = first + uint32_t(2 * side);
            mesh.indices.insert(mesh.indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
        }
    }
    for (int ring = 0; ring < rings; ++ring) {
        BlendShape shape{.name = Format("Wave {0}", ring),
                         .positionOffsets = std::vector<float3>(mesh.positions.size(), float3(0))};
        for (const uint32_t vertex : ringVertices[size_t(ring)])
            shape.positionOffsets[vertex] = mesh.normals[vertex] * kSwellPerWeight;
        mesh.blendShapes.push_back(std::move(shape));
    }
    return mesh;
}

void RunwayLightingSwitch::OnEnable() {
    if (mLighting) mLighting->SetActive(true);
}

void RunwayLightingSwitch::OnDisable() {
    if (mLighting) mLighting->SetActive(false);
}

void AddRunwayLighting(SceneObject& runway, SceneObject& scenery, const std::shared_ptr<VDLightGroup>& floodlitGroup) {
    SceneObject& lighting =
        scenery.AddChild(runway.name + " lighting",
                         {.position = runway.LocalPosition(), .rotation = runway.LocalRotation(), .active = false});
    SceneObject& day = lighting.AddChild("Day lights", {.active = false});
    AddApproachLights(day);
    AddLightPoints(day, "Ball-bar", MakeLightPointMesh(PointCloudSources::BallBarLights(), 3));
    SceneObject& windsock = lighting.AddChild("Windsock", {.active = false});
    AddWindsock(windsock);

    SceneObject& dusk = lighting.AddChild("Dusk lights", {.active = false});
    AddLightPoints(dusk, "Runway lights",
                   MakeLightPointMesh(PointCloudSources::RunwayLights(), 3, {0, 0, -PointCloudSources::kRunwayCentre}));
    SceneObject& dark = lighting.AddChild("Dark lights", {.active = false});
    AddFloodlights(dark, floodlitGroup);

    lighting.Add<Lighting>(Lighting::Setup{.nightLights = {dusk, dark}, .dayLights = {day, windsock}});
    runway.Add<RunwayLightingSwitch>(lighting);
}

}  // namespace qlor
