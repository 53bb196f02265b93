/*
 * Reads the runway list from a JSON asset and builds the scene objects for one entry of it. Load
 * flattens the nested sites and runways into one list, so each entry carries its site's position
 * along with its own heading. BuildLevelAirfield turns one such entry into a site object anchored
 * on the globe, with the runway and a flat collision slab as its children.
 */
#include "scenes/vehicle/level_airfield.h"

#include <nlohmann/json.hpp>

#include "engine/core/error.h"
#include "engine/core/files.h"
#include "engine/physics/colliders.h"
#include "engine/scene/scene_object.h"
#include "flight/constants.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "sky/airfield/runway.h"

namespace qlor {
namespace {

// Half the side of the square slab, which is therefore 400 km across.
constexpr float kGroundHalfSize = 200'000;  // m
constexpr float kGroundDepth = 20;          // m

}  // namespace

std::vector<RunwayLocation> RunwayLocation::Load() {
    const Path path = AssetPath("sites.json");
    try {
        const auto root = nlohmann::json::parse(ReadFile(path));
        std::vector<RunwayLocation> runways;
        for (const auto& site : root.at("sites")) {
            for (const auto& runway : site.at("runways")) {
                // A missing key or a value of the wrong type throws here, so one bad entry fails
                // the whole load as a FileError that names the path.
                runways.push_back({.site = site.at("name"),
                                   .runway = runway.at("name"),
                                   .latitude = site.at("latitude"),
                                   .longitude = site.at("longitude"),
                                   .elevationFt = site.at("elevationFt"),
                                   .heading = runway.at("heading"),
                                   .timeZone = site.at("timeZone")});
            }
        }
        return runways;
    } catch (const std::exception& error) {
        throw FileError("{0}: {1}", path, error);
    }
}

LevelAirfield BuildLevelAirfield(const RunwayLocation& location) {
    SceneObject& site = SceneObject::Create(location.site);
    // The altitude is wanted in metres while the entry holds feet: 1,000 ft becomes about 305 m.
    site.Add<FixedPositionNode>(GeodeticPosition{.latitude = location.latitude,
                                                 .longitude = location.longitude,
                                                 .altitude = location.elevationFt * Constants::FeetToMeters});
    // Only the runway takes the heading; the ground beside it keeps the site's own axes.
    SceneObject& runway =
        site.AddChild(location.site + location.runway, {.rotation = FromEuler(0, location.heading, 0)});
    runway.Add<Runway>();
    SceneObject& ground = site.AddChild("Terrain");
    // Lowering the box's centre by half its depth puts its top face at the site's height: it spans
    // y from -20 to 0.
    Collider& collider = ground.Add<BoxCollider>(float3(2 * kGroundHalfSize, kGroundDepth, 2 * kGroundHalfSize),
                                                 float3(0, -kGroundDepth / 2, 0));
    return {site, runway, collider};
}

}  // namespace qlor
