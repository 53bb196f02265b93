#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/resources/compute_buffer.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/texture.h"

namespace qlor {

enum class GlKind { Buffer, Texture, Framebuffer, Renderbuffer, VertexArray, Sampler };

/// Names that their owners have dropped. A resource may end on any thread, or after the context, so it only leaves its
/// names here for the device to delete.
class GlBin {
public:
    void Add(GlKind kind, GLuint name);
    void Empty();

private:
    std::mutex mMutex;
    std::vector<std::pair<GlKind, GLuint>> mNames;
};

/// The OpenGL objects of one resource.
class GlCopy : public DeviceCopy {
public:
    explicit GlCopy(std::shared_ptr<GlBin> bin) : mBin(std::move(bin)) {}
    ~GlCopy() override;

    /// A new name, which is deleted with this copy.
    GLuint Generate(GlKind kind);
    bool BelongsTo(const GlBin& bin) const { return mBin.get() == &bin; }

    unsigned version = 0;  ///< The resource's, when it was last uploaded.

private:
    std::shared_ptr<GlBin> mBin;
    std::vector<std::pair<GlKind, GLuint>> mNames;
};

struct GlTexture : GlCopy {
    using GlCopy::GlCopy;

    GLuint texture = 0;
    GLuint framebuffer = 0;
    bool mipmapsStale = false;
};

struct GlMesh : GlCopy {
    using GlCopy::GlCopy;

    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    bool shortIndices = false;
    bool drawable = false;
};

struct GlBuffer : GlCopy {
    using GlCopy::GlCopy;

    GLuint buffer = 0;
};

GLenum InternalFormat(TextureFormat format);

/// Makes and updates the device's copies of resources. It leaves the textures that draws have bound alone.
class GlResources {
public:
    /// Without `blendsMipLevels` a trilinear texture reads its nearest mip level only, at half the cost for a
    /// processor that draws the pixels.
    GlResources(int maxAnisotropy, bool blendsMipLevels);
    ~GlResources();

    /// Ready to be sampled.
    GlTexture& Get(const Texture& texture);
    /// With its framebuffer, which it may leave bound.
    GlTexture& GetTarget(const RenderTexture& target);
    /// Binds the mesh's vertex array.
    const GlMesh& Bind(const Mesh& mesh);
    void BindNoMesh() const { glBindVertexArray(mEmptyVertexArray); }
    GLuint Get(const ComputeBuffer& buffer);
    /// `compare` makes it a shadow sampler.
    GLuint SamplerFor(const Texture& texture, bool compare);

    void DeleteDropped() { mBin->Empty(); }

private:
    struct SamplerKey {
        Sampling sampling;
        bool mipmaps;
        bool compare;

        auto operator<=>(const SamplerKey&) const = default;
    };

    template <class Copy>
    Copy& CopyOf(const GraphicsResource& resource);

    std::shared_ptr<GlBin> mBin = std::make_shared<GlBin>();
    std::unique_ptr<GlCopy> mShared = std::make_unique<GlCopy>(mBin);
    GLuint mEmptyVertexArray;
    int mMaxAnisotropy;
    bool mBlendsMipLevels;
    std::map<SamplerKey, GLuint> mSamplers;
    std::vector<uint16_t> mShortIndices;
};

}  // namespace qlor
