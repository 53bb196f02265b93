/*
 * Carries out a button's list: page moves first, then global actions and settings writes through
 * the shared data binding. The navigation controller is looked up only when a page moves, so a
 * button without page moves needs none above it.
 */
#include "ui/widgets/vd_button_action.h"

#include "app/settings/data_binding.h"
#include "engine/core/log.h"
#include "ui/navigation/vd_ui_navigation_controller.h"
#include "ui/widgets/vd_button.h"

namespace qlor {
namespace {

vdUiNavigationController& NavigationControllerOf(const vdButton& button) {
    vdUiNavigationController* controller = button.Object().FindUpward<vdUiNavigationController>();
    return controller ? *controller
                      : throw InvalidOperationError("{0} moves pages but has no navigation controller above it",
                                                    button.ToString());
}

}  // namespace

void AbstractUiAction::StateChange::PerformStateChange() const {
    DataBinding::INSTANCE()->PropertyAtPath(modelBinding).SetPropertyValue(value);
}

void AbstractUiAction::PerformActions() const {
    for (const QlorSettings::GlobalActions action : globalActions) DataBinding::INSTANCE()->FireActionPerformed(action);
    for (const StateChange& change : stateChanges) change.PerformStateChange();
}

void vdButtonAction::PerformButtonActions(vdButton& button) const {
    LogInfo("Performing actions for button {0}", button.Name());
    // The pop comes before the push, so with both set the new page takes the place of the current
    // one instead of being popped itself.
    if (popViewController) NavigationControllerOf(button).PopViewController();
    if (pushViewControllerPrefab) NavigationControllerOf(button).PushViewController(pushViewControllerPrefab);
    PerformActions();
}

}  // namespace qlor
