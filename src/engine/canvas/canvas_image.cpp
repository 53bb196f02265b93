/*
 * Paints an image as quads: one for a plain colour or a simple sprite, up to nine for a sliced
 * one. Both the rectangle and the sprite are cut in shares from 0 to 1, which `Rect::At` then
 * turns into canvas units and texture coordinates. The painter is told the texture before any quad
 * is added, since it applies to the quads that follow.
 */
#include "engine/canvas/canvas_image.h"

#include <algorithm>

#include "engine/render/resources/texture.h"

namespace qlor {
namespace {

/// The three cuts along one axis of a sliced image: where the first border ends and the second begins, from 0 to 1
/// of the rectangle and of the sprite.
struct Cuts {
    float2 area, uv;
};

// `length` is in canvas units, the rest in texels. A length of 100 with 32 texels, borders of 8
// and one texel per unit gives area cuts 0.08 and 0.92 and uv cuts 0.25 and 0.75. With a length of
// 8 the borders need 16, so `shrink` is 0.5 and both area cuts fall on 0.5, leaving no middle.
Cuts CutsAlong(float length, float texels, float low, float high, float texelsPerUnit) {
    const float borders = (low + high) / texelsPerUnit;
    const float shrink = borders > length && borders > 0 ? length / borders : 1;
    return {float2(low, length * texelsPerUnit / shrink - high) * shrink / texelsPerUnit / length,
            float2(low, texels - high) / texels};
}

}  // namespace

Sprite Sprite::Of(std::shared_ptr<Texture> texture, float4 border, float pixelsPerUnit) {
    // Read before the return moves `texture` away, which leaves the pointer null.
    const float2 size(texture->Width(), texture->Height());
    return {std::move(texture), {float2(0), size}, border, pixelsPerUnit};
}

void CanvasImage::Paint(CanvasPainter& painter) {
    const Rect whole = AreaOf(Object());
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    const Rect filled{whole.min, whole.At({fill, 1})};
    if (!sprite || !sprite->texture) {
        painter.Use(nullptr);
        if (fill > 0) painter.AddQuad(filled, {float2(0), float2(fill, 1)}, color);
        return;
    }
    const float2 textureSize(sprite->texture->Width(), sprite->texture->Height());
    // An empty rectangle stands for the whole texture, so that a sprite can be given by its
    // texture alone.
    const Rect texels = sprite->texels.Size() == float2(0) ? Rect{float2(0), textureSize} : sprite->texels;
    const Rect uv{texels.min / textureSize, texels.max / textureSize};
    painter.Use(sprite->texture);
    // A sliced image without borders also comes this way, and so obeys `fillAmount` and `uvRect`,
    // which the nine parts below do not use.
    if (type == ImageType::Simple || sprite->border == float4(0)) {
        const Rect shown{uv.At(uvRect.min), uv.At(uvRect.max)};
        // Rectangle and texture are cut at the same share, so a partly filled image is cropped and
        // not squeezed: a fill of 0.25 on 200 units draws 50 units with the left quarter of what
        // is shown.
        if (fill > 0) painter.AddQuad(filled, {shown.min, shown.At({fill, 1})}, color);
        return;
    }
    const Rect area = whole;

    // At 1 pixel per unit a multiplier of 2 gives 0.5 texels per unit, so a border of 8 texels
    // covers 16 units.
    const float texelsPerUnit = sprite->pixelsPerUnit / pixelsPerUnitMultiplier;
    const float4& border = sprite->border;
    const Cuts x = CutsAlong(area.Size().x, texels.Size().x, border.x, border.z, texelsPerUnit);
    const Cuts y = CutsAlong(area.Size().y, texels.Size().y, border.y, border.w, texelsPerUnit);
    const float areaX[] = {0, x.area[0], x.area[1], 1}, areaY[] = {0, y.area[0], y.area[1], 1};
    const float uvX[] = {0, x.uv[0], x.uv[1], 1}, uvY[] = {0, y.uv[0], y.uv[1], 1};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect part{area.At({areaX[column], areaY[row]}), area.At({areaX[column + 1], areaY[row + 1]})};
            // A border of zero, or a middle squeezed out by the borders, leaves parts without
            // extent, which get no quad.
            if (part.Size().x <= 0 || part.Size().y <= 0) continue;
            painter.AddQuad(part, {uv.At({uvX[column], uvY[row]}), uv.At({uvX[column + 1], uvY[row + 1]})}, color);
        }
    }
}

}  // namespace qlor
