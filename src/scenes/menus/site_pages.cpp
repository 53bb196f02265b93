#include "scenes/menus/menu_pages.h"

namespace qlor::MenuPages {

using PlanetState = QlorSettings::PlanetDisplayState;

ViewTemplate SitePage() { return TitledPage("PAGE_SITE", PlanetState::SITE_SELECTION); }
ViewTemplate ApproachPage() { return TitledPage("PAGE_APPROACH", PlanetState::APPROACH_SELECTION); }

}  // namespace qlor::MenuPages
