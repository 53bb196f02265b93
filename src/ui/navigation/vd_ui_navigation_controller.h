#pragma once

#include <vector>

#include "foundation/reinitializable.h"
#include "foundation/tween/simple_animation.h"
#include "ui/blueprint.h"
#include "ui/widgets/vd_button_action.h"

namespace qlor {

class CanvasText;
class vdButton;
class vdUiNavigationController;

/// A page as a template: `build` fills an empty object under the navigation controller, giving its root a CanvasRect
/// (900 units wide) and a vdUiViewController. Every push and pop makes a fresh instance.
struct vdUiViewTemplate {
    std::string name;
    Blueprint build;
};

inline ViewTemplate MakeViewTemplate(std::string name, Blueprint build) {
    return std::make_shared<const vdUiViewTemplate>(vdUiViewTemplate{std::move(name), std::move(build)});
}

/// Where a page's pivot stands from the centre of its parent's rectangle, in canvas units; pages slide by it.
float2 PagePosition(const SceneObject& page);
/// Fixes the page's rectangle, at its size, with its pivot at `position` from the centre of its parent's.
void PlacePage(SceneObject& page, float2 position);

struct vdUiViewControllerSettings {
    /// A translation key; empty hides the title line.
    std::string title = {};
    vdViewControllerAction onShowActions = {};
    vdButtonAction nextButtonAction = {};
    /// Shown as it stands; empty hides the next button.
    std::string nextButtonTitle = {};
    /// Dotted paths: the model that holds each one's last member is saved whenever the page is disabled.
    std::vector<std::string> settingsToSave = {};
};

/// The root component of a page.
class vdUiViewController final : public Component, public vdUiViewControllerSettings {
public:
    using Setup = vdUiViewControllerSettings;

    explicit vdUiViewController(Setup setup = {}) : vdUiViewControllerSettings(std::move(setup)) {}

    void PushViewController(const ViewTemplate& page);
    void PopViewController();

    /// The controller that made this instance.
    Handle<vdUiNavigationController> navigationController;

    /// Where the page's pivot stands in the controller's frame; the page slides by this.
    float2 localPosition() const;
    void SetLocalPosition(float2 position);
    /// A slide of the page to `position`, to be started; it stops if the page goes first.
    SimpleAnimation::Ptr Slide(float2 position, float seconds);
    /// Stops the page's slides, as a page that goes must: one that never ran, under a hidden panel, hears no OnDestroy.
    void StopSliding() { mSlides.CancelAll(); }

protected:
    void ListMembers(MemberSearch& members) override;

private:
    void OnEnable() override { onShowActions.PerformActions(); }
    void OnDisable() override;
    void OnDestroy() override { StopSliding(); }

    OwnedTweens mSlides;
};

struct vdUiNavigationControllerSettings {
    Handle<CanvasText> titleText = {};
    /// Shown and hidden with the title.
    Handle<SceneObject> underline = {};
    /// Visible exactly while there is a page to go back to.
    Handle<vdButton> backButton = {};
    /// Configured from each page: label, visibility and action.
    Handle<vdButton> nextButton = {};
    ViewTemplate initialViewController = {};
    bool dontReinit = false;
    /// Where the pages stand, on or below the controller's object, so that the buttons of the frame around them
    /// find the controller above them too. By default the controller's own object.
    Handle<SceneObject> pageHolder = {};
};

/// A stack of pages, of which the top one is live. Pushing or popping slides the old page out and a fresh instance of
/// the new top in, cross-fades the title and sets up the back and next buttons. The first page is pushed before the
/// first frame; the controller's second button pops, through the global action BACK_BUTTON_PRESSED.
///
/// Requests that arrive during a transition are dropped, except a reinitialisation, which waits for its end. A
/// transition that fails still ends, so the controller never stays stuck.
class vdUiNavigationController final : public Component,
                                       public IReinitializable,
                                       public vdUiNavigationControllerSettings {
public:
    using Setup = vdUiNavigationControllerSettings;
    static constexpr float transitionTime = 0.2f;  ///< seconds of the incoming slide
    static constexpr float kPageWidth = 900;

    explicit vdUiNavigationController(Setup setup = {}) : vdUiNavigationControllerSettings(std::move(setup)) {}

    void PushViewController(const ViewTemplate& page);
    void PopViewController();
    /// Back to the initial page alone, unless `dontReinit`.
    void Reinitialize() override;
    void SetShowTitle(bool show);

    int Depth() const { return int(mNavigationStack.size()); }
    const std::vector<ViewTemplate>& Stack() const { return mNavigationStack; }
    vdUiViewController* ActiveViewController() const { return mActiveViewController.Get(); }
    bool InTransition() const { return mInTransition; }

    /// Canvas units by which pages slide.
    float scrollOffset = 1024;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    void ShowBackButton();
    Task<> ReplaceViewController(ViewTemplate page, int direction);
    Task<> Replace(const ViewTemplate& page, int direction);
    Task<> FadeInTitle(const std::string& key);
    void SetUpNextButton(const vdUiViewController& page);

    std::vector<ViewTemplate> mNavigationStack;
    Handle<vdUiViewController> mActiveViewController;
    bool mInTransition = false;
    bool mReinitializeAfterTransition = false;
};

}  // namespace qlor
