/*
 * Follows a drag on the ring and writes the resulting date into the next flight's settings. A
 * press stores the starting ticks, and each drag computes the date afresh from them, so truncation
 * does not build up over a long drag.
 */
#include "app/pages/time_of_day_ring.h"

#include "app/settings/qlor_settings.h"
#include "engine/scene/scene_object.h"
#include "engine/time/date_time.h"
#include "ui/pointing/ring_raycaster.h"

namespace qlor {

/// A jump from below -90° to above 90°, or back, is the angle wrapping across ±180°.
constexpr float kWrapDegrees = 90;

// Half a turn, (0, 180), is 0.5 × 86164.0905 = 43082.04525 seconds, then scaled to ticks. The sum
// is made in double because a float would lose whole ticks at this size.
std::int64_t TimeOfDayRing::TicksForTurn(float turns, float degrees) {
    return static_cast<std::int64_t>((double(degrees) / 360 + double(turns)) * kSiderealDaySeconds *
                                     double(kTicksPerSecond));
}

void TimeOfDayRing::OnCreate() {
    mRing = Object().Get<RingRaycaster>();
    mRing->onPointerDown.Add({this, &TimeOfDayRing::OnPointerDown});
    mRing->onPointerDragged.Add({this, &TimeOfDayRing::OnPointerDragged});
}

void TimeOfDayRing::OnDestroy() {
    if (!mRing) return;
    mRing->onPointerDown.Remove({this, &TimeOfDayRing::OnPointerDown});
    mRing->onPointerDragged.Remove({this, &TimeOfDayRing::OnPointerDragged});
}

void TimeOfDayRing::OnPointerDown() {
    startTicks = QlorSettings::Root().newFlight.dateTime;
    deltaDrag = 0;
    revs = 0;
}

void TimeOfDayRing::OnPointerDragged() {
    const float degrees = mRing->dragDelta;
    // Going from -170 to 170 is a step of 20° backwards: revs drops to -1, and -360 + 170 gives
    // -190.
    if (deltaDrag < -kWrapDegrees && degrees > kWrapDegrees) {
        revs -= 1;
    } else if (deltaDrag > kWrapDegrees && degrees < -kWrapDegrees) {
        revs += 1;
    }
    deltaDrag = degrees;
    QlorSettings::Root().newFlight.dateTime = startTicks + TicksForTurn(revs, degrees);
}

}  // namespace qlor
