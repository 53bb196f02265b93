#pragma once

#include "engine/scene/component.h"
#include "sky/lights/vd_light_group.h"

namespace qlor {

struct VDLightsourceSettings {
    enum class LightsourceType { DIRECTIONAL, SPOT };

    LightsourceType lightsourceType = LightsourceType::DIRECTIONAL;
    /// Linear, and it may exceed 1. The terrain's light sampling sets the sun's.
    Color color = kWhite;
    /// A spot's full opening angles: it is at full strength within the first and dark beyond the second.
    float spotAngleMin = 10;
    float spotAngleMax = 20;
    VDLightGroups lightGroups = {};
};

/// A light that shines along its object's +z. It lights a group only through a `VDShadowCamera`.
class VDLightsource : public Component, public VDLightsourceSettings {
public:
    using Setup = VDLightsourceSettings;

    /// A spot's two cones, with their apex at the origin and their axis along +z. The sines and cosines are of half
    /// the opening angles.
    struct Cone {
        Cone(float minFovDeg, float maxFovDeg);

        /// Whether a sphere touches the outer cone.
        bool IntersectsSphere(const float3& sphereCenter, float sphereRadius) const;

        float minFovDeg;
        float maxFovDeg;
        float cosMaxAngle;
        float cosMinAngle;
        float sinAngle;  ///< Of the outer cone.
        float sinReciprocal;
    };

    explicit VDLightsource(Setup setup = {}) : VDLightsourceSettings(std::move(setup)) {}

    bool IsSpot() const { return lightsourceType == LightsourceType::SPOT; }
    Cone cone() const;

private:
    mutable Cone mCone{0, 0};
};

}  // namespace qlor
