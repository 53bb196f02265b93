#include "foundation/text/translation.h"
#include "scenes/menus/menu_pages.h"
#include "ui/pages/page_kit.h"

namespace qlor::MenuPages {

using PlanetState = QlorSettings::PlanetDisplayState;

/// Until the site and the approach have pages of their own, each leads on to the next.
ViewTemplate LeadingOn(const std::string& title, PlanetState state, const ViewTemplate& next) {
    return MakeViewTemplate(title, [=](SceneObject& root) {
        PageKit::Page(root, 400,
                      {.title = title,
                       .onShowActions = ShowState(state),
                       .nextButtonAction = Push(next),
                       .nextButtonTitle = Translation::Get("MENU_NEXT")});
    });
}

ViewTemplate SitePage() { return LeadingOn("PAGE_SITE", PlanetState::SITE_SELECTION, ApproachPage()); }
ViewTemplate ApproachPage() { return LeadingOn("PAGE_APPROACH", PlanetState::APPROACH_SELECTION, ConditionsPage()); }

}  // namespace qlor::MenuPages
