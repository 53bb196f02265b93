/*
 * Turns the site list in `sites.json` into scene objects and returns their `LandingSite`
 * components in the file's order. For each entry `BuildSite` pins an object to its place on the
 * planet and hangs the scenery, the glideslope, the runway markers and the clickable marker under
 * it. `LandingSite` is added last because its setup takes handles to all of these. The sites share
 * one corridor material, one ground collider and one light group.
 */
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
#include "foundation/layers.h"
#include "sky/airfield/airfield_lights.h"
#include "sky/airfield/airfield_scenery.h"
#include "sky/airfield/runway.h"
#include "sky/lights/vd_light_group.h"
#include "ui/pointing/test_raycaster.h"
#include "ui/widgets/vd_ui_style.h"

namespace qlor {
namespace {

/// Metres. Seen from the site selection's 3000 km, a marker is about 20 pixels across on a 1280 x 720 screen: a target
/// for a ray at arm's length. It floats above the ground, which the coarse tiles seen from orbit would otherwise
/// cover, and its rim in the menus' accent colour shows it on dark land and sea alike.
constexpr float kMarkerRadius = 45'000;
// The rim runs from 45 to 54 km from the centre, and the collider in `AddMarker` reaches as far,
// so a click on the rim counts too.
constexpr float kMarkerRim = 9'000;
constexpr float kMarkerHeight = 6'000;

/// A flat ring from `inner` to `outer` metres, facing up; an `inner` of 0 makes a disc.
std::shared_ptr<Mesh> MarkerShape(float inner, float outer) {
    // Vertices come in pairs, inner at 2i and outer at 2i + 1, starting at +z and turning toward
    // +x: i = 8 of 32 gives the direction (1, 0, 0).
    MeshData data;
    constexpr int kSides = 32;
    for (int i = 0; i < kSides; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / kSides;
        const float3 direction{std::sin(angle), 0, std::cos(angle)};
        data.positions.push_back(inner * direction);
        data.positions.push_back(outer * direction);
    }
    for (std::uint32_t i = 0; i < kSides; ++i) {
        // The modulo closes the ring: for i = 31, a is 62 and b is 0, so the last quad joins the
        // first pair. With `inner` at 0 each quad's second triangle has no area and the first
        // alone fills the sector.
        const std::uint32_t a = 2 * i, b = 2 * ((i + 1) % kSides);
        data.indices.insert(data.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    return std::make_shared<Mesh>(std::move(data));
}

Handle<SceneObject> AddMarker(SceneObject& site) {
    // Inactive in its own right, so activating the site does not show it; `LandingSite` gets its
    // handle as `locationMarker`.
    SceneObject& marker =
        site.AddChild("Marker", {.position = {0, kMarkerHeight, 0}, .layer = Layers::kMarkers, .active = false});
    marker.Add<MeshRenderer>(
        MeshRenderer::Setup{.mesh = MarkerShape(0, kMarkerRadius),
                            .materials = {MakeUnlitMaterial(LandingSite::kIdleColor, {}, RenderState::Transparent())}});
    marker.AddChild("Rim", {.layer = Layers::kMarkers})
        .Add<MeshRenderer>(MeshRenderer::Setup{.mesh = MarkerShape(kMarkerRadius, kMarkerRadius + kMarkerRim),
                                               .materials = {MakeUnlitMaterial(Look::kAccent)}});
    marker.Add<SphereCollider>(kMarkerRadius + kMarkerRim);
    marker.Add<TestRaycaster>();
    return marker;
}

LandingSite& BuildSite(SceneObject& root, const nlohmann::json& json, const std::shared_ptr<Material>& material,
                       const Handle<Collider>& ground, const std::shared_ptr<VDLightGroup>& floodlit) {
    const std::string name = json.at("name");
    // Stays inactive until its last component is in, so that the site does not come to life half
    // built.
    SceneObject& object = root.AddChild(name, {.active = false});
    object.Add<FixedPositionNode>(
        GeodeticPosition{.latitude = json.at("latitude"),
                         .longitude = json.at("longitude"),
                         .altitude = json.at("elevationFt").get<double>() * Constants::FeetToMeters});
    SceneObject& scenery = object.AddChild("Scenery", {.layer = Layers::kScenery});
    // The scenery takes the first runway's heading, so a site needs at least one runway and their
    // order in the file matters.
    BuildAirfieldScenery(scenery, name, json.at("runways").at(0).at("heading"));
    SceneObject& glideslope = object.AddChild("Glideslope", {.layer = Layers::kMarkers});
    // The mesh starts empty, and both of its material slots share the one corridor material.
    glideslope.Add<MeshRenderer>(
        MeshRenderer::Setup{.mesh = std::make_shared<Mesh>(), .materials = {material, material}});

    std::vector<Handle<Runway>> runways;
    for (const auto& runway : json.at("runways")) {
        const std::string runwayName = name + runway.at("name").get<std::string>();
        // No position is given: the markers of all landing directions sit at the site's origin and
        // differ by their turn about y.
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

std::vector<Handle<LandingSite>> BuildLandingSites(SceneObject& root, const std::shared_ptr<Material>& corridorMaterial,
                                                   const Handle<Collider>& terrainCollider,
                                                   std::shared_ptr<VDLightGroup> floodlitVehicle) {
    // Made once, before the loop, so that the floodlights of every site share one group even when
    // the caller passes none.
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
