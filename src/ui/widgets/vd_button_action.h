#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/settings/qlor_settings.h"

namespace qlor {

class vdButton;
struct vdUiViewTemplate;
using ViewTemplate = std::shared_ptr<const vdUiViewTemplate>;

/// A list of what a control does: global actions, fired in order, then settings written by path. It is plain data,
/// held by value by the widget or page that runs it.
class AbstractUiAction {
public:
    /// Writes a whole number into a settings property: for an enumeration, the member's number.
    struct StateChange {
        std::string modelBinding;
        int value = 0;

        /// Resolves the path afresh at every call; throws the data binding's ArgumentError if it can't.
        void PerformStateChange() const;
    };

    virtual ~AbstractUiAction() = default;

    /// Every listener of one action runs before the next action is fired; the state changes come last.
    void PerformActions() const;

    std::vector<QlorSettings::GlobalActions> globalActions;
    std::vector<StateChange> stateChanges;
};

/// A button's list: it may first pop the page it is on and push another, on the nearest navigation controller above
/// the button, and then runs the list.
class vdButtonAction : public AbstractUiAction {
public:
    /// Throws InvalidOperationError if the list moves pages and there is no navigation controller above the button.
    void PerformButtonActions(vdButton& button) const;

    bool popViewController = false;
    ViewTemplate pushViewControllerPrefab;
};

/// What a page does each time it is shown.
class vdViewControllerAction : public AbstractUiAction {
public:
    void PerformViewControllerActions() const { PerformActions(); }
};

}  // namespace qlor
