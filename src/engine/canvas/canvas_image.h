#pragma once

#include <memory>

#include "engine/canvas/canvas.h"

namespace qlor {

/// A part of a texture, with the borders that a sliced image keeps at their size.
struct Sprite {
    std::shared_ptr<Texture> texture;
    /// Texels from the texture's bottom left corner. Empty: all of it.
    Rect texels = {};
    /// Texels of the left, bottom, right and top edges.
    float4 border{0};
    /// Texels in one canvas unit.
    float pixelsPerUnit = 1;

    /// All of `texture`, with these borders.
    static Sprite Of(std::shared_ptr<Texture> texture, float4 border = float4(0), float pixelsPerUnit = 1);
};

enum class ImageType {
    Simple,  ///< The sprite stretched over the rectangle.
    /// Nine parts: the corners keep their size, the edges stretch along themselves and the middle both ways. Where
    /// the rectangle is smaller than the two borders, both shrink alike.
    Sliced,
};

struct CanvasImageSettings {
    /// Without one the image is a plain rectangle of its colour.
    std::optional<Sprite> sprite = {};
    ImageType type = ImageType::Simple;
    Color color = kWhite;  ///< Straight, in linear light; multiplies the sprite.
    bool raycastTarget = true;
    /// Divides the sprite's pixels per unit, and so scales its borders.
    float pixelsPerUnitMultiplier = 1;
    /// A simple image is drawn from its left edge over this part of its width, 0..1: a progress bar.
    float fillAmount = 1;
    /// The part of the sprite that a simple image shows, in shares of it from its bottom left corner; may reach
    /// outside 0..1, where a repeating texture repeats.
    Rect uvRect{{0, 0}, {1, 1}};
};

/// Fills its object's CanvasRect with a sprite or a colour.
class CanvasImage final : public CanvasGraphic, public CanvasImageSettings {
public:
    using Setup = CanvasImageSettings;

    explicit CanvasImage(Setup setup = {}) : CanvasImageSettings(std::move(setup)) {}

    Color Tint() const override { return color; }
    bool IsRaycastTarget() const override { return raycastTarget; }
    void Paint(CanvasPainter& painter) override;

protected:
    void ListMembers(MemberSearch& members) override { members.Field("color", color); }
};

}  // namespace qlor
