#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/settings/qlor_settings.h"
#include "ui/navigation/vd_ui_navigation_controller.h"
#include "ui/widgets/vd_button_action.h"

namespace qlor {

class Texture;

/// The main menu's pages and the small actions their buttons share. Each page lives in its own file under
/// `scenes/menus/`; home links to them, and they link to each other, only through these templates.
namespace MenuPages {

/// Shows the planet in `state` each time the page is shown.
vdViewControllerAction ShowState(QlorSettings::PlanetDisplayState state);
/// A button's action that fires one global action.
vdButtonAction Fire(QlorSettings::GlobalActions action);
/// A button's action that pushes `page`.
vdButtonAction Push(const ViewTemplate& page);
/// A page with only its title, which shows the planet in `state` when given.
ViewTemplate TitledPage(const std::string& title, std::optional<QlorSettings::PlanetDisplayState> state = {});

/// The picture of a player without an avatar of their own, drawn once for each engine.
std::shared_ptr<Texture> DefaultAvatar();

/// Site [SITE_SELECTION]: the three sites; choosing one goes on to its approach.
ViewTemplate SitePage();
/// Approach [APPROACH_SELECTION]: runway, approach, HAC and time of day; next goes on to the conditions.
ViewTemplate ApproachPage();
/// Conditions [WEATHER_SELECTION]: date and time, wind and the veteran's options.
ViewTemplate ConditionsPage();
/// Records: statistics, badges and boards.
ViewTemplate RecordsPage();
/// Credits: who made the game.
ViewTemplate CreditsPage();
/// Developer: the developers' switches and tuning, and the reset of the records. Settings links to it only in a build
/// with the developer settings.
ViewTemplate DeveloperPage();

}  // namespace MenuPages

}  // namespace qlor
