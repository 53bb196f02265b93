#pragma once

#include <string>

namespace qlor {

class SceneObject;

/// The airfield of one site, under its "Scenery" object, whose origin is the runways' centre with y up and z north:
/// - "Runway markings": the decal that paints the runway, taxiways and apron over the terrain (`TerrainDecal`), its
///   picture baked per site and its concrete detail shared;
/// - "Buildings": one mesh of all the site's buildings, for scale.
/// and under each of `runways` (the runways' markers, +z the landing direction) a `PAPI` of the four units of the
/// light-point table, 40 ft apart in a row left of the approach at the outer aim point, 15,000 ft before the runway's
/// centre, its beams 17°, 19°, 21° and 23° up from the outermost in: on the outer glideslope two show red and two
/// white.
/// The layout is `assets/airfields.json`, in the frame of the site's first runway, whose true heading is
/// `firstRunwayHeading` degrees. The pictures are read when they are first drawn. Throws FileError for a broken
/// layout or a site that it lacks.
void BuildAirfieldScenery(SceneObject& scenery, const std::string& site, float firstRunwayHeading);
void AddApproachLights(SceneObject& runway);

}  // namespace qlor
