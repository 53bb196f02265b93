#pragma once

#include <memory>

#include "ui/widgets/vd_ui_style.h"

namespace qlor {

class SceneObject;
class vdUiNavigationController;
struct vdUiViewTemplate;

/// The main menu's panel, 1024 × 600 canvas units: a title line with a back button on its left and a next button on
/// its right, over a stack of pages that starts at home.
vdUiNavigationController& BuildMainPanel(SceneObject& panel);

/// A panel's frame around a stack of pages: its backdrop, title, underline, back and next buttons. `panel` must have a
/// CanvasRect; its size is set here. The pages stand on the panel's floor; one taller than 400 rises, so the panel's
/// height must leave it room below the title line.
vdUiNavigationController& BuildPagePanel(SceneObject& panel, float height,
                                         std::shared_ptr<const vdUiViewTemplate> initialPage,
                                         const Color& backdrop = Look::kPanel);

/// The settings page, which the flight's panels share with the main one. `inFlight`, it keeps the planet's state.
std::shared_ptr<const vdUiViewTemplate> SettingsPageTemplate(bool inFlight);

}  // namespace qlor
