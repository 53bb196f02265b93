/*
 * Draws one textured triangle over a whole framebuffer, scaling the colour and, on request,
 * applying the sRGB curve. The constructor builds the program and the sampler once, and Copy sets
 * all the state it depends on, so jobs can follow one another in any order.
 */
#include "engine/headset/openxr/picture_copier.h"

#include <epoxy/gl.h>

#include "engine/core/error.h"

namespace qlor::xr {
namespace {

// The values are the uniform locations written in the two shaders and must match them.
enum Uniform { kCrop, kFactor, kApplySrgbCurve };

// The corners (-1, -1), (3, -1) and (-1, 3) make one triangle that covers the viewport without
// vertex data. A crop of 0.5 leaves uv running from 0.25 to 0.75 across the visible part.
constexpr const char* kVertexShader = R"(#version 320 es
layout(location = 0) uniform vec2 crop;
out vec2 uv;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    uv = 0.5 + 0.5 * corner * crop;
    gl_Position = vec4(corner, 0.0, 1.0);
})";

// The factor is applied before the curve, while the colour is linear. Each channel picks its own
// branch, and alpha stays uncurved: 0.5 becomes about 0.735.
constexpr const char* kFragmentShader = R"(#version 320 es
precision highp float;
layout(binding = 0) uniform highp sampler2D picture;
layout(location = 1) uniform vec4 factor;
layout(location = 2) uniform bool applySrgbCurve;
in vec2 uv;
out vec4 color;
void main() {
    color = textureLod(picture, uv, 0.0) * factor;
    vec3 curved = mix(1.055 * pow(color.rgb, vec3(1.0 / 2.4)) - 0.055, 12.92 * color.rgb, lessThan(color.rgb, vec3(0.0031308)));
    if (applySrgbCurve) color.rgb = curved;
})";

void Attach(GLuint program, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // Only marks the shader, which lives on until the program it is attached to is deleted.
    glDeleteShader(shader);
}

}  // namespace

PictureCopier::PictureCopier() : mProgram(glCreateProgram()) {
    Attach(mProgram, GL_VERTEX_SHADER, kVertexShader);
    Attach(mProgram, GL_FRAGMENT_SHADER, kFragmentShader);
    glLinkProgram(mProgram);
    GLint isLinked = GL_FALSE;
    glGetProgramiv(mProgram, GL_LINK_STATUS, &isLinked);
    // Also catches a shader that failed to compile, since the program then cannot link.
    if (!isLinked) throw Error("The graphics driver rejects the shader that copies pictures to the headset");

    glGenVertexArrays(1, &mVertexArray);
    glGenSamplers(1, &mSampler);
    // The default filter expects mipmaps, and a texture without them would read as incomplete.
    glSamplerParameteri(mSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(mSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(mSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

PictureCopier::~PictureCopier() {
    glDeleteSamplers(1, &mSampler);
    glDeleteVertexArrays(1, &mVertexArray);
    glDeleteProgram(mProgram);
}

void PictureCopier::Copy(const Job& job) const {
    glBindFramebuffer(GL_FRAMEBUFFER, job.framebuffer);
    glViewport(0, 0, job.size.x, job.size.y);
    // Whatever was drawn before may have left these on, and they could clip, blend or discard the
    // triangle.
    for (const GLenum test : {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_STENCIL_TEST}) glDisable(test);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    glUseProgram(mProgram);
    glUniform2fv(kCrop, 1, &job.crop.x);
    glUniform4fv(kFactor, 1, &job.factor.x);
    glUniform1i(kApplySrgbCurve, job.applySrgbCurve);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, job.texture);
    glBindSampler(0, mSampler);
    glBindVertexArray(mVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // A bound sampler overrides the texture's own settings, so it must not linger for later draws
    // on this unit.
    glBindSampler(0, 0);
}

}  // namespace qlor::xr
