#pragma once

#include <cstdint>

#include "engine/render/shading/shader_names.h"

namespace qlor {

enum class BlendMode {
    Opaque,
    Alpha,  ///< Onto a clear target this leaves premultiplied colours, as a compositor layer wants them.
    Premultiplied,
    Additive,  ///< Adds the colour as it is and leaves the target's alpha.
    Multiply,
};

/// Which faces are left out.
enum class CullMode { Back, Front, None };

/// For depth, "less" always means nearer, whichever way the depth buffer runs.
enum class Comparison { Never = 1, Less, Equal, LessOrEqual, Greater, NotEqual, GreaterOrEqual, Always };

struct StencilState {
    Comparison test = Comparison::Always;
    /// If this integer uniform has a value, that is the test instead.
    UniformId testUniform = {};
    uint8_t reference = 0;
    uint8_t readMask = 0xff;
    /// These bits take the reference's value wherever a fragment is drawn.
    uint8_t writeMask = 0;

    bool operator==(const StencilState&) const = default;
};

/// Underlay layers show only where a material with the stencil state `kRevealUnderlays` has been drawn.
inline constexpr uint8_t kUnderlayStencilBit = 0x80;
inline constexpr StencilState kRevealUnderlays{.reference = kUnderlayStencilBit, .writeMask = kUnderlayStencilBit};

/// Lower queues are drawn first. Up to `kLastOpaqueQueue` the draws of a queue go from near to far, above it from far
/// to near. Any number in between will do.
inline constexpr int kBackgroundQueue = 1000;
inline constexpr int kOpaqueQueue = 2000;
inline constexpr int kLastOpaqueQueue = 2500;
inline constexpr int kTransparentQueue = 3000;
inline constexpr int kOverlayQueue = 4000;

struct RenderState {
    int queue = kOpaqueQueue;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    Comparison depthTest = Comparison::LessOrEqual;
    bool depthWrite = true;
    bool colorWrite = true;
    /// Pulls fragments toward the camera by this many pixels' worth of their slope, for a surface that lies on another.
    float depthBias = 0;
    StencilState stencil = {};

    /// Blended after the opaque draws, hidden by them, and leaving the depth alone.
    static constexpr RenderState Transparent(BlendMode blend = BlendMode::Alpha, CullMode cull = CullMode::Back) {
        return {.queue = kTransparentQueue, .blend = blend, .cull = cull, .depthWrite = false};
    }
    /// Drawn over whatever is there, from both sides: for canvases, instrument pages and full-screen passes.
    static constexpr RenderState Flat(BlendMode blend = BlendMode::Alpha) {
        return {.queue = kOverlayQueue,
                .blend = blend,
                .cull = CullMode::None,
                .depthTest = Comparison::Always,
                .depthWrite = false};
    }

    bool operator==(const RenderState&) const = default;
};

}  // namespace qlor
