#pragma once

#include <string>

#include "engine/canvas/canvas_rect.h"
#include "engine/canvas/text/text_layout.h"
#include "ui/bound/vd_ui_slider.h"
#include "ui/navigation/vd_ui_navigation_controller.h"
#include "ui/widgets/vd_button.h"
#include "ui/widgets/vd_date_picker.h"
#include "ui/widgets/vd_toggle_group.h"

namespace qlor {

class CanvasImage;
class CanvasText;

/// Building blocks of menu pages, in the menus' one look. Rectangles are in canvas units; `Top` places a child by
/// its distance from the parent's top left corner, which is how pages are read and drawn.
namespace PageKit {

/// `size` large, `from` units right of the parent's left edge and down from its top.
CanvasRectSettings Top(float2 from, float2 size);

/// An object with a rectangle.
SceneObject& Box(SceneObject& parent, std::string name, const CanvasRectSettings& rect);
/// The dark translucent panel, filling its parent, which it keeps the pointer on.
CanvasImage& Backdrop(SceneObject& parent, const Color& color);
/// A thin rule across `rect`.
void Rule(SceneObject& parent, const CanvasRectSettings& rect);

struct TextLook {
    float size = 22;
    bool bold = false;
    Color color = kWhite;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = false;
};

/// A label with `text`, translated if `translate`.
CanvasText& Label(SceneObject& parent, const std::string& key, const CanvasRectSettings& rect, const TextLook& look,
                  bool translate = true);

/// A styled button named by the translation key `key`; a global action in `action` names it instead.
vdButton& ActionButton(SceneObject& parent, const std::string& key, const CanvasRectSettings& rect,
                       vdButtonAction action, vdButton::Setup setup = {});

/// The template of a group's created buttons.
Blueprint ToggleButton();
/// A group of buttons bound to the enumeration at `path`, with its label left of it, `labelWidth` units wide.
vdToggleGroup& Toggles(SceneObject& parent, const std::string& path, const CanvasRectSettings& rect, float labelWidth);

/// Gives a group the bubble above it that says, when the group is disabled, why: `reason`'s text.
void Tooltip(vdToggleGroup& group, QlorSettings::DisabledTooltip reason);

/// A slider bound to the number at `path`, with its title left of it, `labelWidth` units wide, and its value right of
/// it.
vdUiSlider& NumberSlider(SceneObject& parent, const std::string& path, const CanvasRectSettings& rect,
                         float labelWidth);

/// A date picker bound to the ticks at `path`: month, day, year, hour, minute, second, am or pm and the zone, each
/// with its arrows above and below it. It fills `rect`'s height, which should be at least 200, and is 890 wide.
vdDatePicker& DatePicker(SceneObject& parent, const std::string& path, const CanvasRectSettings& rect);

/// A page 900 units wide and `height` high, with its controller.
vdUiViewController& Page(SceneObject& root, float height, vdUiViewController::Setup setup);

}  // namespace PageKit

}  // namespace qlor
