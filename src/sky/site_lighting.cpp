/*
 * Switches a site's lamps by the sunlight reaching it and publishes light colours to the shaders
 * as renderer globals. `Lighting` fixes the site's place when enabled and evaluates the sun there
 * on each update; the flight deck's component samples the terrain's light in the late update. Both
 * turn planet-fixed places into scene axes through `FixedReferenceFrame`.
 */
#include "sky/site_lighting.h"

#include "app/settings/qlor_settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "sky/astronomy.h"
#include "sky/scatter.h"
#include "terrain/qlor_terrain.h"

namespace qlor {
namespace {

const UniformId kBuildingSunColor = "_BuildingSunColor";
const UniformId kDirectionalAmbientColors = "_DirectionalAmbientColors";

// Takes the first match if there are several, and gives an empty handle if there is none, which
// callers must test.
template <typename T>
Handle<T> FirstInScene() {
    const std::vector<T*> found = Scene::Get().FindAll<T>();
    return found.empty() ? Handle<T>() : Handle<T>(found.front());
}

void SetActive(const Handle<SceneObject>& set, bool active) {
    if (set) set->SetActive(active);
}

}  // namespace

void Lighting::OnEnable() {
    mFrf = FixedReferenceFrame::INSTANCE();
    mAstronomy = FirstInScene<Astronomy>();
    const FixedPositionNode* node = Object().FindUpward<FixedPositionNode>();
    if (!node || !node->initialPosition) return;
    const double3 fixed = node->initialPosition->fixedPosition();
    const double3& axes = mFrf->geoid.dimensions;
    const double radius = axes.x;
    // Stretches each axis to the length of the x axis, so a point on the ellipsoid lands on a
    // sphere, the shape `Scatter` works with. Without this, a site on a shorter axis would count
    // as below the ground.
    mPos = float3(radius * fixed.x / axes.x, radius * fixed.y / axes.y, radius * fixed.z / axes.z);
}

void Lighting::OnUpdate() {
    const QlorSettings& root = QlorSettings::Root();
    const auto state = root.planetState.Get();
    if (state == QlorSettings::PlanetDisplayState::INTRO || state == QlorSettings::PlanetDisplayState::SITE_SELECTION) {
        for (const auto& set : {mSetup.nightLights[0], mSetup.nightLights[1], mSetup.dayLights[0], mSetup.dayLights[1]})
            SetActive(set, false);
        return;
    }
    // The sets keep their last state while the sky or the frame is missing.
    if (!mAstronomy || !mFrf) return;
    const float3 sun = mAstronomy->GetSunDirection(root.newFlight.dateTime);
    // `Scatter` needs the place and the sun in the same axes, so the site is rotated on every
    // update.
    const float3 site = mFrf->fixedToSceneRotation * mPos;
    const float3 transmittance = Scatter::computeAttenuationSky(site, sun);
    SetActive(mSetup.nightLights[0], transmittance.b < twilightMax);
    // The dark set is never on alone, as its limit is the lower one: blue at 0.05 lights the dusk
    // set only, 0.001 lights both.
    SetActive(mSetup.nightLights[1], transmittance.b < twilightMin);
    SetActive(mSetup.dayLights[0], true);
    SetActive(mSetup.dayLights[1], true);
    Renderer::Get().globals.SetVector(kBuildingSunColor, float4(transmittance, 0));
}

float3 FlightdeckDirectionalAmbientLight::CapParticleColor(const float3& light) {
    float3 capped;
    // A comparison with not-a-number is false and so picks the limit: (0.1, 0.6, NaN) becomes
    // (0.1, 0.25, 0.25).
    for (int i = 0; i < 3; ++i) capped[i] = light[i] < kParticleLimit ? light[i] : kParticleLimit;
    return capped;
}

float3 FlightdeckDirectionalAmbientLight::Sample(QLorTerrain& terrain, const SceneObject& axes,
                                                 std::array<float4, 4>& directionalAmbient) {
    const FixedReferenceFrame& frame = *FixedReferenceFrame::INSTANCE();
    float3 light;
    // Keep this before the gathering below, whose calls pass a direction but no place.
    terrain.SampleAtmosphericLightAt(frame.FixedOrigin(), frame.fixedToSceneRotation, light);
    const float3 directions[] = {axes.Right(), -axes.Right(), axes.Up(), axes.Forward()};
    for (int i = 0; i < 4; ++i) directionalAmbient[i] = float4(terrain.GatherAmbientLight(directions[i]), 1);
    Renderer::Get().globals.SetVectors(kDirectionalAmbientColors, directionalAmbient);
    return CapParticleColor(light);
}

void FlightdeckDirectionalAmbientLight::OnLateUpdate() {
    const Handle<QLorTerrain> terrain = QLorTerrain::INSTANCE();
    // Until the terrain is ready, `particleColor` and the ambient array keep their last values.
    if (!terrain || !terrain->isInitialized()) return;
    particleColor = Sample(*terrain, Object(), mDirectionalAmbient);
}

}  // namespace qlor
