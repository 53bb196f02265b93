/*
 * Compiles and links one shader variant, asks OpenGL which inputs survived linking, and sorts them
 * into numbers, samplers, images and storage blocks. At each use it walks these lists, looks each
 * input up by its id and binds or uploads it. Buffers and images are required, while absent
 * textures get a fallback and absent numbers become zeros. The lists are filled once, after a
 * successful link; a program that failed to link keeps them empty and refuses use.
 */
#include "engine/render/gl/gl_program.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"

namespace qlor {
namespace {

using Text = std::array<char, 4096>;

/// The floats that one element of a uniform of this type takes, or 0 for a type that blocks can't fill.
int WidthOf(GLenum type) {
    switch (type) {
        case GL_FLOAT:
        case GL_INT:
        case GL_UNSIGNED_INT:
        case GL_BOOL: return 1;
        case GL_FLOAT_VEC2: return 2;
        case GL_FLOAT_VEC3: return 3;
        case GL_FLOAT_VEC4: return 4;
        case GL_FLOAT_MAT4: return 16;
        default: return 0;
    }
}

/// One texel with all bits set: white, or a depth map that shadows nothing.
const Texture& FallbackTexture(bool shadow) {
    // These can outlive a device. GlResources then makes a fresh copy for the next one.
    static const Texture white(1, 1, std::vector<uint8_t>(4, 0xff), {.format = TextureFormat::Rgba8});
    static const Texture lit(1, 1, std::vector<uint8_t>(2, 0xff), {.format = TextureFormat::Depth16});
    return shadow ? lit : white;
}

}  // namespace

GlProgram::GlProgram(const Shader& shader, const KeywordSet& keywords, bool compute)
    : mShader(shader), mKeywords(keywords), mProgram(glCreateProgram()) {
    // The first failure ends the chain, so a broken vertex stage is logged without compiling the
    // fragment stage.
    mLinked = (compute ? Attach(ShaderStage::Compute) : Attach(ShaderStage::Vertex) && Attach(ShaderStage::Fragment)) &&
              Link();
    if (!mLinked) return;
    FindUniforms();
    FindStorageBlocks();
}

GlProgram::~GlProgram() { glDeleteProgram(mProgram); }

bool GlProgram::Attach(ShaderStage stage) {
    const GLuint object = glCreateShader(stage == ShaderStage::Vertex     ? GL_VERTEX_SHADER
                                         : stage == ShaderStage::Fragment ? GL_FRAGMENT_SHADER
                                                                          : GL_COMPUTE_SHADER);
    const std::string source = mShader.Source(stage, mKeywords);
    const char* text = source.c_str();
    glShaderSource(object, 1, &text, nullptr);
    glCompileShader(object);

    GLint compiled = GL_FALSE;
    glGetShaderiv(object, GL_COMPILE_STATUS, &compiled);
    if (compiled) {
        glAttachShader(mProgram, object);
    } else {
        // Starting from zeros keeps the text terminated even if OpenGL writes nothing; a longer
        // log is cut to fit.
        Text log{};
        glGetShaderInfoLog(object, log.size(), nullptr, log.data());
        LogError(mShader.DescribeFailure(log.data(), mKeywords));
    }
    // An attached shader is only marked here and lives on until the program is deleted. One that
    // failed is not attached and goes at once.
    glDeleteShader(object);
    return compiled;
}

bool GlProgram::Link() {
    glLinkProgram(mProgram);
    GLint linked = GL_FALSE;
    glGetProgramiv(mProgram, GL_LINK_STATUS, &linked);
    if (!linked) {
        Text log{};
        glGetProgramInfoLog(mProgram, log.size(), nullptr, log.data());
        LogError(mShader.DescribeFailure(log.data(), mKeywords));
    }
    return linked;
}

void GlProgram::FindUniforms() {
    GLint uniforms = 0;
    glGetProgramiv(mProgram, GL_ACTIVE_UNIFORMS, &uniforms);
    for (GLint index = 0; index < uniforms; ++index) {
        Text text{};
        GLint count = 0;
        GLenum type = 0;
        glGetActiveUniform(mProgram, index, text.size(), nullptr, &count, &type, text.data());
        const GLint location = glGetUniformLocation(mProgram, text.data());
        // Members of uniform blocks are listed as active but have no location, and can't be set
        // one by one.
        if (location < 0) continue;
        const std::string_view name(text.data());
        // Arrays are reported by their first element: "lights[0]" with a count of 4 gets the id
        // "lights" and fills four elements.
        const UniformId id(name.substr(0, name.find('[')));

        if (type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW) {
            // Units are handed out in the order of discovery: 0, 1, 2 and so on. The size is read
            // before the push below, so the uniform and its slot hold the same unit.
            glProgramUniform1i(mProgram, location, GLint(mSamplers.size()));
            mSamplers.push_back({id, GLuint(mSamplers.size()), type == GL_SAMPLER_2D_SHADOW});
        } else if (type == GL_IMAGE_2D) {
            GLint unit = 0;
            // OpenGL ES doesn't let a program's image units be set from outside, so the unit that
            // the shader's layout declares is read back.
            glGetUniformiv(mProgram, location, &unit);
            mImages.push_back({id, GLuint(unit)});
        } else if (WidthOf(type) > 0) {
            mNumbers.push_back({id, location, type, WidthOf(type), count});
        } else {
            LogError("Shader {0}: uniform {1} has a type that can't be set", mShader.Name(), name);
        }
    }
}

void GlProgram::FindStorageBlocks() {
    GLint blocks = 0;
    glGetProgramInterfaceiv(mProgram, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &blocks);
    for (GLint index = 0; index < blocks; ++index) {
        Text name{};
        glGetProgramResourceName(mProgram, GL_SHADER_STORAGE_BLOCK, index, name.size(), nullptr, name.data());
        const GLenum property = GL_BUFFER_BINDING;
        GLint binding = 0;
        // The binding point comes from the shader's own layout, and Use binds the buffer there.
        glGetProgramResourceiv(mProgram, GL_SHADER_STORAGE_BLOCK, index, 1, &property, 1, nullptr, &binding);
        mBuffers.push_back({UniformId(name.data()), GLuint(binding)});
    }
}

bool GlProgram::Use(const ShaderInputs& inputs, GlResources& resources) {
    if (!mLinked) return false;
    for (const ResourceSlot& slot : mBuffers) {
        const ComputeBuffer* buffer = inputs.FindBuffer(slot.id);
        // Leaving here keeps the previous program current, so the caller must not draw or dispatch
        // after a false.
        if (!buffer) return Lacks(slot);
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, slot.unit, resources.Get(*buffer));
    }
    for (const ResourceSlot& slot : mImages) {
        const Texture* texture = inputs.FindTexture(slot.id);
        if (!texture) return Lacks(slot);
        GlTexture& copy = resources.Get(*texture);
        glBindImageTexture(slot.unit, copy.texture, 0, GL_FALSE, 0, GL_READ_WRITE, InternalFormat(texture->Format()));
        // The shader may write to level 0, so smaller levels can no longer be relied on.
        copy.mipmapsStale = true;
    }
    for (const ResourceSlot& slot : mSamplers) BindSampler(slot, inputs.FindTexture(slot.id), resources);

    // The glUniform calls in Upload act on the current program, so this has to come before them.
    glUseProgram(mProgram);
    for (const NumberSlot& slot : mNumbers) Upload(slot, inputs.FindNumbers(slot.id));
    return true;
}

bool GlProgram::Lacks(const ResourceSlot& slot) {
    // The flag belongs to the whole program: after one missing input is logged, others stay silent
    // too.
    if (!std::exchange(mLackWasLogged, true)) LogError("Shader {0} was given no {1}", mShader.Name(), slot.id.Name());
    return false;
}

void GlProgram::BindSampler(const ResourceSlot& slot, const Texture* texture, GlResources& resources) const {
    if (!texture) texture = &FallbackTexture(slot.shadow);
    // Get may upload on the scratch unit and leave that unit active, so it must run before this
    // slot's unit is selected.
    const GLuint name = resources.Get(*texture).texture;
    glActiveTexture(GL_TEXTURE0 + slot.unit);
    glBindTexture(GL_TEXTURE_2D, name);
    glBindSampler(slot.unit, resources.SamplerFor(*texture, slot.shadow));
}

void GlProgram::Upload(const NumberSlot& slot, PropertyBlock::Numbers numbers) {
    const float* data = numbers.data;
    // Data can go up as it lies if it has enough elements of the right width. A single wider value
    // also passes, since a vec3 just reads the first three floats of four. An array can't do that:
    // two vec3 fed from xyzwxyzw would take w as the second x, so it is repacked to xyzxyz.
    if (numbers.count < slot.count || (numbers.width != slot.width && (slot.count > 1 || numbers.width < slot.width))) {
        // Zeros stand in for whatever the input lacks: one float given to a vec4 becomes (v, 0, 0,
        // 0), and an input that was not set clears what an earlier draw left.
        mPacked.assign(size_t(slot.width) * size_t(slot.count), 0);
        for (ptrdiff_t element = 0; element < std::min(slot.count, numbers.count); ++element) {
            std::copy_n(numbers.data + element * numbers.width, std::min(slot.width, numbers.width),
                        mPacked.begin() + element * slot.width);
        }
        data = mPacked.data();
    }

    switch (slot.type) {
        case GL_FLOAT:
        // OpenGL converts floats for a bool uniform: zero is false and anything else true.
        case GL_BOOL: return glUniform1fv(slot.location, slot.count, data);
        case GL_FLOAT_VEC2: return glUniform2fv(slot.location, slot.count, data);
        case GL_FLOAT_VEC3: return glUniform3fv(slot.location, slot.count, data);
        case GL_FLOAT_VEC4: return glUniform4fv(slot.location, slot.count, data);
        case GL_FLOAT_MAT4: return glUniformMatrix4fv(slot.location, slot.count, GL_FALSE, data);
        default: break;
    }
    // Only int and unsigned int get here. Both are one float wide, so there is one number for each
    // element.
    mIntegers.resize(size_t(slot.count));
    std::transform(data, data + slot.count, mIntegers.begin(), ToInt);
    if (slot.type == GL_INT) return glUniform1iv(slot.location, slot.count, mIntegers.data());
    // Signed and unsigned integers share their bits, so -1 arrives as 4294967295.
    glUniform1uiv(slot.location, slot.count, reinterpret_cast<const GLuint*>(mIntegers.data()));
}

}  // namespace qlor
