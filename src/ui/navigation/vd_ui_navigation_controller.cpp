/*
 * Runs a stack of page templates in which a single live instance stands for the top entry. A push
 * or pop changes the stack, then starts a coroutine that slides the old instance out and destroys
 * it, builds the new one, slides it in, and updates the title and the next button. One flag marks
 * a transition in progress: pushes and pops are refused while it is set, and a reset is noted in a
 * second flag and carried out at the end.
 */
#include "ui/navigation/vd_ui_navigation_controller.h"

#include "app/settings/data_binding.h"
#include "engine/canvas/canvas_rect.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/core/log.h"
#include "foundation/task_utils.h"
#include "foundation/text/translation.h"
#include "foundation/tween/simple_animation.h"
#include "ui/widgets/vd_button.h"

namespace qlor {
namespace {

using GlobalActions = QlorSettings::GlobalActions;

constexpr float kSlideOutSeconds = 0.1f;
constexpr float kTitleFadeSeconds = 0.1f;
/// Pages stand on a common bottom line: a page 400 units high is centred, a taller one rises.
constexpr float kBaseHeight = 400;

// With its pivot at the centre, a page 600 high is raised by 100, so its bottom lies at 100 - 300
// = -200, where a page 400 high has it too.
float RaiseFor(float height) { return (height - kBaseHeight) / 2; }

}  // namespace

// The page ---------------------------------------------------------------------------------------------------------

void vdUiViewController::PushViewController(const ViewTemplate& page) {
    navigationController->PushViewController(page);
}

void vdUiViewController::PopViewController() { navigationController->PopViewController(); }

float2 PagePosition(const SceneObject& page) {
    const CanvasRect& rect = page.Get<CanvasRect>();
    return rect.AreaInParent().At(rect.pivot) - AreaOf(*page.Parent()).At(float2(0.5f));
}

void PlacePage(SceneObject& page, float2 position) {
    CanvasRect& rect = page.Get<CanvasRect>();
    // The size is read before the settings are overwritten, so a page that was stretched by its
    // anchors keeps the size it had.
    static_cast<CanvasRectSettings&>(rect) = CanvasRectSettings::Fixed(rect.Size(), float2(0.5f), position);
    page.SetLocalPosition({position, page.LocalPosition().z});
}

float2 vdUiViewController::localPosition() const { return PagePosition(Object()); }

void vdUiViewController::SetLocalPosition(float2 position) { PlacePage(Object(), position); }

SimpleAnimation::Ptr vdUiViewController::Slide(float2 position, float seconds) {
    // The animation finds its target by name, so the string must match the property registered in
    // ListMembers.
    return mSlides.Keep(SimpleAnimation::NewAnimation(*this, "localPosition", position, seconds));
}

void vdUiViewController::ListMembers(MemberSearch& members) {
    members.Property("localPosition", *this, &vdUiViewController::localPosition, &vdUiViewController::SetLocalPosition);
}

void vdUiViewController::OnDisable() {
    for (const std::string& path : settingsToSave) DataBinding::INSTANCE()->ModelAtPath(path).SavePlayerPrefs();
}

// The stack --------------------------------------------------------------------------------------------------------

void vdUiNavigationController::OnEnable() {
    DataBinding::INSTANCE()->AddActionListener(GlobalActions::BACK_BUTTON_PRESSED,
                                               {this, &vdUiNavigationController::PopViewController});
    // The first showing, or the first after a reinitialisation while hidden.
    if (mNavigationStack.empty() && initialViewController) PushViewController(initialViewController);
}

void vdUiNavigationController::OnDisable() {
    if (const Handle<DataBinding> binding = DataBinding::INSTANCE()) {
        binding->RemoveActionListener(GlobalActions::BACK_BUTTON_PRESSED,
                                      {this, &vdUiNavigationController::PopViewController});
    }
}

void vdUiNavigationController::OnStart() {
    if (mReinitializeAfterTransition && !mInTransition) Reinitialize();
}

void vdUiNavigationController::ShowBackButton() {
    if (backButton) backButton->Object().SetActive(Depth() > 1);
}

void vdUiNavigationController::PushViewController(const ViewTemplate& page) {
    if (mInTransition) return;
    // The stack changes here and not in the coroutine, so ShowBackButton below already counts the
    // new depth.
    mNavigationStack.push_back(page);
    TaskUtils::WrapCoroutine(ReplaceViewController(page, +1));
    ShowBackButton();
}

void vdUiNavigationController::PopViewController() {
    if (mInTransition || Depth() <= 1) return;
    mNavigationStack.pop_back();
    // The uncovered page is built anew from its template; what only its earlier instance held is
    // gone.
    TaskUtils::WrapCoroutine(ReplaceViewController(mNavigationStack.back(), -1));
    ShowBackButton();
}

/// During a transition the reset waits for its end, which would otherwise drop the push and leave the stack empty.
/// On a panel that has never been shown, or is hidden, the stack is emptied and the page it leaves ends unseen, so
/// that showing the panel pushes the first page without waking the old one, whose enable hooks would run again.
void vdUiNavigationController::Reinitialize() {
    if (dontReinit) return;
    if (mInTransition) {
        mReinitializeAfterTransition = true;
        return;
    }
    mReinitializeAfterTransition = false;
    mNavigationStack.clear();
    // On a running panel the active page is left alone here: the push goes through Replace, which
    // slides it out and destroys it. With the stack just cleared, the push gives a depth of 1.
    if (IsRunning() && initialViewController) {
        PushViewController(initialViewController);
        return;
    }
    if (const Handle<vdUiViewController> old = std::exchange(mActiveViewController, nullptr)) {
        old->StopSliding();
        old->Object().SetActive(false);
        old->Object().Destroy();
    }
    // No push follows on this path, so the button has to be refreshed here; the depth is 0 and it
    // is hidden.
    ShowBackButton();
}

void vdUiNavigationController::SetShowTitle(bool show) {
    if (titleText) titleText->Object().SetActive(show);
    if (underline) underline->SetActive(show);
}

// The template is taken by value: the coroutine outlives the call that starts it, and its own copy
// also backs the reference that Replace holds across its waits.
Task<> vdUiNavigationController::ReplaceViewController(ViewTemplate page, int direction) {
    if (mInTransition) co_return;
    mInTransition = true;
    try {
        co_await Replace(page, direction);
    } catch (...) {
        LogException(std::current_exception(), ToString());
    }
    // Must be cleared before the pending reset runs, or Reinitialize would see a transition and
    // only postpone itself again.
    mInTransition = false;
    if (mReinitializeAfterTransition && !IsDestroyed()) Reinitialize();
}

Task<> vdUiNavigationController::Replace(const ViewTemplate& page, int direction) {
    if (const Handle<vdUiViewController> old = std::exchange(mActiveViewController, nullptr)) {
        const float raise = RaiseFor(old->Object().Get<CanvasRect>().Size().y);
        // A push (+1) sends the old page to x = -1024 and a pop (-1) to +1024. The height stays at
        // the page's own raise, so the movement is level.
        co_await old->Slide({-scrollOffset * float(direction), raise}, kSlideOutSeconds)->StartTask();
        // The page may have been destroyed during the wait, so the handle is tested again.
        if (old) old->Object().Destroy();
    }
    co_await TaskUtils::WaitForNextFrame();

    SceneObject& instance = Instantiate(page->build, pageHolder ? *pageHolder : Object(), page->name);
    vdUiViewController* view = instance.Find<vdUiViewController>();
    if (!view) {
        // The unusable instance goes before the throw; ReplaceViewController logs the error, and
        // no page is active until the next transition succeeds.
        instance.Destroy();
        throw InvalidOperationError("The page {0} has no vdUiViewController", page->name);
    }
    mActiveViewController = view;
    view->navigationController = this;
    const float2 size = instance.Get<CanvasRect>().Size();
    if (size.x != kPageWidth) LogWarning("ViewController {0} width is {1}, expected width 900", instance.name, size);
    const float raise = RaiseFor(size.y);
    // The page is put aside before the wait, so it is not seen in its final place for a frame. On
    // a push, a page 900 wide with a central pivot starts with its left edge at 1024 - 450 = 574.
    view->SetLocalPosition({scrollOffset * float(direction), raise});
    co_await TaskUtils::WaitForNextFrame();

    // Started but not awaited, so the title changes while the page moves, and the transition can
    // end before this slide does.
    view->Slide({0, raise}, transitionTime)->Start();
    // Copied, because the key is handed to a coroutine during which the page may go.
    const std::string title = view->title;
    const vdUiViewController& shown = *view;
    if (title.empty()) {
        SetShowTitle(false);
    } else {
        co_await FadeInTitle(title);
    }
    // Only the address is compared, so a page that vanished during the title fade is not read.
    if (mActiveViewController.Get() == &shown) SetUpNextButton(shown);
}

Task<> vdUiNavigationController::FadeInTitle(const std::string& key) {
    const std::string text = Translation::Get(key);
    if (!titleText) co_return;
    const Color opaque = titleText->color;
    co_await SimpleAnimation::NewAnimation(*titleText, "color", opaque.WithAlpha(0), kTitleFadeSeconds, CURVE_LINEAR)
        ->StartTask();
    if (!titleText) co_return;
    // The text is swapped while fully transparent. Fading out and in takes 0.1 + 0.1 seconds, as
    // long as the incoming slide.
    titleText->text = text;
    SetShowTitle(true);
    SimpleAnimation::NewAnimation(*titleText, "color", opaque, kTitleFadeSeconds, CURVE_LINEAR)->Start();
}

void vdUiNavigationController::SetUpNextButton(const vdUiViewController& page) {
    if (!nextButton) return;
    if (page.nextButtonTitle.empty()) {
        nextButton->Object().SetActive(false);
        // The previous page's action is dropped along with the button, so it cannot linger behind
        // a hidden one.
        nextButton->action = {};
        return;
    }
    nextButton->Object().SetActive(true);
    nextButton->SetTitle(page.nextButtonTitle);
    nextButton->action = page.nextButtonAction;
}

}  // namespace qlor
