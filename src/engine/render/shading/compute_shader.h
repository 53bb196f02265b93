#pragma once

#include "engine/render/shading/property_block.h"
#include "engine/render/shading/shader.h"

namespace qlor {

class GraphicsResource;

/// A compute kernel with values for its uniforms; `Renderer::Dispatch` runs it. It writes storage blocks (see
/// `ComputeBuffer`) and images: `layout(rgba16f, binding = 0) writeonly uniform highp image2D _Data;`.
class ComputeShader : public PropertyBlock {
public:
    explicit ComputeShader(const Shader& shader) : mShader(&shader) {}
    explicit ComputeShader(std::string_view shaderName) : ComputeShader(Shader::Find(shaderName)) {}

    KeywordSet keywords;

    const Shader& GetShader() const { return *mShader; }

private:
    const Shader* mShader;
};

/// One run of a kernel.
struct ComputeJob {
    int groupsX = 1;
    int groupsY = 1;
    int groupsZ = 1;
    /// Jobs wait for the next frame that is drawn, which under the scripted player may be thousands of frames away.
    /// A waiting job is dropped when a later one names the same `output` and `part`, since that one overwrites its
    /// result; so name the buffer or texture that the job fills, and a number for the part of it if it fills only
    /// some. Waiting jobs must not read one another's results. A job without an output runs at once, after them.
    const GraphicsResource* output = nullptr;
    int part = 0;
};

}  // namespace qlor
