#pragma once

#include <vector>

#include "engine/render/device/device.h"
#include "engine/render/gl/gl_resources.h"

namespace qlor {

/// One compiled variant of a shader, and where its inputs go.
class GlProgram {
public:
    /// A failure is logged, and leaves a program that refuses to be used.
    GlProgram(const Shader& shader, const KeywordSet& keywords, bool compute);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    const KeywordSet& Keywords() const { return mKeywords; }

    /// Makes the program current and gives it its inputs. False if it can't run: it did not compile, or it lacks a
    /// buffer or an image, which is logged once.
    bool Use(const ShaderInputs& inputs, GlResources& resources);

private:
    struct NumberSlot {
        UniformId id;
        GLint location;
        GLenum type;
        int width;
        int count;
    };
    struct ResourceSlot {
        UniformId id;
        GLuint unit;
        bool shadow = false;
    };

    bool Attach(ShaderStage stage);
    bool Link();
    void FindUniforms();
    void FindStorageBlocks();
    void Upload(const NumberSlot& slot, PropertyBlock::Numbers numbers);
    void BindSampler(const ResourceSlot& slot, const Texture* texture, GlResources& resources) const;
    bool Lacks(const ResourceSlot& slot);

    const Shader& mShader;
    KeywordSet mKeywords;
    GLuint mProgram;
    bool mLinked = false;
    bool mLackWasLogged = false;
    std::vector<NumberSlot> mNumbers;
    std::vector<ResourceSlot> mSamplers;
    std::vector<ResourceSlot> mImages;
    std::vector<ResourceSlot> mBuffers;
    std::vector<float> mPacked;
    std::vector<GLint> mIntegers;
};

}  // namespace qlor
