/*
 * Fills small action values and page templates for the menu's buttons and pages to use: an action
 * made here carries one entry, and the default picture is kept per engine.
 */
#include "scenes/menus/menu_pages.h"

#include "engine/core/per_engine.h"
#include "engine/render/resources/texture.h"
#include "platform/default_avatar.h"
#include "ui/pages/page_kit.h"

namespace qlor::MenuPages {

std::shared_ptr<Texture> DefaultAvatar() {
    struct Drawn {
        std::shared_ptr<Texture> texture = std::make_shared<Texture>(DrawDefaultAvatar(256));
    };
    return PerEngine<Drawn>().texture;
}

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
    // The page is built later, when the template runs, so the title and the optional state are
    // captured by copy; references would outlive this call's arguments. Without a state the page's
    // show action stays empty.
    return MakeViewTemplate(title, [=](SceneObject& root) {
        PageKit::Page(root, 400,
                      {.title = title, .onShowActions = state ? ShowState(*state) : vdViewControllerAction{}});
    });
}

}  // namespace qlor::MenuPages
