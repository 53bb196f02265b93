/*
 * Presents one panel at a time on a curved surface shaped to that panel. ShowMenu stores the
 * panel's aspect and the height first, because ConfigureUi derives the whole layout from them and
 * from the mode. ToggleDisplay reuses the stored values to refit the same panel to another view.
 */
#include "ui/surface/ui_switcher.h"

#include "engine/canvas/canvas_rect.h"
#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "engine/render/components/camera.h"
#include "ui/surface/cylinder.h"
#include "ui/surface/overlay_camera.h"

namespace qlor {
namespace {

constexpr float kRadius = 9;
constexpr float kArcWidth = 7.5f;
constexpr float kScale = 0.5f;
constexpr float kCockpitScale = 0.055f;
/// The share of the width by which the collider is larger than the surface, around and up alike.
constexpr float kPointerMargin = 0.2f;

}  // namespace

void UiSwitcher::ShowMenu(EUiDisplayMode mode, const Handle<SceneObject>& panel, float rotation) {
    mCurrentRotation = rotation;
    if (uiIsShowing) LogWarning("Ui is already showing");
    uiIsShowing = true;
    uiRoot->SetActive(true);

    const float2 size = panel->Get<CanvasRect>().Size();
    mAspect = size.x / size.y;
    overlayCamera->width = ToInt(size.x);
    overlayCamera->height = ToInt(size.y);
    uiCanvas->Get<CanvasRect>().SetSize(size);
    ConfigureUi(mode);

    // The old panel goes off before the new one goes on, so showing the same panel again leaves it
    // active.
    if (mActivePanel) mActivePanel->SetActive(false);
    mActivePanel = panel;
    panel->SetActive(true);
}

void UiSwitcher::HideMenu() {
    if (!std::exchange(uiIsShowing, false)) return;
    if (const Handle<SceneObject> panel = std::exchange(mActivePanel, nullptr)) panel->SetActive(false);
    uiRoot->SetActive(false);
}

void UiSwitcher::ToggleDisplay(EUiDisplayMode mode) {
    if (uiIsShowing) ConfigureUi(mode);
}

void UiSwitcher::ConfigureUi(EUiDisplayMode mode) {
    if (EnumName(mode).empty()) return;
    const bool inMenu = mode == EUiDisplayMode::MAIN_MENU;
    const bool inCockpit = mode == EUiDisplayMode::COCKPIT_VIEW;
    const float scale = inCockpit ? kCockpitScale : kScale;
    const float rise = inMenu ? 0 : mCurrentRotation;
    // A 1000 by 500 panel has aspect 2, so the height is 3.75. The collider's factors are then 1.2
    // around and 1.4 up, and both add 1.5, because the aspect in the second factor cancels this
    // division.
    const float height = kArcWidth / mAspect;

    planetCamera->SetActive(inMenu);
    // The rise shrinks with the surface: in the cockpit 0.055 / 0.5 turns a rise of 2 into 0.22.
    // The collider keeps the full rise to match its full scale.
    uiCylinder->Object().SetLocalPose({.position = kUp * (rise * scale / kScale)});
    uiCylinder->meshCollider->Object().SetLocalPose({.position = kUp * rise});
    uiCylinder->SetRenderDimensions({kRadius, height, kArcWidth, scale});
    // In the cockpit the surface is within reach, so the ray is caught on one far away that looks the same size.
    uiCylinder->SetColliderDimensions({kRadius, height, kArcWidth, kScale, 1.0f + kPointerMargin * float2(1, mAspect)});
    uiCamera->clearMode = inCockpit ? ClearMode::Nothing : ClearMode::DepthOnly;
    controller->SetActive(!inCockpit);
}

}  // namespace qlor
