#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace qlor {

class Collider;
class SceneObject;

/// One landing direction of a site, from `assets/sites.json`.
struct RunwayLocation {
    std::string site;
    std::string runway;
    double latitude = 0;  ///< degrees, of the runway's centre
    double longitude = 0;
    double elevationFt = 0;  ///< above the ellipsoid
    float heading = 0;       ///< true, degrees
    std::string timeZone;

    /// Throws FileError naming the file and what is wrong in it.
    static std::vector<RunwayLocation> Load();
};

/// A landing site for the flight tests, which run without the terrain's bundles: a planet-fixed node at the runway's
/// centre, a `Runway` marker along the landing direction, and level ground at the runway's height where the game has
/// the terrain's collider.
struct LevelAirfield {
    Handle<SceneObject> site;
    Handle<SceneObject> runway;        ///< +z the landing direction, y up
    Handle<Collider> terrainCollider;  ///< 200 km on each side of the runway
};

/// Needs the floating-origin frame.
LevelAirfield BuildLevelAirfield(const RunwayLocation& location);

}  // namespace qlor
