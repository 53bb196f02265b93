#pragma once

#include <array>
#include <vector>

#include "engine/scene/component.h"

namespace qlor {

class Astronomy;
class FixedReferenceFrame;
class QLorTerrain;

/// Switches a site's lamps by the daylight at the flight's start time, and lights its buildings with that day's sun.
///
/// Every frame outside the intro and the site selection it takes the sun at the flight's chosen date and time (not at
/// the running clock, so a flight that lasts into the dusk keeps its lamps as they were), seen from the sky's place,
/// and the blue part of the sunlight that reaches the site through the air: under `twilightMax` the dusk set
/// (`nightLights[0]`) is on, under `twilightMin` the dark set (`nightLights[1]`) too. The day sets stay on, also by
/// night. The sunlight's transmittance is published as `_BuildingSunColor` (r, g, b, 0). In the intro and the site
/// selection every set is off.
///
/// The site's place is the planet-fixed node on this object or its nearest parent, read when the component is
/// enabled. The sky is the scene's `Astronomy`. Each array must hold two objects.
class Lighting : public Component {
public:
    static constexpr float twilightMin = 0.0025f;
    static constexpr float twilightMax = 0.1f;

    struct Setup {
        std::array<Handle<SceneObject>, 2> nightLights;  ///< The dusk set, then the dark set.
        std::array<Handle<SceneObject>, 2> dayLights;
    };
    explicit Lighting(Setup setup) : mSetup(std::move(setup)) {}

    const Setup& Sets() const { return mSetup; }
    /// The site on the sphere of the atmosphere's model, in the planet's axes.
    const float3& SitePosition() const { return mPos; }

private:
    void OnEnable() override;
    void OnUpdate() override;

    Setup mSetup;
    Handle<FixedReferenceFrame> mFrf;
    Handle<Astronomy> mAstronomy;
    float3 mPos{0};
};

/// Publishes the sky's light in the cockpit late in every frame: the ambient light that arrives along this object's
/// right, left, up and forward axes, as `_DirectionalAmbientColors` (four vectors, w = 1), from the terrain's
/// atmosphere at the floating origin. The same sampling gives the particles their light: the sun plus the ambient
/// light, each channel at most 0.25.
class FlightdeckDirectionalAmbientLight : public Component {
public:
    static constexpr float kParticleLimit = 0.25f;

    float3 particleColor{0};

    /// `light` capped for the particles: at most `kParticleLimit`, and a channel that is not a number takes it.
    static float3 CapParticleColor(const float3& light);
    /// Samples `terrain`'s light at the floating origin, publishes the ambient light along `axes`' right, left, up and
    /// forward into `directionalAmbient` and the shaders, and returns the particles' light.
    static float3 Sample(QLorTerrain& terrain, const SceneObject& axes, std::array<float4, 4>& directionalAmbient);

    const std::array<float4, 4>& DirectionalAmbient() const { return mDirectionalAmbient; }

private:
    void OnLateUpdate() override;

    std::array<float4, 4> mDirectionalAmbient{};
};

}  // namespace qlor
