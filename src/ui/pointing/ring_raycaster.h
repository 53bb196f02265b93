#pragma once

#include <limits>
#include <memory>

#include "ui/pointing/pointer_target.h"

namespace qlor {

class Material;

/// The sun's daily path across the sky as a target of the pointer: a band, infinitely far away, about the object's y
/// axis. It draws itself through the MeshRenderer on its object, if there is one.
class RingRaycaster final : public PointerTarget {
public:
    void Raycast(PointerEvent& eventData, std::vector<PointerHit>& resultAppendList) override;

    /// Raised in every frame of a press, before `dragDelta` is brought up to date.
    Event<> onPointerDragged;

    /// The band's elevation over the ring's plane. A ring that is drawn keeps it at the sun's declination.
    float offsetDegrees = 0;
    /// Half the height of the band that can be pointed at, and of the line that is drawn.
    float colliderRadiusDegrees = 5;
    float meshRadiusDegrees = 0.25f;

    /// Degrees about the axis, from -x toward +z. The last two are NaN outside a press.
    float clickAzimuth = kNone;
    float dragAzimuth = kNone;
    float dragDelta = kNone;  ///< -180 to 180.

private:
    static constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    void UpdateMaterial();

    /// The band's limits, as sines of the elevation.
    float mMin = 0;
    float mMax = 0;
    std::shared_ptr<Material> mMaterial;
    float mVisibility = 0;
};

}  // namespace qlor
