/*
 * Gives scenery materials their shared stencil test, whose comparison is read from a uniform.
 */
#include "sky/scenery_stencil.h"

namespace qlor {

StencilState SceneryStencil() {
    static const UniformId comparison = "_SceneryStencilComp";
    return {.testUniform = comparison, .reference = kSceneryCoveredBit, .readMask = kSceneryCoveredBit};
}

std::shared_ptr<Material> MakeSceneryMaterial(std::string_view shaderName, RenderState state) {
    // Replaces any stencil state the caller put in `state`.
    state.stencil = SceneryStencil();
    return MakeMaterial(shaderName, state);
}

}  // namespace qlor
