#pragma once

#include "engine/render/shading/material.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "foundation/reinitializable.h"

namespace qlor {

class OrbiterBehaviour;
class RigidBody;

/// The dimming at the edges of the view while it turns. The vignette object is its switch and its material holds the
/// three values; both are global to the scene, as a shader keyword and its floats would be.
struct ComfortVignette {
    Handle<SceneObject> object;  ///< shown exactly while the vignette is on
    std::shared_ptr<Material> material;

    static constexpr float kLeft = -0.075f;
    static constexpr float kRight = -0.925f;

    void Enable(float amount) const;
    void Disable() const;
};

/// The chase view: keeps its rig `distance` metres behind the vehicle's direction of travel and above the ground, lets
/// the player orbit it with the thumbstick or the touchpad, with inertia, and dims the view's edges while it turns. It
/// lives on the vehicle's object, beside its rigid body, and does nothing while a cockpit view is active.
///
/// `azimuthDeg` is degrees added to the heading; `altitudeDeg` is the rig's height in metres above the pivot, despite
/// its name. Speeds are per frame.
class FollowerCamBehaviour final : public Component, public IReinitializable {
public:
    struct Setup {
        Handle<SceneObject> FollowerCameraRoot;  ///< the rig that is moved and turned; its parent is unrotated
        Handle<SceneObject> FollowerPivot;       ///< the point the rig orbits
        LayerMask rayHitLayerMask = kAllLayers;  ///< the ground that the rig stays above
        ComfortVignette vignette = {};
    };

    explicit FollowerCamBehaviour(Setup setup);

    void Reinitialize() override;
    /// Puts the rig behind the vehicle, looking at the point 5 km down `runway`'s centre line, turned by `azimuth`
    /// degrees and raised by `altitude` metres.
    void LockOnRunway(const SceneObject& runway, float azimuth, float altitude);

    Handle<SceneObject> FollowerCameraRoot, FollowerRotation, FollowerDefaultPosition, FollowerPivot;
    LayerMask rayHitLayerMask;

    float3 velocity{0};  ///< m/s, smoothed
    float azimuthDeg = 0;
    float altitudeDeg = 0;  ///< metres, -40..40
    float distance = 40;    ///< metres

private:
    static constexpr float kMaxHeight = 40;
    static constexpr float kRayLift = 95, kRayLength = 100, kClearance = 5;

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

    /// Applies the frame's thumbstick or touchpad to the orbit and returns the decay base of the inertia, per second.
    float ReadInput(float deltaT);
    void UpdateVignette(float deltaT);
    /// The rig's angle about the vertical, radians, from the heading or the direction of travel.
    float RigAngle() const;

    Handle<RigidBody> mBody;
    Handle<OrbiterBehaviour> mOrbiter;
    ComfortVignette mVignetteParts;

    bool mTouch = false;
    float2 mTouchStart{0};
    float2 mRotationSpeed{0};
    float2 mPrevDelta{0};
    float mAzimuthDegStart = 0, mAltitudeDegStart = 0;
    float mVignette = 0;
};

}  // namespace qlor
