/*
 * Mirrors engine resources as OpenGL objects, made on first use and refreshed when the resource's
 * version differs from the copy's. Each copy records the names it generated; when it is destroyed,
 * these go into a shared bin that the device empties while its context is current. Fetching a
 * texture may upload texels and rebuild mipmaps, fetching a target builds its framebuffer, and
 * binding a mesh uploads its vertices and indices. Samplers are separate objects, shared by
 * textures with the same effective settings.
 */
#include "engine/render/gl/gl_resources.h"

#include <algorithm>

#include "engine/core/error.h"
#include "engine/core/log.h"

namespace qlor {
namespace {

/// Textures are made and filled on a unit that no shader reaches.
constexpr GLenum kScratchUnit = GL_TEXTURE31;
/// 0xffff itself restarts a primitive.
constexpr size_t kMostVerticesForShortIndices = 0xffff;

/// The locations that assets/shaders/engine/common.glsl declares.
enum Attribute : GLuint { kPosition, kNormal, kTangent, kUv, kColor, kExtra };

// The sized format that storage is made with, and the layout of the texels that are uploaded to
// it.
struct GlFormat {
    GLenum internal, channels, type;
};

GlFormat FormatOf(TextureFormat format) {
    switch (format) {
        case TextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        case TextureFormat::Rgba8: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
        case TextureFormat::Srgba8: return {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE};
        case TextureFormat::RgbaHalf: return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
        case TextureFormat::RgbaFloat: return {GL_RGBA32F, GL_RGBA, GL_FLOAT};
        case TextureFormat::Depth16: return {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT};
        case TextureFormat::Depth24: return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT};
    }
    throw ArgumentError("Unknown texture format {0}", int(format));
}

// Leaves the scratch unit active, so code that binds for a shader must select its own unit
// afterwards.
void BindToScratchUnit(GLuint texture) {
    glActiveTexture(kScratchUnit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void AllocateTexture(const Texture& texture, GlTexture& copy) {
    if (copy.texture) return;
    copy.texture = copy.Generate(GlKind::Texture);
    BindToScratchUnit(copy.texture);
    // This storage is immutable: size, format and level count are fixed for the life of the copy.
    // Both Get and CreateFramebuffer come here, and whichever is first makes the texture.
    glTexStorage2D(GL_TEXTURE_2D, texture.MipCount(), InternalFormat(texture.Format()), texture.Width(),
                   texture.Height());
}

void UploadTexels(const Texture& texture, GlTexture& copy) {
    const std::span<const uint8_t> texels = texture.Texels();
    // Without texels the storage stays as it is, which suits textures that are drawn into.
    if (texels.empty()) return;
    const GlFormat format = FormatOf(texture.Format());
    BindToScratchUnit(copy.texture);
    // Rows are packed tightly. An R8 texture 3 texels wide has rows of 3 bytes, while the default
    // alignment would step by 4 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.Width(), texture.Height(), format.channels, format.type,
                    texels.data());
    // Only level 0 was replaced; Get rebuilds the others right after this. The texture is told
    // last, when OpenGL has finished reading its memory.
    copy.mipmapsStale = true;
    texture.TexelsUploaded();
}

void AttachRenderbuffer(const RenderTexture& target, GlTexture& copy, GLenum attachment, GLenum format) {
    const GLuint renderbuffer = copy.Generate(GlKind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // Zero samples ask for ordinary storage, which matches a plain texture in the same
    // framebuffer. The framebuffer must already be bound, since the attachment below goes to the
    // bound one.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, target.Samples() > 1 ? target.Samples() : 0, format,
                                     target.Width(), target.Height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
}

void CreateFramebuffer(const RenderTexture& target, GlTexture& copy) {
    copy.framebuffer = copy.Generate(GlKind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, copy.framebuffer);
    const GLenum attachment = IsDepthFormat(target.Format()) ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0;
    if (target.Samples() > 1) {
        // A multisampled target lives in a renderbuffer, which shaders can't sample; it has to be
        // resolved by a blit first.
        AttachRenderbuffer(target, copy, attachment, InternalFormat(target.Format()));
    } else {
        AllocateTexture(target, copy);
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, copy.texture, 0);
    }
    // Made with the same sample count as the colours, without which the framebuffer would be
    // incomplete. Floating-point depth gives reversed depth its precision.
    if (target.HasDepthBuffer()) AttachRenderbuffer(target, copy, GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH32F_STENCIL8);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // The framebuffer keeps its name after a failure, so it is not rebuilt, or logged again,
        // at each use.
        LogError("Can't draw into texture '{0}' of {1}x{2}", target.name, target.Width(), target.Height());
    }
}

/// The channels lie one after another in one buffer.
void UploadVertices(const MeshData& data, GLenum usage) {
    const auto sizeOf = [](const auto&... channels) { return (std::span(channels).size_bytes() + ...); };
    const size_t size = sizeOf(data.positions, data.normals, data.tangents, data.uvs, data.colors, data.extras);
    // Reserves the whole size first, so that each channel can be copied to its own offset. The
    // vertex array and the buffer must both be bound, because the attribute pointers below record
    // the pair.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size), nullptr, usage);

    size_t offset = 0;
    const auto upload = [&]<class Vector>(Attribute location, const std::vector<Vector>& channel) {
        // A disabled attribute reads one constant for all vertices; Bind makes that white for
        // colours.
        if (channel.empty()) return glDisableVertexAttribArray(location);
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(sizeOf(channel)), channel.data());
        glVertexAttribPointer(location, Vector::length(), GL_FLOAT, GL_FALSE, 0, reinterpret_cast<void*>(offset));
        glEnableVertexAttribArray(location);
        // If 100 positions of three floats come first, the next channel starts at byte 1200. Empty
        // channels take no room.
        offset += sizeOf(channel);
    };
    upload(kPosition, data.positions);
    upload(kNormal, data.normals);
    upload(kTangent, data.tangents);
    upload(kUv, data.uvs);
    upload(kColor, data.colors);
    upload(kExtra, data.extras);
}

template <class Index>
void UploadIndices(const std::vector<Index>& indices, GLenum usage) {
    // The vertex array remembers this buffer binding, so the mesh's own array must be bound during
    // the upload.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(Index)), indices.data(), usage);
}

GLint MinificationFilter(TextureFilter filter, bool mipmaps) {
    // Also serves magnification, with mipmaps off, as only the two plain filters are valid there.
    if (filter == TextureFilter::Point) return mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    if (!mipmaps) return GL_LINEAR;
    return filter == TextureFilter::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
}

}  // namespace

void GlBin::Add(GlKind kind, GLuint name) {
    // Guards against copies that are destroyed on other threads while the device empties the bin.
    const std::scoped_lock lock(mMutex);
    mNames.emplace_back(kind, name);
}

void GlBin::Empty() {
    // The context must be current here, as these are the calls that really delete.
    const std::scoped_lock lock(mMutex);
    for (const auto& [kind, name] : mNames) {
        switch (kind) {
            case GlKind::Buffer: glDeleteBuffers(1, &name); break;
            case GlKind::Texture: glDeleteTextures(1, &name); break;
            case GlKind::Framebuffer: glDeleteFramebuffers(1, &name); break;
            case GlKind::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
            case GlKind::VertexArray: glDeleteVertexArrays(1, &name); break;
            case GlKind::Sampler: glDeleteSamplers(1, &name); break;
        }
    }
    // OpenGL may hand a deleted name out again, so keeping it here would later delete an unrelated
    // object.
    mNames.clear();
}

GlCopy::~GlCopy() {
    // Calls no OpenGL, so it may run on a thread without a context. The shared pointer keeps the
    // bin alive even when the device has gone.
    for (const auto& [kind, name] : mNames) mBin->Add(kind, name);
}

GLuint GlCopy::Generate(GlKind kind) {
    GLuint name = 0;
    switch (kind) {
        case GlKind::Buffer: glGenBuffers(1, &name); break;
        case GlKind::Texture: glGenTextures(1, &name); break;
        case GlKind::Framebuffer: glGenFramebuffers(1, &name); break;
        case GlKind::Renderbuffer: glGenRenderbuffers(1, &name); break;
        case GlKind::VertexArray: glGenVertexArrays(1, &name); break;
        case GlKind::Sampler: glGenSamplers(1, &name); break;
    }
    // Recording the name is what gets it deleted, so objects of a copy have to be generated here.
    mNames.emplace_back(kind, name);
    return name;
}

GLenum InternalFormat(TextureFormat format) { return FormatOf(format).internal; }

GlResources::GlResources(int maxAnisotropy, bool blendsMipLevels)
    : mEmptyVertexArray(mShared->Generate(GlKind::VertexArray)),
      mMaxAnisotropy(maxAnisotropy),
      mBlendsMipLevels(blendsMipLevels) {}

GlResources::~GlResources() {
    // The shared copy must drop its samplers and its vertex array into the bin before the bin is
    // emptied for the last time.
    mShared.reset();
    mBin->Empty();
}

template <class Copy>
Copy& GlResources::CopyOf(const GraphicsResource& resource) {
    // A resource can outlive one device and be drawn by the next.
    const auto* copy = static_cast<const GlCopy*>(resource.deviceCopy.get());
    // A copy from another device is replaced; its names go to that device's bin, as they mean
    // nothing in this context.
    if (!copy || !copy->BelongsTo(*mBin)) resource.deviceCopy = std::make_unique<Copy>(mBin);
    // The cast is unchecked, so a kind of resource must always be asked for with the same copy
    // type: both textures and render textures use GlTexture.
    return static_cast<Copy&>(*resource.deviceCopy);
}

GlTexture& GlResources::Get(const Texture& texture) {
    auto& copy = CopyOf<GlTexture>(texture);
    AllocateTexture(texture, copy);
    // The exchange stores the new version and compares the old one, so texels go up once for each
    // change. A new copy starts at version 0.
    if (std::exchange(copy.version, texture.Version()) != texture.Version()) UploadTexels(texture, copy);
    // Rebuilding waits until someone samples the texture, so many passes into a target cost one
    // rebuild. The flag is cleared even when there is just one level.
    if (std::exchange(copy.mipmapsStale, false) && texture.MipCount() > 1) {
        BindToScratchUnit(copy.texture);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    return copy;
}

GlTexture& GlResources::GetTarget(const RenderTexture& target) {
    auto& copy = CopyOf<GlTexture>(target);
    // Mipmaps are left alone here, since the caller is about to draw into the target or read its
    // level 0.
    if (!copy.framebuffer) CreateFramebuffer(target, copy);
    return copy;
}

const GlMesh& GlResources::Bind(const Mesh& mesh) {
    auto& copy = CopyOf<GlMesh>(mesh);
    const bool isNew = copy.vertexArray == 0;
    if (isNew) {
        copy.vertexArray = copy.Generate(GlKind::VertexArray);
        copy.vertices = copy.Generate(GlKind::Buffer);
        copy.indices = copy.Generate(GlKind::Buffer);
    }
    // Must come before the uploads, whose attribute pointers and index buffer are stored in the
    // bound vertex array.
    glBindVertexArray(copy.vertexArray);

    const MeshData& data = mesh.Data();
    // The constant colour belongs to the context and not to the vertex array, so it is set at
    // every bind and not just on upload.
    if (data.colors.empty()) glVertexAttrib4f(kColor, 1, 1, 1, 1);
    // An unchanged mesh ends here, and a faulty one keeps its drawable flag at false until its
    // version changes.
    if (std::exchange(copy.version, mesh.Version()) == mesh.Version()) return copy;

    const std::string fault = data.FindFault();
    // Logs when a mesh is new or was drawable until now, so one that is edited every frame and
    // stays faulty is reported once.
    if (!fault.empty() && (isNew || copy.drawable)) LogError("Can't draw mesh '{0}': {1}", mesh.name, fault);
    copy.drawable = fault.empty();
    if (!copy.drawable) return copy;

    // A second upload shows that the mesh changes, so the driver is told to expect more.
    const GLenum usage = isNew ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    glBindBuffer(GL_ARRAY_BUFFER, copy.vertices);
    UploadVertices(data, usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indices);
    // With 65535 vertices the highest index is 65534, which still fits; one more vertex would need
    // 65535, the restart value.
    copy.shortIndices = data.positions.size() <= kMostVerticesForShortIndices;
    if (copy.shortIndices) {
        // The member vector keeps its memory between uploads, so narrowing the indices rarely
        // allocates.
        mShortIndices.assign(data.indices.begin(), data.indices.end());
        UploadIndices(mShortIndices, usage);
    } else {
        UploadIndices(data.indices, usage);
    }
    return copy;
}

GLuint GlResources::Get(const ComputeBuffer& buffer) {
    auto& copy = CopyOf<GlBuffer>(buffer);
    if (std::exchange(copy.version, buffer.Version()) == buffer.Version()) return copy.buffer;

    const bool isNew = copy.buffer == 0;
    if (isNew) copy.buffer = copy.Generate(GlKind::Buffer);
    // This changes the general binding only; the numbered binding points that GlProgram::Use has
    // already filled stay as they are.
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, copy.buffer);
    // The storage is sized once. Later versions overwrite it from the start, and a buffer without
    // bytes begins with undefined contents for a shader to fill.
    if (isNew) glBufferData(GL_SHADER_STORAGE_BUFFER, GLsizeiptr(buffer.SizeInBytes()), nullptr, GL_DYNAMIC_COPY);
    if (const auto bytes = buffer.Bytes(); !bytes.empty()) {
        glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, GLsizeiptr(bytes.size()), bytes.data());
    }
    return copy.buffer;
}

GLuint GlResources::SamplerFor(const Texture& texture, bool compare) {
    // The key is reduced to what will really take effect before the lookup, so differing requests
    // can share a sampler: with a limit of 8, anisotropy 8 and 16 give one key, and 0 becomes 1.
    SamplerKey key{texture.sampling, texture.MipCount() > 1, compare};
    key.sampling.anisotropy = Clamp(key.sampling.anisotropy, 1, mMaxAnisotropy);
    if (!mBlendsMipLevels && key.sampling.filter == TextureFilter::Trilinear)
        key.sampling.filter = TextureFilter::Bilinear;
    // Depths themselves can't be filtered, only the results of comparing with them.
    if (IsDepthFormat(texture.Format()) && !compare) key.sampling.filter = TextureFilter::Point;

    // A missing key is inserted with name 0, which OpenGL never generates, so 0 means the sampler
    // is yet to be made.
    GLuint& sampler = mSamplers[key];
    if (sampler) return sampler;
    sampler = mShared->Generate(GlKind::Sampler);
    const GLint wrap = key.sampling.wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, MinificationFilter(key.sampling.filter, key.mipmaps));
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, MinificationFilter(key.sampling.filter, false));
    // The comparison function keeps its default, which passes when the reference is at most the
    // stored depth. That suits shadow maps, drawn with ordinary depth, and makes the all-ones
    // fallback fully lit.
    if (compare) glSamplerParameteri(sampler, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // The parameter exists only with the extension; without it the limit is 1 and this is skipped.
    if (key.sampling.anisotropy > 1) {
        glSamplerParameteri(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, key.sampling.anisotropy);
    }
    return sampler;
}

}  // namespace qlor
