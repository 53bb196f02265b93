#pragma once

#include <memory>

namespace qlor {

class SceneObject;
class vdUiNavigationController;
struct vdUiViewTemplate;

/// The main menu's panel, 1024 × 600 canvas units: a title line with a back button on its left and a next button on
/// its right, over a stack of pages that starts at home.
vdUiNavigationController& BuildMainPanel(SceneObject& panel);

/// A panel's frame around a stack of pages: its backdrop, title, underline, back and next buttons. `panel` must have a
/// CanvasRect; its size is set here.
vdUiNavigationController& BuildPagePanel(SceneObject& panel, float height,
                                         std::shared_ptr<const vdUiViewTemplate> initialPage);

}  // namespace qlor
