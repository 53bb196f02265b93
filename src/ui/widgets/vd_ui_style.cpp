#include "ui/widgets/vd_ui_style.h"

#include <array>
#include <cmath>
#include <functional>

#include "engine/core/per_engine.h"
#include "engine/render/image.h"
#include "engine/render/resources/texture.h"

namespace qlor {
namespace {

using Type = vdButtonStyle::Type;

/// Texels of one button sprite, of its rounded corners and of its outline; the pitch leaves room against bleeding.
constexpr int kCell = 64;
constexpr int kPitch = kCell + 4;
constexpr float kRound = 24;
constexpr float kStroke = 3.5f;
/// The multiplier of 2 divides this, so that the corners are `Look::kCorner` units round.
constexpr float kButtonPixelsPerUnit = kRound * 2 / Look::kCorner;

/// How a state looks: its fill, its outline and its type.
struct StateLook {
    Color32 fill, stroke, type;
};

// normal, normalHover, selected, selectedHover, pressed, disabled, disabledActive, focusBorder. What is selected, a
// group's choice or a lone button, is filled with the accent, and hovering only brightens it; so a group's choice
// reads as chosen whether or not its group holds the focus, which shows it hovered.
const std::array<StateLook, 8> kStates{{
    {{255, 255, 255, 20}, {255, 255, 255, 46}, {176, 188, 206, 255}},
    {{255, 255, 255, 46}, {255, 255, 255, 120}, {240, 244, 250, 255}},
    {{255, 178, 64, 64}, {255, 178, 64, 230}, {255, 255, 255, 255}},
    {{255, 178, 64, 112}, {255, 214, 150, 255}, {255, 255, 255, 255}},
    {{255, 178, 64, 255}, {255, 210, 140, 255}, {14, 20, 32, 255}},
    {{255, 255, 255, 8}, {255, 255, 255, 20}, {110, 120, 136, 255}},
    {{255, 178, 64, 16}, {255, 178, 64, 70}, {150, 140, 120, 255}},
    {{255, 255, 255, 0}, {255, 255, 255, 200}, {255, 255, 255, 255}},
}};

/// Which corners of a shape are round: bottom left, bottom right, top right, top left.
std::array<bool, 4> RoundCorners(Type type) {
    switch (type) {
        case Type::ROUND: return {true, true, true, true};
        case Type::LEFT: return {true, false, false, true};
        case Type::CENTER: return {false, false, false, false};
        case Type::RIGHT: return {false, true, true, false};
        case Type::UP: return {false, false, true, true};
        case Type::DOWN: return {true, true, false, false};
    }
    return {};
}

/// Signed distance in texels from the outline of a `kCell` square with these round corners; negative inside.
float DistanceToShape(float2 p, const std::array<bool, 4>& round) {
    const float2 c(kCell / 2.0f);
    const float2 q = p - c;
    const int corner = q.y < 0 ? (q.x < 0 ? 0 : 1) : (q.x < 0 ? 3 : 2);
    const float radius = round[size_t(corner)] ? kRound : 1;
    const float2 d = glm::abs(q) - (c - radius);
    return length(glm::max(d, float2(0))) + std::min(std::max(d.x, d.y), 0.0f) - radius;
}

Color32 Over(Color32 top, Color32 bottom) {
    const float a = top.a / 255.0f, b = bottom.a / 255.0f * (1 - a), out = a + b;
    if (out <= 0) return {top.r, top.g, top.b, 0};
    const auto mix = [&](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround((x * a + y * b) / out)); };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b),
            static_cast<uint8_t>(std::lround(out * 255))};
}

Color32 WithAlpha(Color32 color, float share) {
    color.a = static_cast<uint8_t>(std::lround(color.a * Clamp01(share)));
    return color;
}

/// The `s`th of the 16 points at which texel (x, y) is sampled, on a 4 × 4 grid.
float2 SamplePoint(int x, int y, int s) {
    const int row = s / 4, column = s % 4;
    return {float(x) + (float(column) + 0.5f) / 4, float(y) + (float(row) + 0.5f) / 4};
}

/// One sprite, smoothed by sampling each texel 16 times, into the cell at `origin`.
void PaintCell(Image& atlas, int2 origin, const std::array<bool, 4>& round, const StateLook& look) {
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            float inside = 0, onStroke = 0;
            for (int s = 0; s < 16; ++s) {
                const float d = DistanceToShape(SamplePoint(x, y, s), round);
                inside += d < 0 ? 1 : 0;
                onStroke += d < 0 && d > -kStroke ? 1 : 0;
            }
            const Color32 fill = WithAlpha(look.fill, (inside - onStroke) / 16);
            // Clear texels keep the outline's colour, so that filtering brings no dark fringe.
            Color32 texel = Over(WithAlpha(look.stroke, onStroke / 16), fill);
            if (texel.a == 0) texel = WithAlpha(look.stroke, 0);
            atlas.At(origin.x + x, origin.y + y) = texel;
        }
    }
}

std::shared_ptr<Texture> Smooth(const Image& image) {
    return std::make_shared<Texture>(image, TextureOptions{.sampling = {TextureFilter::Bilinear}});
}

/// A white shape on a clear square of `size` texels, its edge smoothed by sampling. `inside` takes points from
/// (-1, -1) to (1, 1).
void PaintShape(Image& image, int2 origin, int size, const std::function<bool(float2)>& inside) {
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            for (int s = 0; s < 16; ++s) {
                hits += inside(SamplePoint(x, y, s) / float(size) * 2.0f - 1.0f);
            }
            image.At(origin.x + x, origin.y + y).a = static_cast<std::uint8_t>(hits * 255 / 16);
        }
    }
}

/// A shape of `colour` on a clear square.
std::shared_ptr<Texture> Shape(int size, const std::function<bool(float2)>& inside, Color32 colour = {255, 255, 255}) {
    Image image(size, size, {colour.r, colour.g, colour.b, 0});
    PaintShape(image, int2(0), size, inside);
    return Smooth(image);
}

Color ToColor(Color32 srgb) { return ToLinear(srgb); }

std::shared_ptr<const vdButtonStyle> MakeDefault() {
    constexpr Type kShapes[] = {Type::ROUND, Type::LEFT, Type::CENTER, Type::RIGHT, Type::UP, Type::DOWN};
    Image atlas(kPitch * int(kStates.size()), kPitch * int(std::size(kShapes)));
    for (size_t row = 0; row < std::size(kShapes); ++row) {
        for (size_t column = 0; column < kStates.size(); ++column) {
            PaintCell(atlas, {int(column) * kPitch + 2, int(row) * kPitch + 2}, RoundCorners(kShapes[row]),
                      kStates[column]);
        }
    }
    const std::shared_ptr<Texture> texture = Smooth(atlas);
    auto style = std::make_shared<vdButtonStyle>();
    const auto sprite = [&](size_t row, size_t column) {
        const float2 min(float(column * kPitch + 2), float(row * kPitch + 2));
        return Sprite{.texture = texture,
                      .texels = {min, min + float2(kCell)},
                      .border = float4(kRound + 2),
                      .pixelsPerUnit = kButtonPixelsPerUnit};
    };
    vdButtonStyle::ButtonSprites* sets[] = {&style->round, &style->left, &style->center,
                                            &style->right, &style->up,   &style->down};
    for (size_t row = 0; row < std::size(sets); ++row) {
        vdButtonStyle::ButtonSprites& set = *sets[row];
        std::optional<Sprite>* states[] = {&set.normal,  &set.normalHover, &set.selected,       &set.selectedHover,
                                           &set.pressed, &set.disabled,    &set.disabledActive, &set.focusBorder};
        for (size_t column = 0; column < kStates.size(); ++column) *states[column] = sprite(row, column);
    }
    vdButtonStyle::ButtonText& text = style->text;
    text.font = Look::Bold();
    text.size = int(Look::kTextSize);
    Color* colours[] = {&text.normal,  &text.normalHover, &text.selected,       &text.selectedHover,
                        &text.pressed, &text.disabled,    &text.disabledActive, &text.focusBorder};
    for (size_t column = 0; column < kStates.size(); ++column) *colours[column] = ToColor(kStates[column].type);
    return style;
}

/// Made once for each engine's textures.
struct Art {
    std::shared_ptr<const vdButtonStyle> buttons;
    std::optional<Sprite> panel, accentPanel, dot;
    std::optional<Sprite> chevrons[2][3];  ///< Down and up; one to three.
    std::optional<Sprite> lock;
};

/// Distance from `p` to the segment from `a` to `b`.
float DistanceToSegment(float2 p, float2 a, float2 b) {
    const float2 ab = b - a;
    return length(p - a - ab * Clamp01(dot(p - a, ab) / dot(ab, ab)));
}

Art& TheArt() { return PerEngine<Art>(); }

}  // namespace

namespace Look {

std::shared_ptr<Font> Regular() { return Font::Find("B612-Regular"); }
std::shared_ptr<Font> Bold() { return Font::Find("B612-Bold"); }

/// The rounded panel in `colour`.
Sprite RoundedPanel(Color32 colour) {
    const auto rounded = Shape(
        64,
        [](float2 p) {
            const float2 q = glm::max(glm::abs(p) - float2(0.4f), float2(0));
            return length(q) < 0.6f;
        },
        colour);
    return Sprite::Of(rounded, float4(32), 32 / kCorner);
}

const Sprite& PanelSprite() {
    std::optional<Sprite>& panel = TheArt().panel;
    if (!panel) panel = RoundedPanel({255, 255, 255});
    return *panel;
}

const Sprite& AccentPanelSprite() {
    std::optional<Sprite>& panel = TheArt().accentPanel;
    if (!panel) panel = RoundedPanel(kAccentSrgb);
    return *panel;
}

const Sprite& DotSprite() {
    std::optional<Sprite>& dot = TheArt().dot;
    if (!dot) dot = Sprite::Of(Shape(64, [](float2 p) { return length(p) < 0.95f; }));
    return *dot;
}

/// One to three chevrons stacked, pointing up, with points from (-1, -1) to (1, 1).
bool InChevrons(float2 p, int count) {
    constexpr float kHalfWidth = 0.42f, kRise = 0.26f, kPitch = 0.3f, kStroke = 0.085f;
    const float first = -kPitch * float(count - 1) / 2;
    for (int i = 0; i < count; ++i) {
        const float2 tip(0, first + kPitch * float(i) + kRise / 2);
        const float2 left = tip + float2(-kHalfWidth, -kRise), right = tip + float2(kHalfWidth, -kRise);
        if (std::min(DistanceToSegment(p, left, tip), DistanceToSegment(p, tip, right)) < kStroke) return true;
    }
    return false;
}

/// All six in one texture, so that a page of arrows draws in one batch: a column for each count, down then up.
const Sprite& ChevronSprite(int count, bool up) {
    constexpr int kSize = 64, kPitch = kSize + 4;
    auto& chevrons = TheArt().chevrons;
    if (!chevrons[0][0]) {
        Image atlas(3 * kPitch, 2 * kPitch, {255, 255, 255, 0});
        for (int row = 0; row < 2; ++row) {
            for (int n = 1; n <= 3; ++n) {
                PaintShape(atlas, {(n - 1) * kPitch + 2, row * kPitch + 2}, kSize,
                           [=](float2 p) { return InChevrons(row == 1 ? p : float2(p.x, -p.y), n); });
            }
        }
        const std::shared_ptr<Texture> texture = Smooth(atlas);
        for (int row = 0; row < 2; ++row) {
            for (int n = 1; n <= 3; ++n) {
                const float2 min(float((n - 1) * kPitch + 2), float(row * kPitch + 2));
                chevrons[row][n - 1] = Sprite{.texture = texture, .texels = {min, min + float2(kSize)}};
            }
        }
    }
    return *chevrons[up][std::clamp(count, 1, 3) - 1];
}

const Sprite& LockSprite() {
    std::optional<Sprite>& lock = TheArt().lock;
    if (!lock) {
        lock = Sprite::Of(Shape(64, [](float2 p) {
            const bool body = std::abs(p.x) < 0.62f && p.y > -0.88f && p.y < 0.06f;
            const float ring = length(p - float2(0, 0.06f));
            const bool shackle = p.y >= 0.06f && ring > 0.28f && ring < 0.46f;
            const bool keyhole =
                length(p - float2(0, -0.32f)) < 0.12f || (std::abs(p.x) < 0.05f && p.y < -0.32f && p.y > -0.62f);
            return (body && !keyhole) || shackle;
        }));
    }
    return *lock;
}

Sprite ShapeSprite(int size, const std::function<bool(float2)>& inside) { return Sprite::Of(Shape(size, inside)); }

}  // namespace Look

const vdButtonStyle::ButtonSprites& vdButtonStyle::buttonStatesForType(Type type) const {
    switch (type) {
        case Type::ROUND: return round;
        case Type::LEFT: return left;
        case Type::CENTER: return center;
        case Type::RIGHT: return right;
        case Type::UP: return up;
        case Type::DOWN: return down;
    }
    throw InvalidOperationError("unknown vdButton.Type {0}", static_cast<int>(type));
}

std::shared_ptr<const vdButtonStyle> vdButtonStyle::Default() {
    std::shared_ptr<const vdButtonStyle>& style = TheArt().buttons;
    if (!style) style = MakeDefault();
    return style;
}

}  // namespace qlor
