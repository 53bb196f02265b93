#pragma once

#include <functional>
#include <memory>

#include "engine/canvas/canvas_image.h"
#include "engine/canvas/text/font.h"
#include "engine/render/image.h"
#include "engine/scene/component.h"

namespace qlor {

/// The menus' one look: dark translucent panels, light type of one family, and one warm accent. Pages take their
/// colours, fonts, sizes and spacing from here, and their buttons from a vdButtonStyle.
namespace Look {

inline const Color kPanel = ToLinear({10, 16, 28, 230});
/// Over the flight deck's bright screens a panel hides all that lies behind it: through even a twentieth of it the
/// lit displays read as the deck drawn over the panel's edges.
inline const Color kFlightPanel = ToLinear({10, 16, 28, 255});
inline const Color kRule = ToLinear({255, 255, 255, 28});
inline const Color kInk = ToLinear({232, 238, 245});
inline const Color kDim = ToLinear({146, 160, 180});
inline constexpr Color32 kAccentSrgb{255, 178, 64};
inline const Color kAccent = ToLinear(kAccentSrgb);
inline const Color kDark = ToLinear({14, 20, 32});  ///< Type on the accent.

/// Canvas units. One is a texel of the menus' surface, about 3.7 mm at the distance at which they stand.
inline constexpr float kCorner = 18;
inline constexpr float kSpacing = 16;  ///< Between neighbouring widgets.
inline constexpr float kMargin = 36;   ///< From a panel's edge to its content.
/// The least height of anything the pointer aims at: about 3° of the view, easy for a ray held at arm's length.
inline constexpr float kTargetHeight = 64;
inline constexpr float kTextSize = 22;
inline constexpr float kTitleSize = 34;
inline constexpr float kCaptionSize = 19;

std::shared_ptr<Font> Regular();
std::shared_ptr<Font> Bold();
/// The rounded panel, for a sliced image: `kCorner` units round at a multiplier of 1.
const Sprite& PanelSprite();
/// The same panel in the accent colour, for what fades by its tint, which must then be white: a tooltip's bubble.
const Sprite& AccentPanelSprite();
/// A filled circle.
const Sprite& DotSprite();
/// One, two or three chevrons stacked, pointing up or down: the arrows of small, larger and largest steps.
const Sprite& ChevronSprite(int count, bool up);
/// A closed padlock: what is locked.
const Sprite& LockSprite();
/// A white figure on a clear square of `size` texels, smoothed at its edge; `inside` takes points from (-1, -1) at
/// the bottom left to (1, 1). Each call makes a new texture, so callers keep the sprite.
Sprite ShapeSprite(int size, const std::function<bool(float2)>& inside);

}  // namespace Look

/// The sprites and type of every styled button: one sprite set for each shape, one colour for each state.
struct vdButtonStyle {
    enum class Type { ROUND, LEFT, CENTER, RIGHT, UP, DOWN };

    struct ButtonText {
        std::shared_ptr<Font> font;
        int size = 22;
        Color normal = kWhite, normalHover = kWhite, selected = kWhite, selectedHover = kWhite, pressed = kWhite,
              disabled = kWhite, disabledActive = kWhite, focusBorder = kWhite;
    };

    struct ButtonSprites {
        std::optional<Sprite> normal, normalHover, selected, selectedHover, pressed, disabled, disabledActive,
            focusBorder;
        float pixelsPerUnitMultiplier = 2;
        ImageType imageType = ImageType::Sliced;
    };

    /// Throws InvalidOperationError for a value outside the enumeration.
    const ButtonSprites& buttonStatesForType(Type type) const;

    ButtonText text;
    ButtonSprites round, left, center, right, up, down;

    /// The game's style, made once for each engine: every sprite lies in one texture, so that a page of buttons
    /// draws in few batches.
    static std::shared_ptr<const vdButtonStyle> Default();
};

/// Gives the styled widgets on its object and below it their style.
class vdUiStyle final : public Component {
public:
    explicit vdUiStyle(std::shared_ptr<const vdButtonStyle> style = vdButtonStyle::Default())
        : buttonStyle(std::move(style)) {}

    std::shared_ptr<const vdButtonStyle> buttonStyle;
};

}  // namespace qlor
