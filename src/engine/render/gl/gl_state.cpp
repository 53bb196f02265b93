/*
 * Turns the renderer's description of a draw or a pass into OpenGL calls. `ApplyGlState` sets its
 * state without comparing it with what was set before, so it does not rely on the order of draws.
 * `StartGlPass` opens the write masks when it clears, so a draw's state has to be applied after
 * it. Both must be given the same `reversedDepth`, or the cleared depth and the depth tests
 * contradict each other.
 */
#include "engine/render/gl/gl_state.h"

#include <epoxy/gl.h>

#include "engine/render/resources/texture.h"

namespace qlor {
namespace {

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

/// The enumeration runs in OpenGL's own order.
GLenum ToGl(Comparison comparison) { return GL_NEVER + GLenum(comparison) - GLenum(Comparison::Never); }

// With reversed depth the nearer surface has the greater value, so the ordered tests swap; the
// others have no direction.
Comparison Reversed(Comparison comparison) {
    switch (comparison) {
        case Comparison::Less: return Comparison::Greater;
        case Comparison::LessOrEqual: return Comparison::GreaterOrEqual;
        case Comparison::Greater: return Comparison::Less;
        case Comparison::GreaterOrEqual: return Comparison::LessOrEqual;
        default: return comparison;
    }
}

void ApplyBlending(BlendMode mode) {
    Switch(GL_BLEND, mode != BlendMode::Opaque);
    switch (mode) {
        case BlendMode::Opaque: return;
        case BlendMode::Alpha:
            // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 *
            // 0.5 = 0.75, where GL_SRC_ALPHA would give 0.5.
            return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::Premultiplied: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::Additive: return glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        case BlendMode::Multiply: return glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    }
}

void ApplyDepth(const RenderState& state, bool reversed) {
    // OpenGL writes no depth while the test is off, so a draw that writes keeps it on even if it
    // always passes.
    Switch(GL_DEPTH_TEST, state.depthTest != Comparison::Always || state.depthWrite);
    glDepthFunc(ToGl(reversed ? Reversed(state.depthTest) : state.depthTest));
    glDepthMask(state.depthWrite);

    // A surface that faces the camera has no slope, and needs a few of the depth buffer's least steps instead.
    constexpr float kStepsPerPixel = 8;
    // A positive `depthBias` pulls towards the camera in both conventions: 2 becomes -2 normally,
    // where nearer is less, and stays 2 when reversed.
    const float bias = reversed ? state.depthBias : -state.depthBias;
    Switch(GL_POLYGON_OFFSET_FILL, bias != 0);
    glPolygonOffset(bias, bias * kStepsPerPixel);
}

void ApplyStencil(const StencilState& stencil) {
    // Stencil writes, like depth writes, need the test to be on.
    Switch(GL_STENCIL_TEST, stencil.test != Comparison::Always || stencil.writeMask != 0);
    glStencilFunc(ToGl(stencil.test), stencil.reference, stencil.readMask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glStencilMask(stencil.writeMask);
}

void SetColorWrite(bool on) { glColorMask(on, on, on, on); }

}  // namespace

void ApplyGlState(const RenderState& state, bool reversedDepth, bool mirrored) {
    ApplyBlending(state.blend);
    ApplyDepth(state, reversedDepth);
    ApplyStencil(state.stencil);
    SetColorWrite(state.colorWrite);
    Switch(GL_CULL_FACE, state.cull != CullMode::None);
    glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    // Mirroring turns clockwise triangles counter-clockwise, so the front face changes with it.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
}

void StartGlPass(const Pass& pass, bool reversedDepth) {
    const PixelRect& area = pass.viewport;
    glViewport(area.x, area.y, area.width, area.height);
    // `glClear` ignores the viewport but obeys the scissor, which keeps a partial pass from
    // clearing the rest of its target.
    Switch(GL_SCISSOR_TEST, pass.target && area != PixelRect{0, 0, pass.target->Width(), pass.target->Height()});
    glScissor(area.x, area.y, area.width, area.height);
    if (pass.clearMode == ClearMode::Nothing) return;

    // `glClear` obeys the write masks too, and the last draw may have left them closed.
    SetColorWrite(true);
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
    // The farthest depth, so that whatever is drawn first lies in front of it.
    glClearDepthf(reversedDepth ? 0 : 1);
    glClearStencil(0);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
            (pass.clearMode == ClearMode::SolidColor ? GL_COLOR_BUFFER_BIT : 0));
}

}  // namespace qlor
