#pragma once

#include <string>

#include "app/settings/qlor_settings.h"
#include "engine/scene/component.h"

namespace qlor {

class vdButton;
class vdToggleGroup;
class vdUiSlider;

struct ApproachUIParts {
    Handle<vdToggleGroup> hacSide, entryPoint;
    Handle<vdButton> startButton;
};

/// The approach page's rules. Who flies decides once, when the page is made, how it ends: a pilot is offered the
/// entry point and goes on to the conditions, a guest or the autopilot starts from here. While it is shown, a final
/// approach, which has no turn, takes the HAC side away; it also forces the nominal entry point, which only a veteran
/// may change at all.
class ApproachUI final : public Component, public ApproachUIParts {
public:
    using Setup = ApproachUIParts;

    explicit ApproachUI(Setup setup) : ApproachUIParts(std::move(setup)) {}

private:
    using Approach = QlorSettings::ApproachConfig::Approach;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApproachChanged(Approach approach);
};

struct qlorApproachUiParts {
    Handle<vdToggleGroup> runwayToggleGroup, hacToggleGroup;
    Handle<vdUiSlider> hacTurnAngleSlider;
};

/// The approach page's preview: the runway buttons show the selected site's runways, and the corridor on the planet
/// is drawn again, at the selected runway, whenever a choice that shapes it changes. Showing the page leaves the time
/// of day to be chosen.
class qlorApproachUi final : public Component, public qlorApproachUiParts {
public:
    using Setup = qlorApproachUiParts;

    explicit qlorApproachUi(Setup setup) : qlorApproachUiParts(std::move(setup)) {}

    /// The model path that the runway buttons show, such as "newFlight.runwayKSC".
    const std::string& currentRunwayModel() const { return mCurrentRunwayModel; }
    /// How often the corridor has been drawn since the page was made.
    int corridorDrawings() const { return mCorridorDrawings; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLandingSiteChange(int site);
    void OnHacChange(const Value& value);

    std::string mCurrentRunwayModel;
    bool mIgnoreHacChange = true;
    int mCorridorDrawings = 0;
};

}  // namespace qlor
