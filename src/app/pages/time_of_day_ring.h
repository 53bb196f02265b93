#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace qlor {

class RingRaycaster;

/// Turns a drag around the sun's ring into the next flight's date and time: one full turn is one sidereal day, so
/// that the sky comes round to where it was and the sun moves by the turn's share of a day. Each press starts again
/// from the date and time it finds. It needs a RingRaycaster on its object.
class TimeOfDayRing final : public Component {
public:
    static constexpr double kSiderealDaySeconds = 86164.0905;

    /// Ticks for a turn of `turns` whole turns and `degrees` more, truncated toward zero.
    static std::int64_t TicksForTurn(float turns, float degrees);

    void OnPointerDown();
    void OnPointerDragged();

private:
    void OnCreate() override;
    void OnDestroy() override;

    Handle<RingRaycaster> mRing;
    std::int64_t startTicks = 0;
    /// The ring's angle at the last drag, degrees; and the whole turns made across ±180 since the press.
    float deltaDrag = 0;
    float revs = 0;
};

}  // namespace qlor
