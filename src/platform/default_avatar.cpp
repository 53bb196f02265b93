#include "platform/default_avatar.h"

#include <algorithm>
#include <cmath>

namespace qlor {
namespace {

struct Paint {
    float r, g, b;
};

constexpr Paint kBadge{0.10f, 0.16f, 0.26f};
constexpr Paint kRing{0.55f, 0.66f, 0.80f};
constexpr Paint kSuit{0.86f, 0.45f, 0.16f};
constexpr Paint kCollar{0.30f, 0.34f, 0.40f};
constexpr Paint kHelmet{0.92f, 0.93f, 0.95f};
constexpr Paint kVisor{0.16f, 0.24f, 0.38f};
constexpr Paint kGlint{0.70f, 0.82f, 0.95f};

/// Distance from (x, y) to a box of half sizes (w, h) round the origin with corners of radius `round`; negative inside.
float Box(float x, float y, float w, float h, float round) {
    const float qx = std::abs(x) - w + round, qy = std::abs(y) - h + round;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - round;
}

float Circle(float x, float y, float cx, float cy, float radius) { return std::hypot(x - cx, y - cy) - radius; }

/// Coverage of a shape at a signed distance, over one pixel of width `pixel`.
float Cover(float distance, float pixel) { return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f); }

void Over(Paint& colour, const Paint& paint, float cover) {
    colour.r += (paint.r - colour.r) * cover;
    colour.g += (paint.g - colour.g) * cover;
    colour.b += (paint.b - colour.b) * cover;
}

std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

}  // namespace

Image DrawDefaultAvatar(int size) {
    Image image(size, size);
    const float pixel = 2.0f / static_cast<float>(size);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            // -1..1 across the picture, y up.
            const float x = (static_cast<float>(column) + 0.5f) * pixel - 1;
            const float y = (static_cast<float>(row) + 0.5f) * pixel - 1;
            const float badge = Circle(x, y, 0, 0, 0.96f);
            Paint colour = kRing;
            Over(colour, kBadge, Cover(badge + 0.06f, pixel));
            // The figure stays inside the ring.
            const float inside = Cover(badge + 0.06f, pixel);
            const float shoulders = std::max(Box(x, y + 0.78f, 0.62f, 0.42f, 0.36f), badge + 0.06f);
            Over(colour, kSuit, Cover(shoulders, pixel) * inside);
            Over(colour, kCollar, Cover(Box(x, y + 0.38f, 0.24f, 0.08f, 0.06f), pixel) * inside);
            Over(colour, kHelmet, Cover(Circle(x, y, 0, 0.12f, 0.42f), pixel));
            Over(colour, kVisor, Cover(Box(x, y - 0.14f, 0.32f, 0.15f, 0.14f), pixel));
            Over(colour, kGlint, Cover(Box(x + 0.14f, y - 0.22f, 0.09f, 0.03f, 0.03f), pixel));
            image.At(column, row) = {Byte(colour.r), Byte(colour.g), Byte(colour.b), Byte(Cover(badge, pixel))};
        }
    }
    return image;
}

}  // namespace qlor
