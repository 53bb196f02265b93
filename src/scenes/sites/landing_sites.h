#pragma once

#include <memory>
#include <vector>

#include "engine/core/handle.h"

namespace qlor {

class Collider;
class LandingSite;
class Material;
class SceneObject;
struct VDLightGroup;

/// Builds the sites of `assets/sites.json` under `root`, in the file's order, which is that of
/// `NewFlight.LandingSite` (EAFB, KSC, WSSH). Each is an object named after its site, with a planet-fixed node at the
/// runways' common centre, and under it:
/// - "Scenery": the airfield's objects;
/// - "Marker": a disc of 15 km radius on the planet that the pointer can click, for the site selection;
/// - "Glideslope": the corridor's mesh, drawn in `corridorMaterial`;
/// - one `Runway` marker per landing direction at the runway's centre, +z along the landing direction, y up, with its
///   lamps, floodlights and windsock, which its `Lighting` switches (`AddRunwayLighting`).
/// Every site lands on `terrainCollider`, the terrain's ground. The floodlights light `floodlitVehicle`, the group of
/// the vehicle's floodlight shadows (by default a group of their own). Needs the floating-origin frame and the
/// settings.
/// Throws FileError for a broken file.
std::vector<Handle<LandingSite>> BuildLandingSites(SceneObject& root, const std::shared_ptr<Material>& corridorMaterial,
                                                   const Handle<Collider>& terrainCollider = {},
                                                   std::shared_ptr<VDLightGroup> floodlitVehicle = {});

}  // namespace qlor
