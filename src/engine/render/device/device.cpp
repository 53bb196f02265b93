/*
 * Looks up a shader's inputs block by block and stops at the first that has the name, so earlier
 * blocks override later ones. Null blocks are skipped, and a name found nowhere gives an empty
 * result.
 */
#include "engine/render/device/device.h"

#include "engine/render/resources/texture.h"

namespace qlor {

PropertyBlock::Numbers ShaderInputs::FindNumbers(UniformId id) const {
    for (const PropertyBlock* block : blocks) {
        // A count of 0 means that the block lacks the uniform, so the search goes on.
        if (const auto numbers = block ? block->FindNumbers(id) : PropertyBlock::Numbers{}; numbers.count > 0) {
            return numbers;
        }
    }
    return {};
}

const Texture* ShaderInputs::FindTexture(UniformId id) const {
    for (const PropertyBlock* block : blocks) {
        if (const Texture* texture = block ? block->FindTexture(id) : nullptr) return texture;
    }
    return nullptr;
}

const ComputeBuffer* ShaderInputs::FindBuffer(UniformId id) const {
    for (const PropertyBlock* block : blocks) {
        if (const ComputeBuffer* buffer = block ? block->FindBuffer(id) : nullptr) return buffer;
    }
    return nullptr;
}

// The base device draws nothing, so callers get an image of the right size without any pixels
// read.
Image Device::ReadPixels(const RenderTexture& target) { return {target.Width(), target.Height()}; }

}  // namespace qlor
