/*
 * Reads the runways from the site list and builds one of them in the scene with flat ground around
 * it. The site node carries the geodetic position; the runway and the ground are its children, so
 * both follow it, and destroying the site is enough to clear an airfield away.
 */
#include "support/level_airfield.h"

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

constexpr float kGroundHalfSize = 200'000;  // m

/// Two triangles facing up, at the runway's height.
void MakeLevelGround(MeshCollider& collider) {
    constexpr float s = kGroundHalfSize;
    const float3 corners[] = {{-s, 0, -s}, {-s, 0, s}, {s, 0, s}, {s, 0, -s}};
    // The order of the corners decides which way a triangle faces: the edges from corner 0 to 1
    // and from 0 to 2 have a cross product along +Y. Swapping two indices would turn that triangle
    // face down.
    const std::uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    collider.SetMesh(corners, triangles);
}

}  // namespace

std::vector<RunwayLocation> RunwayLocation::Load() {
    const Path path = AssetPath("sites.json");
    // A missing key, a value of the wrong type, bad JSON and a failed read all leave here as a
    // FileError that names the path.
    try {
        const auto root = nlohmann::json::parse(ReadFile(path));
        std::vector<RunwayLocation> runways;
        for (const auto& site : root.at("sites")) {
            for (const auto& runway : site.at("runways")) {
                // Position, elevation and time zone belong to the site and are repeated for each
                // of its runways; only name and heading differ.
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
    site.Add<FixedPositionNode>(GeodeticPosition{.latitude = location.latitude,
                                                 .longitude = location.longitude,
                                                 .altitude = location.elevationFt * Constants::FeetToMeters});
    SceneObject& runway =
        site.AddChild(location.site + location.runway, {.rotation = FromEuler(0, location.heading, 0)});
    runway.Add<Runway>();
    SceneObject& ground = site.AddChild("Terrain", {.active = false});  // so that its collider starts with its mesh
    MeshCollider& collider = ground.Add<MeshCollider>();
    MakeLevelGround(collider);
    ground.SetActive(true);
    return {site, runway, collider};
}

}  // namespace qlor
