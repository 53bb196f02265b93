#pragma once

#include <string>
#include <string_view>

#include "displays/glyph/glyph_render_behaviour.h"
#include "displays/primary_flight_display.h"
#include "engine/core/format.h"

namespace qlor {

class OrbiterModel;

/// What the two instrument pages share: their colours, their source of values and the demonstration that stands in
/// for a flight. Page coordinates run from -1 to 1 across and up.
class InstrumentPage : public GlyphRenderBehaviour {
public:
    struct Setup {
        std::shared_ptr<const glyph::GlyphsDefinition> glyphs;
        Color PrimaryColor = kWhite;
        Color BackgroundColor = kBlack;
        Handle<OrbiterModel> Orbiter;
        /// Random values, eased from one to the next over 10 s, in place of the flight's.
        bool Animate = true;
    };

    explicit InstrumentPage(Setup setup);

    Color PrimaryColor;
    Color BackgroundColor;
    Handle<OrbiterModel> Orbiter;  ///< source of the values while not animating
    bool Animate;

    float CurrentTime = 0;  ///< seconds into the demonstration's leg
    PrimaryFlightDisplay Last;
    PrimaryFlightDisplay Current;  ///< what is shown
    PrimaryFlightDisplay Next;

    /// `value` / `step` rounded to the nearest whole number, halves to even, times `step`.
    static float RoundValue(float value, float step);

protected:
    void OnStart() override { Next = PrimaryFlightDisplay::GenerateRandom(); }
    /// Takes this frame's values: the demonstration advanced by `deltaT` seconds, or the orbiter's.
    void TakeValues(float deltaT);

    /// `format` applied to the arguments, valid until the next call.
    template <class... Arguments>
    std::string_view Text(std::string_view format, const Arguments&... arguments);

private:
    std::string mText;
};

template <class... Arguments>
std::string_view InstrumentPage::Text(std::string_view format, const Arguments&... arguments) {
    mText.clear();
    FormatTo(mText, format, arguments...);
    return mText;
}

}  // namespace qlor
