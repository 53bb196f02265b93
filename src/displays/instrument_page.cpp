/*
 * Supplies the values that an instrument page shows, from the orbiter or from an endless run of
 * random legs, and rounds numbers to a scale's step.
 */
#include "displays/instrument_page.h"

#include <cmath>

#include "flight/orbiter_model.h"

namespace qlor {

InstrumentPage::InstrumentPage(Setup setup)
    : GlyphRenderBehaviour(std::move(setup.glyphs)),
      PrimaryColor(setup.PrimaryColor),
      BackgroundColor(setup.BackgroundColor),
      Orbiter(std::move(setup.Orbiter)),
      Animate(setup.Animate) {}

// With a step of 50, 125 gives 100 and 175 gives 200. `step` must not be 0.
float InstrumentPage::RoundValue(float value, float step) { return std::nearbyint(value / step) * step; }

void InstrumentPage::TakeValues(float deltaT) {
    if (!Animate) {
        Current = Orbiter->CollectPrimaryFlightDisplay();
        return;
    }
    CurrentTime += deltaT;
    // A loop, as one long frame can span several legs: 25 s from 0 passes two and leaves 5 s, a
    // fraction of 0.5. `Last` takes over the old `Next`, so the values don't jump.
    while (CurrentTime > 10) {
        CurrentTime -= 10;
        Last = Next;
        Next = PrimaryFlightDisplay::GenerateRandom();
    }
    Current = PrimaryFlightDisplay::Lerp(Last, Next, CurrentTime * 0.1f);
}

}  // namespace qlor
