/*
 * Builds square depth maps, hooks them to cameras and computes the matrix that shaders use to look
 * them up.
 */
#include "sky/lights/shadow_map.h"

#include <utility>

#include "engine/render/components/camera.h"

namespace qlor {

const float4x4 kShadowBiasMatrix = ComposeMatrix(float3(0.5f), kNoRotation, float3(0.5f));
// A clip depth of -0.5 becomes 0.75 here and 0.25 with the plain bias.
const float4x4 kReversedShadowBiasMatrix = ComposeMatrix(float3(0.5f), kNoRotation, float3(0.5f, 0.5f, -0.5f));

std::shared_ptr<RenderTexture> MakeShadowMap(int resolution, TextureFormat format) {
    return std::make_shared<RenderTexture>(RenderTextureOptions{
        .width = resolution, .height = resolution, .format = format, .sampling = {.wrap = TextureWrap::Clamp}});
}

std::shared_ptr<RenderTexture> AttachShadowMap(Camera& camera, int resolution, bool keepBorder, TextureFormat format) {
    auto map = MakeShadowMap(resolution, format);
    camera.target = map;
    if (!keepBorder) return map;

    // Drawing nothing over the whole map clears its border for good.
    const LayerMask casters = std::exchange(camera.cullingMask, LayerMask{});
    camera.viewport = {};
    camera.Render();
    camera.cullingMask = casters;

    const float texel = 1 / float(resolution);
    // At a resolution of 1024 this leaves 1022 texels a side, starting at texel 1. The resolution
    // must exceed 2 for any area to remain.
    camera.viewport = {texel, texel, 1 - 2 * texel, 1 - 2 * texel};
    return map;
}

float4x4 WorldToShadowMatrix(const Camera& camera, const float4x4& bias) {
    // Applied right to left. The bias can precede a perspective divide because its offset of 0.5
    // is multiplied by w.
    return bias * camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
}

}  // namespace qlor
