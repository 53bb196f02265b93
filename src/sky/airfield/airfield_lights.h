#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/math/math.h"
#include "engine/render/image.h"
#include "engine/render/resources/mesh.h"
#include "engine/scene/component.h"
#include "sky/point_cloud_sources.h"

namespace qlor {

class SceneObject;
struct VDLightGroup;

/// The lamps of `table` as points for the `airfield/light_points` shader: four coincident vertices a lamp, at its
/// place moved by `offset`, with the corners in the texture coordinates and the colour (from column `colourColumn`,
/// three channels) in the vertex colour. The table's frame is the plane that touches the ground at its origin: each
/// lamp is lowered as far as the ground falls away below that plane.
MeshData MakeLightPointMesh(const LightPointTable& table, int colourColumn, const float3& offset = float3(0));

/// A child of `parent` that draws the lamps of `mesh` (see MakeLightPointMesh), added onto what lies behind them.
SceneObject& AddLightPoints(SceneObject& parent, const std::string& name, MeshData mesh);

/// How far level ground falls below the plane that touches it, `horizontal` metres away.
float GroundDrop(float horizontal);

/// One of a runway's two floodlights, in the runway's frame: a spot on a mast beside the threshold, aimed across the
/// runway at the touchdown zone, so that the two pools cross.
struct Floodlight {
    float3 position;
    float3 aim;  ///< A point on the ground where the beam's axis meets it.
};

/// The floodlights' spots: their full angles of full and of no light, and their light (linear, high range). The
/// spots' light sources carry `kColor` times `kThrow`, their light at 1 m.
struct FloodlightBeam {
    static constexpr float kInnerAngle = 10;  ///< degrees
    static constexpr float kOuterAngle = 22;  ///< degrees
    /// The light on the ground that the pools' picture stores as 1.
    static constexpr float kPoolScale = 3;
    /// On the ground, a beam's light at 1 m straight ahead of it, in units of the sunlight: it lights the runway as
    /// the sun would some 400 m away.
    static constexpr float kThrow = 4.5e6f;
    static constexpr float3 kColor{0.93f, 0.96f, 1.0f};
};

/// The left and the right floodlight, seen in the landing direction.
std::array<Floodlight, 2> RunwayFloodlights();

/// The floodlights' light on level ground, for the crisscross decal whose box stands at `centre`, turned by
/// `rotation` and `size` metres along its local x and y: the left light's in red and the right one's in green, in
/// units of `FloodlightBeam::kPoolScale` times a light of 1 falling straight down, encoded as sRGB; `columns` by `rows`
/// texels over the box's (x + 0.5, y + 0.5).
Image MakeFloodlightPools(const std::array<Floodlight, 2>& lights, const float3& centre, const quaternion& rotation,
                          const float2& size, int columns, int rows);

/// A windsock of `rings` rings from its mouth at the origin along +z, banded orange and white, with one blend shape a
/// ring that swells it there: the waves that run down the sock.
MeshData MakeWindsockMesh(int rings);

/// The lamps of one landing direction, in four sets that a `Lighting` switches, under an object of the site's
/// `scenery` named after `runway` (its marker) and standing where it stands:
/// - "Day lights": the approach path indicator (`AddApproachLights`) and the ball-bar;
/// - "Windsock": a windsock beside the touchdown zone;
/// - "Dusk lights": the runway's edge, centreline, end, side-bar and approach lights;
/// - "Dark lights": two floodlights (`XenonLight`) whose spots light `floodlitGroup` and whose pools the terrain paints
///   (a crisscross `TerrainDecal`).
/// The sets start hidden. The lamps are shown while both the scenery (its site chosen) and the marker (its runway
/// chosen) are.
void AddRunwayLighting(SceneObject& runway, SceneObject& scenery, const std::shared_ptr<VDLightGroup>& floodlitGroup);

/// Shows a runway's lighting while the runway's marker, which it sits on, is shown.
class RunwayLightingSwitch : public Component {
public:
    explicit RunwayLightingSwitch(Handle<SceneObject> lighting) : mLighting(std::move(lighting)) {}

private:
    void OnEnable() override;
    void OnDisable() override;
    Handle<SceneObject> mLighting;
};

}  // namespace qlor
