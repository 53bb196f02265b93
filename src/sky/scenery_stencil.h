#pragma once

#include <memory>
#include <string_view>

#include "engine/render/shading/material.h"

namespace qlor {

/// The planet, the sky and the airfields are drawn only where nothing nearer has covered the view already, while the
/// planet camera's stencil utility asks for it: what covers them (the flight deck round the pilot) marks the stencil
/// with `kSceneryCoveredBit`, and their materials test that bit with the comparison "_SceneryStencilComp" holds
/// (6, not equal: skipped where marked; 8, always: drawn everywhere).
inline constexpr uint8_t kSceneryCoveredBit = 0x40;

/// For the scenery's materials.
StencilState SceneryStencil();

/// A material of the scenery, with its stencil test.
std::shared_ptr<Material> MakeSceneryMaterial(std::string_view shaderName, RenderState state = {});

/// For the materials of what covers the scenery.
inline constexpr StencilState kCoversScenery{.reference = kSceneryCoveredBit, .writeMask = kSceneryCoveredBit};

}  // namespace qlor
