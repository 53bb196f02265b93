/*
 * Runs the approach page with two components that share the settings root and hear of its changes
 * through DataBinding. One decides which controls are offered, from who flies and which approach
 * is chosen. The other points the runway buttons at the selected site and redraws the corridor.
 * Both listen only between OnEnable and OnDisable, and each listener is removed with the same path
 * and method it was added with.
 */
#include "app/pages/approach_ui.h"

#include "app/application_main.h"
#include "app/settings/data_binding.h"
#include "engine/core/log.h"
#include "flight/guidance/hac.h"
#include "flight/guidance/navigation.h"
#include "flight/sites/landing_site.h"
#include "sky/airfield/runway.h"
#include "ui/bound/vd_ui_slider.h"
#include "ui/navigation/vd_ui_navigation_controller.h"
#include "ui/widgets/vd_button.h"
#include "ui/widgets/vd_toggle_group.h"

namespace qlor {
namespace {

using DisabledTooltip = QlorSettings::DisabledTooltip;
using EntryPoint = QlorSettings::ApproachConfig::EntryPoint;

constexpr const char* kApproachPath = "newFlight.approach.approach";
constexpr const char* kSitePath = "newFlight.landingSite";
constexpr const char* kTurnAnglePath = "newFlight.approach.hacTurnAngle";
/// What shapes the corridor: the three sites' runways, and the cone.
constexpr const char* kCorridorPaths[] = {"newFlight.runwayEAFB",          "newFlight.runwayKSC",
                                          "newFlight.runwayWSSH",          "newFlight.approach.hacSide",
                                          "newFlight.approach.entryPoint", kTurnAnglePath};

DataBinding& Binding() { return *DataBinding::INSTANCE(); }

}  // namespace

// The choices --------------------------------------------------------------------------------------------------------

void ApproachUI::OnCreate() {
    if (QlorSettings::Root().settings.player == QlorSettings::Player::USER) {
        if (startButton) startButton->Object().SetActive(false);
        return;
    }
    if (entryPoint) entryPoint->Object().Destroy();
    // Clearing the handle makes OnApproachChanged stop after the HAC side for a guest or the
    // autopilot.
    entryPoint = nullptr;
    if (auto* page = Object().Find<vdUiViewController>()) page->nextButtonTitle.clear();
    if (startButton) startButton->Object().SetActive(true);
}

void ApproachUI::OnEnable() {
    Binding().AddPropertyChangeListener<Approach>(kApproachPath, {this, &ApproachUI::OnApproachChanged});
}

void ApproachUI::OnDisable() {
    // The binding may already be gone when the page is disabled, for instance at shutdown; then
    // there is nothing to remove.
    if (const Handle<DataBinding> binding = DataBinding::INSTANCE()) {
        binding->RemovePropertyChangeListener<Approach>(kApproachPath, {this, &ApproachUI::OnApproachChanged});
    }
}

void ApproachUI::OnApproachChanged(Approach approach) {
    const bool final = approach == Approach::FINAL;
    // Stands before the entry point test because it applies to whoever flies.
    if (hacSide) hacSide->SetDisabled(final);
    if (!entryPoint) return;
    QlorSettings& model = QlorSettings::Root();
    // Tested first, so a player without the veteran options sees that reason even on a final
    // approach.
    if (!model.CheckVeteranOptions()) {
        entryPoint->disabledTooltip = DisabledTooltip::VETERAN;
        entryPoint->SetDisabled(true);
    } else if (final) {
        model.newFlight.approach.entryPoint = EntryPoint::NOMINAL;
        entryPoint->disabledTooltip = DisabledTooltip::FINAL_APPROACH;
        entryPoint->SetDisabled(true);
    } else {
        // Only the control is given back. After a final approach the entry point stays NOMINAL
        // until the player picks another.
        entryPoint->SetDisabled(false);
    }
}

// The preview --------------------------------------------------------------------------------------------------------

void qlorApproachUi::OnEnable() {
    LogInfo("{0} {1}", Name(), TypeName(typeid(*this)));
    Binding().AddPropertyChangeListener<int>(kSitePath, {this, &qlorApproachUi::OnLandingSiteChange});
    // Calls that arrive while the six corridor listeners are being added return early, so showing
    // the page draws the corridor once, by the call below, and not up to six times.
    mIgnoreHacChange = true;
    for (const char* path : kCorridorPaths) {
        Binding().AddPropertyChangeListener<Value>(path, {this, &qlorApproachUi::OnHacChange});
    }
    mIgnoreHacChange = false;
    OnHacChange({});
    QlorSettings::Root().newFlight.approach.timeOfDay = QlorSettings::ApproachConfig::TimeOfDay::UNSPECIFIED;
}

void qlorApproachUi::OnDisable() {
    const Handle<DataBinding> binding = DataBinding::INSTANCE();
    if (!binding) return;
    binding->RemovePropertyChangeListener<int>(kSitePath, {this, &qlorApproachUi::OnLandingSiteChange});
    for (const char* path : kCorridorPaths) {
        binding->RemovePropertyChangeListener<Value>(path, {this, &qlorApproachUi::OnHacChange});
    }
}

void qlorApproachUi::OnLandingSiteChange(int site) {
    // The path is built from the enumerator's name, so each LandingSite name must match the ending
    // of its runway setting; renaming one alone breaks the buttons.
    mCurrentRunwayModel =
        "newFlight.runway" + std::string(EnumName(static_cast<QlorSettings::NewFlight::LandingSite>(site)));
    if (runwayToggleGroup) runwayToggleGroup->SetModelBinding(mCurrentRunwayModel);
}

// The value is ignored and everything is read afresh from the settings, so one handler serves all
// the paths and OnEnable can call it with an empty value.
void qlorApproachUi::OnHacChange(const Value& /*value*/) {
    const Handle<ApplicationMain> main = ApplicationMain::INSTANCE();
    if (mIgnoreHacChange || !main) return;
    QlorSettings& model = QlorSettings::Root();
    LandingSite& site = main->selectedLandingSite();
    // An index beyond the site's runways makes at() throw before the corridor is moved.
    const Runway& runway =
        *site.runways.at(static_cast<std::size_t>(static_cast<int>(model.selectedRunwayIndex.Get())));
    SceneObject& corridor = *site.glideslope;
    corridor.SetPosition(runway.Object().Position());
    corridor.SetRotation(runway.Object().Rotation());
    Navigation::DrawGlideslope(site.GlideslopeMesh(), HAC::GetCurrentHAC(), model.newFlight.approach.hacTurnAngle,
                               false);
    ++mCorridorDrawings;
}

}  // namespace qlor
