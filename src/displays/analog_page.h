#pragma once

#include <vector>

#include "displays/instrument_page.h"

namespace qlor {

class SceneObject;

/// The analog-style instrument panel: eight moving tapes side by side (angle of attack, normal acceleration, Mach,
/// airspeed, vertical acceleration, vertical speed, altitude above the sea and altitude), each in a rounded frame with
/// an index line across its middle and the values below zero filled; and, beside it in the cockpit, an attitude ball
/// and a heading ticker disk that it turns every frame. It draws whenever its camera renders.
class AnalogPage final : public InstrumentPage {
public:
    struct Instruments {
        std::vector<Handle<SceneObject>> AttitudeIndicator;  ///< turned to the attitude
        std::vector<Handle<SceneObject>> FDpriTickerDisk;    ///< turned to the heading
        std::vector<Handle<SceneObject>> FDpriTickerNeedle;  ///< carried; nothing drives it
    };

    AnalogPage(Setup setup, Instruments instruments);

    std::vector<Handle<SceneObject>> AttitudeIndicator;
    std::vector<Handle<SceneObject>> FDpriTickerDisk;
    std::vector<Handle<SceneObject>> FDpriTickerNeedle;

    /// The local rotation of the attitude indicator and of the ticker disk for `values`.
    static quaternion AttitudeRotation(const PrimaryFlightDisplay& values);
    static quaternion TickerRotation(const PrimaryFlightDisplay& values);

private:
    void OnUpdate() override;
    void Render() override;

    template <class RenderLabel>
    void DrawTape(std::string_view title, HorizontalAlignment grid, float offset, float spacing, int subdivisions,
                  float negOffset, float x, float y, float w, float h, RenderLabel render);
    template <class RenderLabel>
    void DrawValueTape(std::string_view title, HorizontalAlignment grid, float value, float step, float spacing,
                       int subdivisions, float x, float y, float w, float h, RenderLabel render);
};

}  // namespace qlor
