#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "engine/render/image.h"
#include "engine/render/shading/compute_shader.h"
#include "engine/render/shading/render_state.h"
#include "engine/render/view/view.h"

namespace qlor {

class Mesh;

/// In pixels from the bottom left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool operator==(const PixelRect&) const = default;
};

struct Pass {
    const RenderTexture* target = nullptr;
    PixelRect viewport = {};
    ClearMode clearMode = ClearMode::Nothing;
    Color clearColor = kTransparent;
};

/// A variant of a shader and the blocks that hold its uniforms, the one that wins first. Any of them may be null.
struct ShaderInputs {
    const Shader* shader = nullptr;
    KeywordSet keywords = {};
    std::array<const PropertyBlock*, 3> blocks = {};

    PropertyBlock::Numbers FindNumbers(UniformId id) const;
    const Texture* FindTexture(UniformId id) const;
    const ComputeBuffer* FindBuffer(UniformId id) const;
};

struct DrawCall {
    /// Null for three vertices without attributes, which a full-screen shader spreads over the viewport.
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    ShaderInputs inputs = {};
    RenderState state = {};
    bool mirrored = false;  ///< The mesh's matrix turns it inside out.
};

struct DeviceFeatures {
    /// Clip-space depth runs from 0 to 1 rather than from -1; reversed depth owes its precision to that.
    bool zeroToOneDepth = true;
    /// The processor draws the pixels. Shaders then have the global keyword SOFTWARE_RENDERING.
    bool software = false;
    int eyeSamples = 1;
};

/// A graphics back end. This base class is the one that does nothing: the renderer culls, sorts, plays and counts its
/// draws all the same. Colour targets hold reversed depth, depth maps the usual kind.
class Device {
public:
    virtual ~Device() = default;

    virtual DeviceFeatures Features() const { return {}; }

    /// Directs draws to a target until the next pass. Only draws and dispatches leave a pass open.
    virtual void BeginPass(const Pass&) {}
    virtual void Draw(const DrawCall&) {}
    virtual void Dispatch(const ShaderInputs&, const ComputeJob&) {}
    /// Makes what the dispatches so far have written visible to all that follows.
    virtual void EndDispatches() {}
    virtual void Compile(const Shader&, const KeywordSet&, bool /*compute*/) {}
    /// How many variants of shaders have been compiled so far, whether by `Compile` or on first use.
    virtual int CompiledVariants() const { return 0; }

    /// Copies between targets of one size and format.
    virtual void Copy(const RenderTexture& /*source*/, const RenderTexture& /*destination*/) {}
    /// Copies a finished picture into a framebuffer of its size that belongs to the window or the headset.
    virtual void Present(const RenderTexture&, unsigned /*framebuffer*/, bool /*framebufferEncodesSrgb*/) {}
    /// The graphics API's own name for an up-to-date copy of the texture, for the headset's compositor.
    virtual unsigned NativeName(const Texture&) { return 0; }

    /// The stored values of an `Rgba8` or `Srgba8` target. Waits for the device.
    virtual Image ReadPixels(const RenderTexture& target);
    /// Waits until everything asked for so far is done.
    virtual void Finish() {}
};

}  // namespace qlor
