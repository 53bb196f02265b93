/*
 * Times the flashing of HUD elements and blends two HUD records.
 */
#include "displays/hud/hud_config.h"

#include <cmath>

#include "flight/qlor_time.h"

namespace qlor {

// fmod keeps the sign of its argument, so without abs negative times would always count as lit. At
// 1.3 s the remainder is 0.3 and the element is dark.
bool ElementVisibility::BlinkState() { return std::fmod(std::abs(QLorTime::SimulatedTime()), 0.5f) < 0.25f; }

HudConfig HudConfig::Lerp(const HudConfig& a, const HudConfig& b, float t) {
    HudConfig result = a;
    const auto blend = [&](auto... member) { ((result.*member = qlor::Lerp(a.*member, b.*member, t)), ...); };
    using Hud = HudConfig;
    // A field missing from this list keeps the value from a, whatever t is.
    blend(&Hud::pitch, &Hud::roll, &Hud::velocityVector, &Hud::velocityVectorIsCaged, &Hud::speedbrakeCommand,
          &Hud::speedbrakeActual, &Hud::altitude, &Hud::airspeed, &Hud::groundspeed, &Hud::flareAngle, &Hud::guidance,
          &Hud::normalAcceleration, &Hud::glideslopeIndicator, &Hud::runwayHud0, &Hud::runwayHud1, &Hud::runwayHud2,
          &Hud::runwayHud3, &Hud::runwayHud4, &Hud::runwayHud5);
    return result;
}

}  // namespace qlor
