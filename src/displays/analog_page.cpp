/*
 * Draws the tapes of the analog panel and turns its attitude ball and ticker disk, both from the
 * values in Current. OnUpdate takes new values and then sets the rotations; Render lays out the
 * tapes. For each tape, DrawValueTape turns a value into scroll distances and DrawTape draws with
 * them, calling back for the label text. Colour, character page and clip are drawing state that
 * carries over from one call to the next, so the order of calls in DrawTape matters.
 */
#include "displays/analog_page.h"

#include <cmath>

#include "engine/core/error.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"

namespace qlor {
namespace {

using float2x3 = glyph::float2x3;
using enum glyph::HorizontalAlignment;

float2x3 T(float x, float y) { return float2x3::Translation(x, y); }

/// The panel's tilt, by which the ticker disk leans back.
constexpr float kTickerTilt = -14.765f;

}  // namespace

AnalogPage::AnalogPage(Setup setup, Instruments instruments)
    : InstrumentPage(std::move(setup)),
      AttitudeIndicator(std::move(instruments.AttitudeIndicator)),
      FDpriTickerDisk(std::move(instruments.FDpriTickerDisk)),
      FDpriTickerNeedle(std::move(instruments.FDpriTickerNeedle)) {}

// The rightmost factor acts first: heading about up, then roll about forward, then pitch about
// right. With all three values at zero the two half turns combine into a half turn about the right
// axis, not into no rotation.
quaternion AnalogPage::AttitudeRotation(const PrimaryFlightDisplay& values) {
    return AngleAxis(values.Pitch, kRight) * AngleAxis(values.Roll + 180, kForward) *
           AngleAxis(values.Heading + 180, kUp);
}

quaternion AnalogPage::TickerRotation(const PrimaryFlightDisplay& values) {
    return FromEuler(kTickerTilt, 0, values.Heading);
}

void AnalogPage::OnUpdate() {
    TakeValues(Time::Delta());
    const quaternion attitude = AttitudeRotation(Current);
    for (const Handle<SceneObject>& indicator : AttitudeIndicator) indicator->SetLocalRotation(attitude);
    const quaternion ticker = TickerRotation(Current);
    for (const Handle<SceneObject>& disk : FDpriTickerDisk) disk->SetLocalRotation(ticker);
}

void AnalogPage::Render() {
    const PrimaryFlightDisplay& v = Current;
    SetCharPage(2);
    // The label makers outlive the call that creates them, so the inner lambdas hold value and
    // step by copy. Label j stands j steps below the rounded value.
    const auto whole = [this](float value, float step) {
        return [this, value, step](int j) { return Text("{0:0}", RoundValue(value, step) - step * float(j)); };
    };
    const auto tenths = [this](float value, float step) {
        return [this, value, step](int j) { return Text("{0:0.0}", RoundValue(value, step) - step * float(j)); };
    };
    // Rounds in thousands by 5 where the tape rounds in feet by 5000, so this fits only tapes with
    // a step of 5000.
    const auto thousands = [this](float value) {
        return [this, value](int j) { return Text("{0:0}k", RoundValue(value * 0.001f, 5) - 5 * float(j)); };
    };
    // After the value come the step in its own units, the distance between labels on the page, the
    // ticks per step, and the frame's corner and size. The step given to the label maker must
    // match the tape's, or the labels would not fit the ticks.
    DrawValueTape("DEG", RIGHT, v.Alpha, 5, 0.2f, 5, -0.96f, -0.7f, 0.15f, 1.6f, whole(v.Alpha, 5));
    DrawValueTape("FPS2", RIGHT, v.Acceleration, 0.5f, 0.2f, 5, -0.79f, -0.9f, 0.18f, 1.8f,
                  tenths(v.Acceleration, 0.5f));
    DrawValueTape("M/FPS", LEFT, v.Mach, 0.2f, 0.2f, 2, -0.59f, -0.9f, 0.25f, 1.8f, tenths(v.Mach, 0.2f));
    DrawValueTape("KT", RIGHT, v.Velocity, 5, 0.2f, 5, -0.32f, -0.9f, 0.26f, 1.8f, whole(v.Velocity, 5));
    DrawValueTape("FPS2", CENTER, v.AltitudeDoubleDot, 5, 0.5f, 5, 0.06f, -0.7f, 0.23f, 1.6f,
                  whole(v.AltitudeDoubleDot, 5));
    DrawValueTape("FPS", CENTER, v.AltitudeDot, 50, 0.2f, 3, 0.31f, -0.9f, 0.18f, 1.8f, whole(v.AltitudeDot, 50));
    DrawValueTape("FT/NM", CENTER, v.AltASL, 5000, 0.2f, 3, 0.5f, -0.9f, 0.28f, 1.8f, thousands(v.AltASL));
    DrawValueTape("FT", CENTER, v.Altitude, 5000, 0.4f, 3, 0.8f, -0.9f, 0.16f, 1.8f, thousands(v.Altitude));
}

template <class RenderLabel>
void AnalogPage::DrawValueTape(std::string_view title, HorizontalAlignment grid, float value, float step, float spacing,
                               int subdivisions, float x, float y, float w, float h, RenderLabel render) {
    // The offset is the part of a step by which the value passes its rounded graduation. If 252 at
    // step 5 rounds to 250, the offset is 0.4, and with a spacing of 0.2 the 250 tick lies 0.08
    // below the index.
    const float offset = (value - RoundValue(value, step)) / step;
    const float negOffset = value / step * spacing;
    DrawTape(title, grid, offset, spacing, subdivisions, negOffset, x, y, w, h, render);
}

// The scale is laid out about the index line at y + h/2, so that a value's tick lies on the index when the tape shows
// that value, and the colour test and the fill agree with it.
template <class RenderLabel>
void AnalogPage::DrawTape(std::string_view title, HorizontalAlignment grid, float offset, float spacing,
                          int subdivisions, float negOffset, float x, float y, float w, float h, RenderLabel render) {
    const float d = spacing, th = h - 0.1f, index = y + h / 2, zero = index - negOffset;
    const int m = subdivisions;
    SetCharPage(1);
    SetColor(PrimaryColor);
    // The title lies outside the frame, so it is drawn before the clip is set.
    DrawString(title, T(x + w / 2, y - 0.05f), CENTER, 0.6f);
    SetCharPage(3);
    SetColor(PrimaryColor);
    DrawRoundRect(u'2', x, y, w, h, 0.02f);
    SetClip(x + 0.02f, y + 0.02f, x + w - 0.02f, y + h - 0.02f);
    SetColor(PrimaryColor);
    // Fills from the bottom of the frame up to zero. The test avoids a negative height when zero
    // has scrolled off below; when it is far above, the clip cuts the excess.
    if (zero > y) FillRect(x, y, w, h / 2 - negOffset);
    SetCharPage(1);
    SetColor(PrimaryColor);
    const auto n = static_cast<int>(std::nearbyint(th / d));
    // Spare steps at both ends keep the tape covered as it scrolls, and the clip trims them. For h
    // = 1.8 and d = 0.4, n is 4, so lo and hi are -3 and 3, and the labels run from -4 to 3.
    const int lo = (-n - 2) / 2, hi = (n + 2) / 2;
    const auto tickX = [&] {
        switch (grid) {
            case RIGHT: return x + w - 0.02f;
            case CENTER: return x + w / 2;
            case LEFT: return x + 0.02f;
        }
        throw OutOfRangeError("_grid: {0} is no side of a tape", static_cast<int>(grid));
    };
    for (int i = (lo - 1) * m; i <= (hi + 1) * m - 1; ++i) {
        const float ty = index - float(i) * d / float(m) - offset * d;
        // Below zero the tape is filled with the primary colour, so marks there take the
        // background colour to stay visible.
        SetColor(ty > zero ? PrimaryColor : BackgroundColor);
        DrawString("-", T(tickX(), ty), grid, 0.6f);
    }
    for (int j = lo - 1; j <= hi; ++j) {
        const float ly = y + 0.02f + h / 2 - float(j) * d - offset * d;
        SetColor(ly > zero ? PrimaryColor : BackgroundColor);
        DrawString(render(j), T(x + w / 2, ly), CENTER, 0.6f);
    }
    // Drawn after the scale, to lie on top of it. The wider background bar leaves a thin border
    // that sets the index line off from the filled part.
    SetColor(BackgroundColor);
    FillRect(x + 0.005f, index - 0.005f, w - 0.01f, 0.01f);
    SetColor(PrimaryColor);
    FillRect(x + 0.005f, index - 0.0025f, w - 0.01f, 0.005f);
    // Otherwise the next tape's title would be cut by this tape's window.
    ClearClip();
}

}  // namespace qlor
