#include "scenes/menus/sun_ring_mount.h"

#include <cmath>

#include "app/settings/qlor_settings.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "ui/pointing/ring_raycaster.h"

namespace qlor {
namespace {

/// The share of the way to its place that the mount moves in a second.
constexpr float kEaseRate = 4;

bool ChoosesTheTime(QlorSettings::PlanetDisplayState state) {
    using enum QlorSettings::PlanetDisplayState;
    return state == APPROACH_SELECTION || state == WEATHER_SELECTION;
}

}  // namespace

void SunRingMount::OnLateUpdate() {
    const RingRaycaster& ring = *mSetup.ring;
    quaternion target = kNoRotation;
    if (ChoosesTheTime(QlorSettings::Root().planetState)) {
        // The band lies offsetDegrees above the ring's plane. Tilting the ring's axis back from the facing's up by
        // the arch's elevation less that offset lays the band through the point that far above the forward
        // direction, and down toward the horizon on either side.
        const SceneObject& facing = *mSetup.facing;
        const float3 up = normalize(facing.DirectionToScene(kUp));
        const float3 forward = normalize(facing.DirectionToScene(kForward));
        const float tilt = glm::radians(kArchElevation - ring.offsetDegrees);
        const float3 axis = up * std::cos(tilt) - forward * std::sin(tilt);
        const float3 ringAxis = normalize(Object().Rotation() * ring.Object().LocalRotation() * kUp);
        target = RotationBetween(ringAxis, axis) * Object().Rotation();
    }
    const float blend = 1 - std::exp(-kEaseRate * Time::RealDelta());
    Object().SetRotation(Slerp(Object().Rotation(), target, blend));
}

}  // namespace qlor
