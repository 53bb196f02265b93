#pragma once

#include <memory>
#include <string>

#include "engine/canvas/canvas.h"
#include "engine/canvas/text/text_layout.h"

namespace qlor {

struct CanvasTextSettings {
    std::string text = {};  ///< UTF-8.
    /// Without one nothing is drawn.
    std::shared_ptr<Font> font = {};
    TextStyle style = {};
    Color color = kWhite;  ///< Straight, in linear light.
    bool raycastTarget = false;
};

/// Sets a text in its object's CanvasRect. It is set again only when the text, the style, the font or the rectangle
/// has changed.
class CanvasText final : public CanvasGraphic, public CanvasTextSettings {
public:
    using Setup = CanvasTextSettings;

    explicit CanvasText(Setup setup = {}) : CanvasTextSettings(std::move(setup)) {}

    Color Tint() const override { return color; }
    bool IsRaycastTarget() const override { return raycastTarget; }
    void Paint(CanvasPainter& painter) override;

    /// As it was last set, or is set now if anything has changed.
    const TextLayout& Layout();

protected:
    void ListMembers(MemberSearch& members) override;

private:
    struct Key {
        std::string text;
        std::shared_ptr<Font> font;
        TextStyle style;
        Rect area;

        bool operator==(const Key&) const = default;
    };

    Key mKey;
    TextLayout mLayout;
};

}  // namespace qlor
