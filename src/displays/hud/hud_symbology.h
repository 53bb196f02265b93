#pragma once

#include <string>

#include "displays/hud/hud_config.h"
#include "displays/hud/hud_triangle_builder.h"

namespace qlor {

/// The HUD's symbols drawn from its record: boresight, velocity vector and guidance, legends, flare and
/// outer-glideslope bars, speed-brake scale, digital readouts, runway outline, pitch ladder and the two tapes. It reads
/// only the record.
class HudSymbology : public HudTriangleBuilder {
public:
    HudSymbology() { mText.reserve(kTextCapacity); }

    /// Appends everything that `hud` shows. The builder must have been cleared. Throws OutOfRangeError when the symbols
    /// need more than `MAX_TRIANGLES`.
    void DrawHud(const HudConfig& hud);

    /// HUD units from the boresight down to the display centre, 5° below it; rewritten by every `DrawHud`.
    float hudOffset = 0;

private:
    static constexpr size_t kTextCapacity = 32;

    void DrawHudSymbols(const HudConfig& hud);
    void DrawRolledBars(const HudConfig& hud);
    void DrawSpeedbrake(const HudConfig& hud);
    void DrawDigitalAltitude(const HudConfig& hud);
    void DrawDigitalAirspeed(const HudConfig& hud);
    void DrawNormalAcceleration(const HudConfig& hud);
    void DrawRolloutSpeed(const HudConfig& hud);
    void DrawRunway(const HudConfig& hud);
    void DrawPitchScales(const HudConfig& hud);
    void DrawAltitudeTape(const HudConfig& hud);
    void DrawAirspeedTape(const HudConfig& hud);

    /// `mText` formatted anew; it keeps its memory.
    template <class... Arguments>
    std::string_view Text(std::string_view format, const Arguments&... arguments);

    std::string mText;
};

/// The digital altitude's number: exact to 40 ft, then up to the next 10 ft, 100 ft and, from 1,000 ft, 200 ft.
int RoundedHudAltitude(float altitudeFt);

}  // namespace qlor
