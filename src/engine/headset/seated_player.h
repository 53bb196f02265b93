#pragma once

#include "engine/headset/headset.h"

/// The geometry that the desk and the simulated headset share, so that a scripted picture is what a desk would show.
namespace qlor {

/// Where the hand rests, in tracking space.
inline constexpr float3 kRestingHand{0.18f, -0.32f, 0.3f};

/// A ray that meets no menu. It is the pointer whenever the trigger is held for flying, so that flying never clicks.
inline constexpr Ray kParkedPointer{kRestingHand, {0, -1, 0}};

/// The view of a screen of `size` pixels. A narrow screen gains height rather than lose the sides.
FieldOfView ScreenFieldOfView(int2 size);

/// The head turned right by `yaw` and then up by `pitch` degrees.
quaternion HeadRotation(float yaw, float pitch);

/// The controller turned from level by these degrees; positive is nose up and right wing down.
quaternion StickRotation(float pitch, float roll);

/// The ray from `eye` through `pixel`, which counts from the picture's bottom left corner.
Ray RayThrough(const Eye& eye, float2 pixel);

}  // namespace qlor
