#pragma once

#include <string>

#include "engine/headset/input.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace qlor {

/// A neck, for a headset that reports no position: it shifts its object, the tracking space, as the head turns.
class VRHead final : public Component {
public:
    explicit VRHead(Handle<SceneObject> eye) : vrEye(std::move(eye)) {}

    Handle<SceneObject> vrEye;  ///< Its local rotation is the head's.

private:
    void OnUpdate() override;

    static constexpr float3 mEyeOffset0{0, 0.1f, 0.1f};      ///< From the neck to the eye, metres.
    static constexpr float3 mEyeOffset1{0, 0.2f, 0};         ///< Unused.
    static constexpr float3 mEyeOffset2{0, -0.02f, 0.075f};  ///< Added to the result.
};

/// Recentres the headset when the scene starts, on a key, and when the RECENTER action is fired.
class RecenterXRPosition final : public Component {
public:
    explicit RecenterXRPosition(Key key, bool onStart = true) : keyCode(key), recenterOnStart(onStart) {}

    void Recenter();

    Key keyCode;
    bool recenterOnStart;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;
};

/// Draws its object's local pose toward another's in each physics step: hardly at all for a tremor, quickly for a real
/// movement.
class OrientationFilter final : public Component {
public:
    OrientationFilter(Handle<SceneObject> source, float perDegree, float perMetre)
        : sourceTransform(std::move(source)), filterKRot(perDegree), filterKPos(perMetre) {}

    Handle<SceneObject> sourceTransform;
    float filterKRot;  ///< How fast the gain grows with the difference, per degree.
    float filterKPos;  ///< The same per metre.

private:
    void OnFixedStep() override;
};

/// Gives its object the rotation that another has in the scene.
class TrackRotation final : public Component {
public:
    explicit TrackRotation(Handle<SceneObject> tracked) : TrackingObject(std::move(tracked)) {}

    Handle<SceneObject> TrackingObject;

private:
    void OnUpdate() override;
};

/// Adds a camera's head to `parent`, which stands for tracking space: a neck that `VRHead` moves when the headset
/// reports no position, and under it the eye, which takes the head's tracked pose. Returns the eye.
SceneObject& AddTrackedHead(SceneObject& parent, std::string name, const Placement& eye = {});

}  // namespace qlor
