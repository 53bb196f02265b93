#pragma once

#include "engine/render/device/device.h"

namespace qlor {

/// Sets OpenGL's blending, culling, depth and stencil as `state` asks. `state.stencil.testUniform` is not looked at.
void ApplyGlState(const RenderState& state, bool reversedDepth, bool mirrored);

/// Sets the viewport of the bound framebuffer and clears it as `pass` asks. It changes the write masks.
void StartGlPass(const Pass& pass, bool reversedDepth);

}  // namespace qlor
