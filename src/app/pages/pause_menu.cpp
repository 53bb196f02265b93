/*
 * Refreshes the pause page from the current settings and score each time it is enabled: its title,
 * which of two buttons shows and which switches are locked. OnCreate has to save the page's own
 * title key first, because OnEnable may overwrite it with the autopilot's. Leaving the page is
 * handed on: resuming goes out as a global action, and the debriefing through the application
 * controller's replay toggle.
 */
#include "app/pages/pause_menu.h"

#include "app/application_main.h"
#include "app/settings/data_binding.h"
#include "engine/canvas/text/canvas_text.h"
#include "flight/score/score_views.h"
#include "foundation/text/translation.h"
#include "ui/navigation/vd_ui_navigation_controller.h"
#include "ui/widgets/vd_button.h"
#include "ui/widgets/vd_toggle_group.h"

namespace qlor {

using InstrumentFailure = QlorSettings::InstrumentFailure;

const char* PauseMenu::AutolandTitle(bool autopilot, bool ended) {
    if (!autopilot) return "";
    return ended ? "TEXT_AUTOLAND_ENDED_TITLE" : "TEXT_AUTOLAND_TITLE";
}

void PauseMenu::OnCreate() {
    mPilotTitle = Object().Get<vdUiViewController>().title;
    // The title is saved above this return, so a page without the button still gets its own title
    // back.
    if (!mParts.landingAnalysisButton) return;
    mParts.landingAnalysisButton->Get<vdButton>().OnClick.Add(Listener<>(this, &PauseMenu::ShowDebriefing));
}

void PauseMenu::OnEnable() {
    const QlorSettings& model = QlorSettings::Root();
    const bool scored = ScoreSheet::score() != nullptr;
    // The autopilot's flight pauses, rather than ends, once it has landed: its score tells that it is over.
    const std::string autoland = AutolandTitle(model.settings.player == QlorSettings::Player::AUTO,
                                               model.gameState == QlorSettings::SimState::SIMULATION_ENDED || scored);
    // The page lives as long as its panel, so a pilot's flight after the autopilot's takes the pilot's title back.
    const std::string& title = autoland.empty() ? mPilotTitle : autoland;
    // The page keeps the key, while the navigation controller's text takes the translated words;
    // that second step is skipped when there is no controller or no title text.
    auto& page = Object().Get<vdUiViewController>();
    page.title = title;
    if (page.navigationController && page.navigationController->titleText) {
        page.navigationController->titleText->text = Translation::Get(title);
    }
    // A score swaps the two buttons, so a page that has both shows exactly one.
    if (mParts.continueButton) mParts.continueButton->SetActive(!scored);
    if (mParts.landingAnalysisButton) mParts.landingAnalysisButton->SetActive(scored);
    const InstrumentFailure failure = model.newFlight.approach.failures.instrumentFailure;
    // The corridor switch is locked by every failure other than OFF, the HUD switch by a HUD
    // failure alone; a HUD failure therefore locks both.
    if (mParts.approachCorridorToggle) mParts.approachCorridorToggle->SetDisabled(failure != InstrumentFailure::OFF);
    if (mParts.hudToggle) mParts.hudToggle->SetDisabled(failure == InstrumentFailure::HUD);
}

void PauseMenu::OnUpdate() {
    const Handle<ApplicationMain> main = ApplicationMain::INSTANCE();
    if (main && main->buttonTwoDown())
        DataBinding::INSTANCE()->FireActionPerformed(QlorSettings::GlobalActions::RESUME_GAME);
}

void PauseMenu::ShowDebriefing() {
    if (const Handle<ApplicationMain> main = ApplicationMain::INSTANCE()) main->ToggleReplay(false);
}

}  // namespace qlor
