/*
 * Turns one HudConfig into triangles, with the boresight at the origin and the display centre at
 * `hudOffset` below it. DrawHud computes that offset first, then draws the unclipped symbols, the
 * runway, the pitch ladder and the tapes, changing the clip bounds between groups because the
 * builder applies the bounds in force at the moment of drawing. Upright symbols replace the
 * transform through DrawCharAt or DrawStringAt; the rolled bars and the ladder set it themselves.
 * Formatted readouts share one text buffer, so each is drawn before the next is formatted.
 */
#include "displays/hud/hud_symbology.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/format.h"

namespace qlor {
namespace {

constexpr float R = HudTriangleBuilder::_hudRadius;
constexpr float S = HudTriangleBuilder::_hudScale;
constexpr float kFocalLength = HudTriangleBuilder::_hudImageDistance;
constexpr float kRadiansPerDegree = 0.017453292f;
/// The display centre lies this far below the boresight.
constexpr float kDisplayCentreDegrees = 5;

constexpr char kBoresight = 43, kSpeedbrakeScale = 44, kGlideslopeIndicator = 46, kTapePointer = 61;
constexpr char kAimPoint = 64, kNegativePitchLine = 91, kHorizonLine = 92, kPositivePitchLine = 93;
constexpr char kSpeedbrakeCommand = 94, kSpeedbrakeActual = 95, kDecimalPoint = 96, kLetterG = 'G', kSmallG = 'g';
constexpr char kCagedVelocityVector = 123, kGuidanceCue = 124, kVelocityVector = 125, kBar = 126;

/// Halves up, then towards zero, as the readouts count.
int Truncated(float value) { return ToInt(value + 0.5f); }

float TapeY(float deltaInSteps) { return deltaInSteps * 25 * S; }

// At 25 * S a step this is 3.2 steps: 1,600 ft on the altitude tape and 16 units of airspeed on
// the other.
constexpr float kTapeReach = 80 * S;  ///< labels further from the pointer are not even formatted
constexpr int kLadderReachDegrees = 90;

}  // namespace

int RoundedHudAltitude(float altitudeFt) {
    const int64_t a = Truncated(altitudeFt);
    if (a <= 40) return int(a);
    // 41 gives 50 / 10 * 10 = 50. Negative altitudes have already been returned unrounded.
    if (a < 400) return int((a + 9) / 10 * 10);
    // Adding 90 moves up in whole tens: 409 gives 499 / 100 * 100 = 400, while 410 gives 500.
    if (a < 1000) return int((a + 90) / 100 * 100);
    // 1,010 gives 1,200 / 200 * 200 = 1,200. Near INT32_MAX the sum would overflow an int, hence
    // the 64-bit `a`, and the rounded value can exceed INT32_MAX, hence the cap.
    return int(std::min<int64_t>((a + 190) / 200 * 2 * 100, INT32_MAX));
}

// The returned view points into `mText`, so it holds only until the next call.
template <class... Arguments>
std::string_view HudSymbology::Text(std::string_view format, const Arguments&... arguments) {
    mText.clear();
    FormatTo(mText, format, arguments...);
    return mText;
}

void HudSymbology::DrawHud(const HudConfig& hud) {
    hudOffset = -_hudImageDistance * std::tan(kDisplayCentreDegrees * kRadiansPerDegree);
    DrawHudSymbols(hud);
    DrawSpeedbrake(hud);
    DrawDigitalAltitude(hud);
    DrawDigitalAirspeed(hud);
    DrawNormalAcceleration(hud);
    DrawRolloutSpeed(hud);

    SetClip(ClippingBoundary::X_MIN, -85);
    SetClip(ClippingBoundary::X_MAX, 85);
    SetClip(ClippingBoundary::Y_MIN, hudOffset / 10 - 120);
    SetClip(ClippingBoundary::Y_MAX, hudOffset / 10 + 120);
    DrawRunway(hud);
    ClearClip(ClippingBoundary::NONE);

    SetClip(ClippingBoundary::Y_MIN, hudOffset / 10 - 85);
    SetClip(ClippingBoundary::Y_MAX, hudOffset / 10 + 85);
    SetClip(ClippingBoundary::X_MIN, -120);
    SetClip(ClippingBoundary::X_MAX, 120);
    DrawPitchScales(hud);
    // Only the sideways bounds are lifted, because both Y bounds are overwritten next. Those stay
    // set after the tapes, until the builder is cleared.
    ClearClip(ClippingBoundary::X_MIN);
    ClearClip(ClippingBoundary::X_MAX);

    SetClip(ClippingBoundary::Y_MIN, hudOffset / 10 - 75);
    SetClip(ClippingBoundary::Y_MAX, hudOffset / 10 + 75);
    DrawAltitudeTape(hud);
    DrawAirspeedTape(hud);
}

void HudSymbology::DrawHudSymbols(const HudConfig& hud) {
    const float2 vv = hud.velocityVector;
    if (hud.showBoresight) DrawCharAt(kBoresight, 0, 0, false);
    if (hud.showCss) DrawStringAt("css", -0.6f * R, hudOffset - 0.95f * R, false, S);
    if (hud.showTaemPhase) DrawStringAt(hud.taemPhase, -0.425f * R, hudOffset - 0.77f * R, false, S);
    if (hud.showGearStatus) DrawStringAt(hud.gearStatus, -0.375f * R, hudOffset + 0.35f * R, false, S);
    if (hud.showGlideslopeIndicator)
        DrawCharAt(kGlideslopeIndicator, 0.76f * R, hudOffset - 25 * S * hud.glideslopeIndicator, false);
    if (hud.showVelocityVector)
        DrawCharAt(hud.velocityVectorIsCaged == 1 ? kCagedVelocityVector : kVelocityVector, vv.x, vv.y, false);
    // `guidance` is an offset from the velocity vector, not a place on the display.
    if (hud.showGuidance) DrawCharAt(kGuidanceCue, vv.x + hud.guidance.x, vv.y + hud.guidance.y, false);
    if (hud.showFlareIndicator || hud.showOGSIndicator) DrawRolledBars(hud);
}

/// The flare and outer-glideslope bars lie parallel to the rolled horizon, under the velocity vector.
void HudSymbology::DrawRolledBars(const HudConfig& hud) {
    const float roll = hud.roll * kRadiansPerDegree, pitch = hud.pitch * kRadiansPerDegree;
    _affineTransform = float2x3::MakeRotation(-roll);
    // The velocity vector's coordinate along the rolled horizon: its dot product with (cos roll,
    // sin roll). SetRotatedTranslation turns it back into display axes, which keeps the bar under
    // the vector at any bank.
    const float tx = hud.velocityVector.x * std::cos(roll) + hud.velocityVector.y * std::sin(roll);
    if (hud.showOGSIndicator) {
        _affineTransform =
            _affineTransform.SetRotatedTranslation(tx, -kFocalLength * std::tan(pitch + 20 * kRadiansPerDegree), 0);
        DrawChar(kBar, false);
    }
    if (hud.showFlareIndicator) {
        // `flareAngle` is already in radians, unlike pitch and roll; the equivalent of -20° would
        // lay this bar exactly on the outer-glideslope one. The translation is replaced rather
        // than added to, so the bar drawn before has no influence.
        _affineTransform =
            _affineTransform.SetRotatedTranslation(tx, -kFocalLength * std::tan(pitch - hud.flareAngle), 0);
        DrawChar(kBar, false);
    }
}

void HudSymbology::DrawSpeedbrake(const HudConfig& hud) {
    if (!hud.showSpeedbrake) return;
    DrawCharAt(kSpeedbrakeScale, 24 * S, hudOffset - 0.77f * R, false);
    // Commands of 0, 0.5 and 1 land at 5, 24 and 43 times S; 24 * S is also the centre of the
    // scale's glyph.
    DrawCharAt(kSpeedbrakeCommand, (5 + 38 * hud.speedbrakeCommand) * S, hudOffset - 0.77f * R - 7 * S, false);
    DrawCharAt(kSpeedbrakeActual, (5 + 38 * hud.speedbrakeActual) * S, hudOffset - 0.77f * R + 4 * S, false);
}

void HudSymbology::DrawDigitalAltitude(const HudConfig& hud) {
    if (!hud.showDigitalAltitude) return;
    const std::string_view text = Text("{0}{1}", RoundedHudAltitude(hud.altitude), hud.altitudeIsRadar ? "R" : "");
    DrawStringAt(text, hud.velocityVector.x + 0.25f * R, hud.velocityVector.y + 0.1f * R, true, S);
}

void HudSymbology::DrawDigitalAirspeed(const HudConfig& hud) {
    if (!hud.showDigitalAirspeed) return;
    const std::string_view text = Text("{0}", Truncated(hud.airspeed));
    // Each further character moves the start 80 units left, so the number grows away from the
    // velocity vector.
    const float x = hud.velocityVector.x - 0.25f * R - 80 * float(text.size());
    DrawStringAt(text, x, hud.velocityVector.y + 0.1f * R, true, S);
}

void HudSymbology::DrawNormalAcceleration(const HudConfig& hud) {
    if (!hud.showNormalAcceleration) return;
    const float n = hud.normalAcceleration;
    // Rounding before the split lets the tenths carry into the whole part: 0.96 becomes 1.01,
    // giving whole 1 and tenth 0, shown as 1.0.
    const float a = std::abs(n) + 0.05f;
    const int tenth = ToInt(10 * a) % 10, whole = ToInt(a);
    // The padding makes three characters for any whole part below 100, so the units digit stays
    // beside the fixed decimal point; longer numbers start further left instead.
    const char* format = n < 0 ? (whole < 10 ? " -{0}" : "-{0}") : (whole < 10 ? "  {0}" : " {0}");
    const float y = hudOffset - 0.1f * R;
    const std::string_view integer = Text(format, whole);
    DrawStringAt(integer, -0.465f * R - 6 * S * float(int(integer.size()) - 3), y, false, S);
    DrawCharAt(kDecimalPoint, -0.465f * R + 14.5f * S, y, false);
    DrawStringAt(Text("{0}", tenth), -0.465f * R + 19 * S, y, false, S);
    DrawCharAt(kSmallG, -0.465f * R + 24.5f * S, y, false);
}

void HudSymbology::DrawRolloutSpeed(const HudConfig& hud) {
    if (!hud.showRolloutSpeed) return;
    const std::string_view text =
        Text("{0}", Truncated(hud.rolloutSpeedIsGroundSpeed ? hud.groundspeed : hud.airspeed));
    // Large digits advance 8 * S, so the last one keeps its place however many there are. The G
    // stands at a fixed distance: 16 * S left of a three-digit number.
    DrawStringAt(text, -0.15f * R - 8 * S * float(text.size()), 0.15f * R, true, S);
    if (hud.rolloutSpeedIsGroundSpeed) DrawCharAt(kLetterG, -0.15f * R - 40 * S, 0.15f * R, true);
}

void HudSymbology::DrawRunway(const HudConfig& hud) {
    if (!hud.showRunwayOverlay) return;
    DrawAALine(hud.runwayHud0, hud.runwayHud1, kFocalLength);
    DrawAALine(hud.runwayHud1, hud.runwayHud2, kFocalLength);
    DrawAALine(hud.runwayHud2, hud.runwayHud3, kFocalLength);
    DrawAALine(hud.runwayHud3, hud.runwayHud0, kFocalLength);
    DrawAALine(hud.runwayHud4, hud.runwayHud5, kFocalLength);
    // DrawAALine projects its own end points, but DrawCharAt takes display units, so the division
    // by z happens here. The test also keeps points beside or behind the eye from being mirrored
    // into view.
    for (const float3& aim : {hud.runwayHud4, hud.runwayHud5})
        if (aim.z > 1) DrawCharAt(kAimPoint, kFocalLength * aim.x / aim.z, kFocalLength * aim.y / aim.z, false);
}

void HudSymbology::DrawPitchScales(const HudConfig& hud) {
    if (!hud.showHorizon && !hud.showPitchScales) return;
    const float roll = hud.roll * kRadiansPerDegree;
    const float2x3 rolled = float2x3::MakeRotation(-roll);
    // With a reach of 0 the loop runs once, for the horizon. The full ladder includes the horizon
    // even when `showHorizon` is off.
    const int reach = hud.showPitchScales ? kLadderReachDegrees : 0;
    for (int k = -reach; k <= reach; k += 5) {
        // The ladder turns about the display centre, 5° below the boresight. With pitch and roll
        // 0, the horizon has theta = -5°, and its rise of F·tan 5° cancels `hudOffset`, putting it
        // on the boresight.
        const float theta = (hud.pitch + float(k) - 5 * std::cos(roll)) * kRadiansPerDegree;
        // Keeps lines within about 25.8° of the display centre, well away from the tangent's pole
        // at 90°.
        if (std::cos(theta) <= 0.9f) continue;
        _affineTransform = rolled.SetRotatedTranslation(0, -kFocalLength * std::tan(theta), hudOffset);
        if (k == 0) {
            DrawChar(kHorizonLine, false);
            continue;
        }
        DrawChar(k < 0 ? kPositivePitchLine : kNegativePitchLine, false);
        const std::string_view label = Text("{0}", -k);
        const float labelY = k < 0 ? -6 * S : 6 * S;
        // Puts the last character 35 * S along the line whatever the label's length, on the side
        // facing the horizon. The move follows the line's own axes, so the label rolls with it.
        _affineTransform = _affineTransform.TranslatedBy((6 * float(label.size()) - 41) * -S, labelY);
        DrawString(label, false, S);
    }
}

void HudSymbology::DrawAltitudeTape(const HudConfig& hud) {
    if (!hud.showAltitudeTape) return;
    DrawCharAt(kTapePointer, 0.675f * R, hudOffset, false);
    // At 12,300 ft `base` is 24 and the candidates run from 9,500 to 14,500 ft. The 12,500 mark
    // sits 0.4 steps, or 10 * S, above the pointer.
    const int base = ToInt(hud.altitude / 500);
    for (int i = -6; i <= 4; ++i) {
        const int v = (i + base) * 500 + 500;
        const float y = TapeY((float(v) - hud.altitude) / 500);
        // Written as a negation so that a NaN is skipped as well.
        if (!(-kTapeReach < y && y < kTapeReach)) continue;
        const std::string_view label = v % 1000 != 0   ? Text("-")
                                       : v % 5000 == 0 ? Text("{0}k", v / 1000)
                                                       : Text("{0}", v / 1000);
        DrawStringAt(label, 0.61f * R - (6 * float(label.size()) - 6) * S, hudOffset + y, false, S);
    }
}

void HudSymbology::DrawAirspeedTape(const HudConfig& hud) {
    if (!hud.showAirspeedTape) return;
    DrawCharAt(kTapePointer, -0.675f * R, hudOffset, false);
    const int floor = ToInt(hud.airspeed / 10) * 10;
    for (int i = -6; i <= 4; ++i) {
        const int v = floor + 5 * i + 5;
        // Dividing by -5 puts higher speeds lower: at 287, the 285 mark is 10 * S above the
        // pointer and 290 is 15 * S below.
        const float y = TapeY((float(v) - hud.airspeed) / -5);
        if (!(-kTapeReach < y && y < kTapeReach)) continue;
        // The two trailing spaces give the tick the width of a three-digit speed, so it lines up
        // with the first digit.
        const std::string_view label = v % 10 != 0 ? Text("-  ") : Text("{0}", v);
        DrawStringAt(label, -0.61f * R - 6 * S * float(label.size()) + 18 * S, hudOffset + y, false, S);
    }
}

}  // namespace qlor
