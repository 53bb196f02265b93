#include "scenes/menus/menu_pages.h"

namespace qlor::MenuPages {

ViewTemplate ConditionsPage() {
    return TitledPage("PAGE_CONDITIONS", QlorSettings::PlanetDisplayState::WEATHER_SELECTION);
}

}  // namespace qlor::MenuPages
