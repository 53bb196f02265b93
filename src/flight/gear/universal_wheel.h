#pragma once

#include <optional>

#include "engine/physics/physics_world.h"
#include "engine/scene/component.h"
#include "flight/gear/wheel_model.h"

namespace qlor {

class RigidBody;
struct WheelConfiguration;

/// A wheel that feels for the ground with a ray and pushes on the vehicle. Its object is the mount: the wheel's centre
/// at full compression, with the wheel's axes. Turning that object steers it.
class UniversalWheel final : public Component, public WheelModel {
public:
    /// What `GetAltitudeAboveGround` gives over empty space.
    static constexpr float kNoGround = 1e9f;

    struct Setup {
        WheelSettings settings;
        LayerMask collisionMask = MaskOf(Layer::DEFAULT);
        Handle<RigidBody> rigidBody;
        Handle<SceneObject> suspension;   ///< a child that is moved down by the free travel
        Handle<SceneObject> visualWheel;  ///< a child of that, spun about x; without it nothing is moved
    };

    explicit UniversalWheel(const Setup& setup);

    void Simulate(float deltaT);

    /// Metres from the fully extended tyre straight down to the ground, where the last step left the wheel; negative
    /// when the spring is compressed.
    float GetAltitudeAboveGround() const;
    /// What the tyre stood on in the last step. The distance is from the mount.
    const std::optional<RayHit>& GetGroundHit() const { return mHit; }

    WheelConfiguration ReplayData(float deployment) const;
    void ShowReplayData(const WheelConfiguration& wheel);

    LayerMask collisionMask;
    Handle<RigidBody> rigidBody;
    Handle<SceneObject> suspension;
    Handle<SceneObject> visualWheel;

private:
    std::optional<RayHit> Probe(float3 from, float3 up, float reach) const;

    Pose mMount;
    std::optional<RayHit> mHit;
};

}  // namespace qlor
