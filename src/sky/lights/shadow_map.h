#pragma once

#include <memory>

#include "engine/math/math.h"
#include "engine/render/resources/texture.h"

namespace qlor {

class Camera;

/// Takes clip space from -1..1 to a shadow map's texture coordinates and depth, each 0..1, with depth 0 at the near
/// plane.
extern const float4x4 kShadowBiasMatrix;
/// The same, but with depth running from 1 at the near plane to 0 at the far.
extern const float4x4 kReversedShadowBiasMatrix;

/// A square depth map that clamps at its edges.
std::shared_ptr<RenderTexture> MakeShadowMap(int resolution, TextureFormat format = TextureFormat::Depth24);

/// Makes a new map the camera's target. With `keepBorder` the whole map is cleared at once and the camera then draws
/// only inside its outermost texels, so that beyond the map's edge all is lit.
std::shared_ptr<RenderTexture> AttachShadowMap(Camera& camera, int resolution, bool keepBorder,
                                               TextureFormat format = TextureFormat::Depth24);

/// From the scene to the camera's map through `bias`, for the camera's present pose and projection.
float4x4 WorldToShadowMatrix(const Camera& camera, const float4x4& bias = kShadowBiasMatrix);

}  // namespace qlor
