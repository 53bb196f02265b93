#include "scenes/sites/landing_sites.h"

#include <nlohmann/json.hpp>

#include "engine/core/error.h"
#include "engine/core/files.h"
#include "engine/physics/colliders.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/shading/material.h"
#include "engine/scene/scene_object.h"
#include "flight/constants.h"
#include "flight/sites/landing_site.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "scenes/layers.h"
#include "sky/airfield/airfield_lights.h"
#include "sky/airfield/airfield_scenery.h"
#include "sky/airfield/runway.h"
#include "sky/lights/vd_light_group.h"
#include "ui/pointing/test_raycaster.h"

namespace qlor {
namespace {

constexpr float kMarkerRadius = 15'000;  // m, seen from the site selection's height

std::shared_ptr<Mesh> MarkerDisc() {
    MeshData data;
    constexpr int kSides = 24;
    data.positions.push_back(float3(0));
    for (int i = 0; i < kSides; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / kSides;
        data.positions.push_back({kMarkerRadius * std::sin(angle), 0, kMarkerRadius * std::cos(angle)});
    }
    for (std::uint32_t i = 1; i <= kSides; ++i) data.indices.insert(data.indices.end(), {0, i, i % kSides + 1});
    return std::make_shared<Mesh>(std::move(data));
}

Handle<SceneObject> AddMarker(SceneObject& site) {
    SceneObject& marker = site.AddChild("Marker", {.layer = Layers::kMarkers, .active = false});
    marker.Add<MeshRenderer>(
        MeshRenderer::Setup{.mesh = MarkerDisc(), .materials = {MakeUnlitMaterial(LandingSite::kIdleColor)}});
    marker.Add<SphereCollider>(kMarkerRadius);
    marker.Add<TestRaycaster>();
    return marker;
}

LandingSite& BuildSite(SceneObject& root, const nlohmann::json& json, const std::shared_ptr<Material>& material,
                       const Handle<Collider>& ground, const std::shared_ptr<VDLightGroup>& floodlit) {
    const std::string name = json.at("name");
    SceneObject& object = root.AddChild(name, {.active = false});
    object.Add<FixedPositionNode>(
        GeodeticPosition{.latitude = json.at("latitude"),
                         .longitude = json.at("longitude"),
                         .altitude = json.at("elevationFt").get<double>() * Constants::FeetToMeters});
    SceneObject& scenery = object.AddChild("Scenery", {.layer = Layers::kScenery});
    BuildAirfieldScenery(scenery, name, json.at("runways").at(0).at("heading"));
    SceneObject& glideslope = object.AddChild("Glideslope", {.layer = Layers::kMarkers});
    glideslope.Add<MeshRenderer>(
        MeshRenderer::Setup{.mesh = std::make_shared<Mesh>(), .materials = {material, material}});

    std::vector<Handle<Runway>> runways;
    for (const auto& runway : json.at("runways")) {
        const std::string runwayName = name + runway.at("name").get<std::string>();
        SceneObject& marker = object.AddChild(runwayName, {.rotation = FromEuler(0, runway.at("heading"), 0)});
        runways.emplace_back(marker.Add<Runway>());
        AddRunwayLighting(marker, scenery, floodlit);
    }
    LandingSite& site = object.Add<LandingSite>(LandingSite::Setup{.site = scenery,
                                                                   .locationMarker = AddMarker(object),
                                                                   .glideslope = glideslope,
                                                                   .runways = std::move(runways),
                                                                   .timezoneName = json.at("timeZone"),
                                                                   .terrainCollider = ground});
    object.SetActive(true);
    return site;
}

}  // namespace

std::vector<Handle<LandingSite>> BuildLandingSites(SceneObject& root, std::shared_ptr<Material> corridorMaterial,
                                                   Handle<Collider> terrainCollider,
                                                   std::shared_ptr<VDLightGroup> floodlitVehicle) {
    if (!floodlitVehicle) floodlitVehicle = std::make_shared<VDLightGroup>("Floodlit vehicle");
    const Path path = AssetPath("sites.json");
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(ReadFile(path));
    } catch (const std::exception& error) {
        throw FileError("{0}: {1}", path, error);
    }
    std::vector<Handle<LandingSite>> sites;
    for (const auto& site : json.at("sites"))
        sites.emplace_back(BuildSite(root, site, corridorMaterial, terrainCollider, floodlitVehicle));
    return sites;
}

}  // namespace qlor
