/*
 * Carries out drawing, compute, copying and readback through OpenGL ES. Starting a pass binds a
 * framebuffer and forgets the render state applied so far; a draw then picks a compiled program
 * variant, has it bind the inputs, applies state if that differs from the last draw's, and issues
 * the call. Compute jobs use the same variant cache and share one barrier at the end of a batch.
 * Presenting and reading back first resolve a multisampled picture into a shared one. Copies and
 * presenting rebind framebuffers, so draws that follow them need a new pass.
 */
#include "engine/render/gl/gl_device.h"

#include <list>
#include <optional>
#include <unordered_map>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_state.h"
#include "engine/render/gl/surfaceless_context.h"
#include "engine/render/shading/material.h"

namespace qlor {
namespace {

constexpr int kRequiredVersion = 32;
constexpr int kHardwareEyeSamples = 4;

std::string_view GlText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // A string_view can't be built from a null pointer, so a failed query yields a word that can
    // still be searched and logged.
    return text ? text : "none";
}

int GlInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

DeviceFeatures FindFeatures() {
    // epoxy gives ten times the major version plus the minor, so 3.1 arrives as 31 and is refused.
    // Desktop OpenGL is refused whatever its version.
    if (epoxy_is_desktop_gl() || epoxy_gl_version() < kRequiredVersion) {
        throw Error("A graphics driver with OpenGL ES 3.2 is needed; this one has {0}", GlText(GL_VERSION));
    }
    const auto isNamed = [](std::string_view name) { return GlText(GL_RENDERER).find(name) != std::string::npos; };
    const bool software = isNamed("llvmpipe") || isNamed("softpipe") || isNamed("SwiftShader");
    // The constant is an upper limit: a driver that offers 2 samples gets 2, one that offers 8
    // gets 4.
    return {.zeroToOneDepth = epoxy_has_gl_extension("GL_EXT_clip_control"),
            .software = software,
            .eyeSamples = software ? 1 : std::min(kHardwareEyeSamples, GlInteger(GL_MAX_SAMPLES))};
}

int MaxAnisotropy(const DeviceFeatures& features) {
    // A limit of 1 turns anisotropic filtering off, because SamplerFor clamps requests to it and
    // then leaves the parameter unset. The query below is valid only with the extension.
    if (features.software || !epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) return 1;
    return GlInteger(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT);
}

class GlDevice final : public Device {
public:
    explicit GlDevice(std::unique_ptr<SurfacelessContext> context)
        : mContext(std::move(context)),
          mFeatures(FindFeatures()),
          mResources(MaxAnisotropy(mFeatures), !mFeatures.software) {
        LogInfo("Drawing with {0}, {1}", GlText(GL_RENDERER), GlText(GL_VERSION));
        if (mFeatures.zeroToOneDepth) {
            // Mapping clip depth straight to 0..1 keeps the fine steps that floating-point depth
            // has near zero, which reversed depth relies on for far surfaces. The default -1..1
            // range is scaled and shifted, which rounds them away.
            glClipControlEXT(GL_LOWER_LEFT_EXT, GL_ZERO_TO_ONE_EXT);
        } else {
            LogWarning("The graphics driver lacks GL_EXT_clip_control: distant surfaces may flicker");
        }
    }

    DeviceFeatures Features() const override { return mFeatures; }

    void BeginPass(const Pass& pass) override {
        // Deleting happens here because this runs on the device's thread with the context current,
        // whereas resources may be dropped elsewhere.
        mResources.DeleteDropped();
        GlTexture& target = mResources.GetTarget(*pass.target);
        // The pass will change level 0, so the smaller levels are rebuilt when the texture is next
        // fetched for sampling.
        target.mipmapsStale = true;
        StartPass(target.framebuffer, pass);
    }

    void Draw(const DrawCall& call) override {
        // A program that can't run skips the draw before any state is touched.
        if (!ProgramFor(*call.inputs.shader, call.inputs.keywords, false).Use(call.inputs, mResources)) return;
        ApplyState(call);
        if (!call.mesh) {
            mResources.BindNoMesh();
            // Three vertices without attributes make one triangle; the vertex shader has to derive
            // their positions from the vertex index.
            return glDrawArrays(GL_TRIANGLES, 0, 3);
        }

        const GlMesh& mesh = mResources.Bind(*call.mesh);
        if (!mesh.drawable) return;
        const SubMesh part = call.mesh->Data().SubMeshAt(call.subMesh);
        // OpenGL wants the start in bytes: a first index of 6 is byte 12 with 16-bit indices and
        // byte 24 with 32-bit ones.
        const size_t offset = size_t(part.firstIndex) * (mesh.shortIndices ? sizeof(uint16_t) : sizeof(uint32_t));
        glDrawElements(part.topology == Topology::Lines ? GL_LINES : GL_TRIANGLES, part.indexCount,
                       mesh.shortIndices ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, reinterpret_cast<void*>(offset));
    }

    void Dispatch(const ShaderInputs& inputs, const ComputeJob& job) override {
        if (!ProgramFor(*inputs.shader, inputs.keywords, true).Use(inputs, mResources)) return;
        glDispatchCompute(job.groupsX, job.groupsY, job.groupsZ);
    }

    void EndDispatches() override {
        // Dispatch issues no barrier itself, so results written by shaders are only sure to be
        // seen by later buffer reads, texture fetches, image accesses and framebuffer use after
        // this call.
        glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_TEXTURE_FETCH_BARRIER_BIT |
                        GL_SHADER_IMAGE_ACCESS_BARRIER_BIT | GL_FRAMEBUFFER_BARRIER_BIT);
    }

    void Compile(const Shader& shader, const KeywordSet& keywords, bool compute) override {
        // The result is dropped on purpose: the variant stays in the cache, and a later draw with
        // equal keywords finds it without compiling.
        ProgramFor(shader, keywords, compute);
    }

    int CompiledVariants() const override { return mCompiledVariants; }

    void Copy(const RenderTexture& source, const RenderTexture& destination) override {
        const GLuint from = mResources.GetTarget(source).framebuffer;
        GlTexture& to = mResources.GetTarget(destination);
        to.mipmapsStale = true;
        CopyColors(from, to.framebuffer, source);
    }

    void Present(const RenderTexture& picture, unsigned framebuffer, bool framebufferEncodesSrgb) override {
        // Resolving comes before StartPass because it may blit, which would replace the
        // framebuffer bound for the pass.
        const RenderTexture& resolved = Resolved(picture);
        if (framebufferEncodesSrgb) return CopyColors(mResources.GetTarget(resolved).framebuffer, framebuffer, picture);

        // The block does not outlive the picture, so it need not own it.
        PropertyBlock source;
        source.SetTexture(kMainTexture, {std::shared_ptr<Texture>(), const_cast<RenderTexture*>(&resolved)});
        StartPass(framebuffer, {.viewport = {0, 0, picture.Width(), picture.Height()}});
        // With no mesh this draws the single triangle that covers the viewport, and the shader
        // does the encoding that the framebuffer won't do.
        Draw({.inputs = {.shader = &mEncodeSrgb, .blocks = {&source}}, .state = RenderState::Flat(BlendMode::Opaque)});
    }

    unsigned NativeName(const Texture& texture) override { return mResources.Get(texture).texture; }

    Image ReadPixels(const RenderTexture& target) override {
        Image image(target.Width(), target.Height());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, mResources.GetTarget(Resolved(target)).framebuffer);
        // A row takes four bytes a pixel, so the default pack alignment of 4 adds no padding. Rows
        // arrive bottom first, as OpenGL counts them.
        glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
        Finish();
        return image;
    }

    void Finish() override {
        glFinish();
        // glGetError also clears the error it returns, so a later call doesn't report it again.
        if (const GLenum error = glGetError()) LogError("OpenGL reported error {0}", error);
    }

private:
    // What the last draw set, after any stencil override. Comparing it lets draws with equal state
    // skip the OpenGL calls.
    struct AppliedState {
        RenderState state;
        bool mirrored;

        bool operator==(const AppliedState&) const = default;
    };

    GlProgram& ProgramFor(const Shader& shader, const KeywordSet& keywords, bool compute) {
        // A list keeps references to its programs valid as it grows, and never needs to move them,
        // which GlProgram forbids. Variants that failed to compile stay here too, so they are not
        // compiled again at each draw.
        std::list<GlProgram>& variants = mPrograms[&shader];
        for (GlProgram& variant : variants) {
            if (variant.Keywords() == keywords) return variant;
        }
        ++mCompiledVariants;
        return variants.emplace_back(shader, keywords, compute);
    }

    /// Assumes nothing about OpenGL's state, which the headset changes between frames.
    void StartPass(GLuint framebuffer, const Pass& pass) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        // Depth-only targets, such as shadow maps, keep ordinary depth; colour targets and the
        // bare framebuffer of Present use reversed depth.
        mReversedDepth = !pass.target || !IsDepthFormat(pass.target->Format());
        StartGlPass(pass, mReversedDepth);
        // An empty optional equals no state, so the first draw of the pass applies its state in
        // full.
        mApplied.reset();
    }

    void ApplyState(const DrawCall& call) {
        AppliedState wanted{call.state, call.mirrored};
        // A uniform can replace the material's stencil test. Its number is clamped to the enum's
        // range before the cast, so an out-of-range value becomes Never or Always.
        if (const auto test = call.inputs.FindNumbers(call.state.stencil.testUniform); test.count > 0) {
            wanted.state.stencil.test =
                Comparison(Clamp(ToInt(*test.data), int(Comparison::Never), int(Comparison::Always)));
        }
        if (wanted == mApplied) return;
        ApplyGlState(wanted.state, mReversedDepth, wanted.mirrored);
        mApplied = wanted;
    }

    static void CopyColors(GLuint from, GLuint to, const Texture& size) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        // The scissor box would clip the blit. Equal rectangles and nearest filtering are what
        // OpenGL ES demands when the source is multisampled.
        glDisable(GL_SCISSOR_TEST);
        const int width = size.Width(), height = size.Height();
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

    /// The target itself, or a copy with one sample a pixel that lasts until the next call.
    const RenderTexture& Resolved(const RenderTexture& target) {
        if (target.Samples() <= 1) return target;
        // One texture serves all callers and is refitted to each target, so a reference from an
        // earlier call must not be kept.
        Refit(mResolved, {.width = target.Width(), .height = target.Height(), .format = target.Format()});
        Copy(target, *mResolved);
        return *mResolved;
    }

    // Members are made in this order and destroyed in reverse. The context has to exist before the
    // features are queried and outlast the resources; the resolved texture goes before the
    // resources, whose destructor then deletes its names.
    std::unique_ptr<SurfacelessContext> mContext;
    DeviceFeatures mFeatures;
    GlResources mResources;
    std::unordered_map<const Shader*, std::list<GlProgram>> mPrograms;
    int mCompiledVariants = 0;
    const Shader& mEncodeSrgb = Shader::Find("engine/encode_srgb");
    std::shared_ptr<RenderTexture> mResolved;
    bool mReversedDepth = true;
    std::optional<AppliedState> mApplied;
};

}  // namespace

// With no context of its own, the device draws with the one the caller has made current.
std::unique_ptr<Device> MakeGlDevice() { return std::make_unique<GlDevice>(nullptr); }

std::unique_ptr<Device> MakeSurfacelessGlDevice() {
    return std::make_unique<GlDevice>(std::make_unique<SurfacelessContext>());
}

}  // namespace qlor
