#include "scenes/menus/menu_pages.h"

#include "ui/pages/page_kit.h"

namespace qlor::MenuPages {

vdViewControllerAction ShowState(QlorSettings::PlanetDisplayState state) {
    vdViewControllerAction action;
    action.stateChanges.push_back({"planetState", static_cast<int>(state)});
    return action;
}

vdButtonAction Fire(QlorSettings::GlobalActions action) {
    vdButtonAction list;
    list.globalActions.push_back(action);
    return list;
}

vdButtonAction Push(const ViewTemplate& page) {
    vdButtonAction list;
    list.pushViewControllerPrefab = page;
    return list;
}

ViewTemplate TitledPage(const std::string& title, std::optional<QlorSettings::PlanetDisplayState> state) {
    return MakeViewTemplate(title, [=](SceneObject& root) {
        PageKit::Page(root, 400,
                      {.title = title, .onShowActions = state ? ShowState(*state) : vdViewControllerAction{}});
    });
}

}  // namespace qlor::MenuPages
