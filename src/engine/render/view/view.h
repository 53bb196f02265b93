#pragma once

#include "engine/render/view/projection.h"
#include "engine/scene/layers.h"

namespace qlor {

class RenderTexture;
class Shader;

enum class ClearMode {
    SolidColor,  ///< Colour, depth and stencil.
    DepthOnly,   ///< Depth and stencil.
    Nothing,
};

/// A part of a target in fractions of its size, from the bottom left.
struct Viewport {
    float x = 0, y = 0, width = 1, height = 1;

    bool operator==(const Viewport&) const = default;
};

/// One picture to draw: a camera's values for one eye.
struct View {
    Pose pose = {};
    Projection projection = {};
    RenderTexture* target = nullptr;
    Viewport viewport = {};  ///< Clearing, too, keeps within it.
    ClearMode clearMode = ClearMode::SolidColor;
    Color clearColor = kBlack;
    LayerMask cullingMask = kAllLayers;
    /// Draws everything with this shader in place of its material's; see `Camera::replacementShader`.
    const Shader* replacementShader = nullptr;
    bool opaqueOnly = false;

    bool Sees(Layer layer) const { return HasLayer(cullingMask, layer); }
};

}  // namespace qlor
