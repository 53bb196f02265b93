#include "devtools/editor_terrain.h"

#include <array>

#include "engine/render/renderer.h"
#include "engine/time/date_time.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "sky/astronomy.h"
#include "sky/scatter.h"
#include "terrain/qlor_terrain.h"

namespace qlor {
namespace {

const UniformId kDirectionalAmbientColors = "_DirectionalAmbientColors";
const UniformId kBuildingSunColor = "_BuildingSunColor";

}  // namespace

EditorTerrain::EditorTerrain(Setup setup)
    : position(setup.position),
      positionOffset(setup.positionOffset),
      astronomy(std::move(setup.astronomy)),
      year(setup.year),
      month(setup.month),
      day(setup.day),
      hour(setup.hour),
      minute(setup.minute),
      second(setup.second) {}

std::int64_t EditorTerrain::TimeTicksUTC() const { return DateTime(year, month, day, hour, minute, second).Ticks(); }

// The sky and the origin move before the terrain chooses its tiles and the sky turns; the light is sampled late, once
// the sun stands where the sky put it. The two halves are one step: when the first throws, the second is skipped.
void EditorTerrain::OnUpdate() {
    mPlaced = false;
    PlaceSkyAndOrigin();
    mPlaced = true;
}

void EditorTerrain::OnLateUpdate() {
    if (!mPlaced) return;
    PublishAmbientLight();
    PublishBuildingSunColor();
}

void EditorTerrain::PlaceSkyAndOrigin() {
    FixedReferenceFrame& frame = Object().Get<FixedReferenceFrame>();
    astronomy->latitude = static_cast<float>(position.latitude);
    astronomy->longitude = static_cast<float>(position.longitude);
    astronomy->timeTicksUTC = TimeTicksUTC();

    const double3 place = frame.geoid.GeodeticToEcef(position.longitude, position.latitude, position.altitude);
    frame.SetFixedOrigin(place);
    // The offset is in the scene's axes at the place, which only the first move gives.
    frame.SetFixedOrigin(place + double3(frame.sceneToFixedRotation * positionOffset));
    Object().Get<QLorTerrain>().enableShaderVariants = true;
}

/// Samples the atmosphere at the floating origin, then gathers the ambient light from the component's right, left, up
/// and forward, the order in which the shaders read them. The sample's own colour is for a flight's particles; a still
/// preview has none.
void EditorTerrain::PublishAmbientLight() {
    const FixedReferenceFrame& frame = Object().Get<FixedReferenceFrame>();
    QLorTerrain& terrain = Object().Get<QLorTerrain>();
    float3 sunColor;
    terrain.SampleAtmosphericLightAt(frame.FixedOrigin(), frame.fixedToSceneRotation, sunColor);
    const SceneObject& self = Object();
    const float3 axes[] = {self.Right(), -self.Right(), self.Up(), self.Forward()};
    std::array<float4, 4> ambient;
    for (int i = 0; i < 4; ++i) ambient[i] = float4(terrain.GatherAmbientLight(axes[i]), 1);
    Renderer::Get().globals.SetVectors(kDirectionalAmbientColors, ambient);
}

/// The sunlight that reaches the place itself, whatever the offset: the transmittance from there toward the sun, on
/// the scattering's spherical planet.
void EditorTerrain::PublishBuildingSunColor() {
    const FixedReferenceFrame& frame = Object().Get<FixedReferenceFrame>();
    const double3 axes = frame.geoid.dimensions;
    const double3 place = frame.geoid.GeodeticToEcef(position.longitude, position.latitude, position.altitude);
    const float3 onSphere = frame.fixedToSceneRotation * float3(place * (axes.x / axes));
    const float3 toSun = astronomy->GetSunDirection(astronomy->timeTicksUTC);
    const float3 transmittance = Scatter::computeAttenuationSky(onSphere, toSun);
    Renderer::Get().globals.SetVector(kBuildingSunColor, float4(transmittance, 0));
}

}  // namespace qlor
