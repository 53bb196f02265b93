#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace qlor::Utils {

/// Cycles a developer through a scene's cameras at the desk. C switches to the next camera, X recentres the headset, R
/// loads the scene again. Without a headset the mouse turns the view: `PovCameraTransform` pitches (within ±80°) and
/// yaws by a quarter of a degree per pixel. Exactly one of `cameras` is shown at a time. This is not the game's camera
/// set.
class CameraSwitcher : public Component {
public:
    struct Setup {
        std::vector<Handle<SceneObject>> cameras;
        Handle<SceneObject> PovCameraTransform;
    };

    explicit CameraSwitcher(Setup setup)
        : cameras(std::move(setup.cameras)), PovCameraTransform(std::move(setup.PovCameraTransform)) {}

    static constexpr float kDegreesPerPixel = 0.25f;
    static constexpr float kPitchLimit = 80;  // degrees

    int ActiveCameraIndex() const { return mActiveCameraIndex; }
    /// Shows the camera object at `index` and hides all others.
    void SetActiveCameraIndex(int index);

    std::vector<Handle<SceneObject>> cameras;
    Handle<SceneObject> PovCameraTransform;

private:
    void OnStart() override;
    void OnUpdate() override;
    void Look();

    float2 mMousePosition{0};
    float3 mEuler{0};  ///< pitch, yaw, roll in degrees
    int mActiveCameraIndex = 0;
};

}  // namespace qlor::Utils
