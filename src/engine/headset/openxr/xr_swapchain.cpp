/*
 * Wraps an OpenXR swapchain for drawing with OpenGL. The constructor settles the format, creates
 * the swapchain and puts a framebuffer around each of its textures. For a frame, Acquire hands out
 * a picture and Release gives it back; between the two, mHeld remembers it. Construction and
 * destruction call OpenGL, so both need the graphics context to be current.
 */
#include "engine/headset/openxr/xr_swapchain.h"

#include <algorithm>

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#define XR_USE_GRAPHICS_API_OPENGL
#define XR_USE_GRAPHICS_API_OPENGL_ES
#include <openxr/openxr_platform.h>

namespace qlor::xr {
namespace {

/// sRGB where the runtime has it; otherwise 8-bit linear, into which the game writes the sRGB curve by itself.
GLenum ChooseFormat(XrSession session) {
    const auto formats = Enumerate<std::int64_t>(
        "xrEnumerateSwapchainFormats", [&](auto... list) { return xrEnumerateSwapchainFormats(session, list...); });
    // The order here decides, not the runtime's: sRGB wins even if GL_RGBA8 is listed first.
    for (const GLenum format : {GL_SRGB8_ALPHA8, GL_RGBA8}) {
        if (std::ranges::count(formats, format) > 0) return format;
    }
    throw Error("The OpenXR runtime has no pictures with 8 bits for each colour");
}

// The OpenGL and OpenGL ES structures differ in type, but both have `image`. `blank` brings the
// type tag that OpenXR wants in each element before the call.
template <class XrImage>
std::vector<Swapchain::Image> ListImages(XrSwapchain swapchain, const XrImage& blank) {
    const auto list = [&](std::uint32_t capacity, std::uint32_t* count, XrImage* items) {
        return xrEnumerateSwapchainImages(swapchain, capacity, count,
                                          reinterpret_cast<XrSwapchainImageBaseHeader*>(items));
    };
    std::vector<Swapchain::Image> images;
    for (const XrImage& image : Enumerate("xrEnumerateSwapchainImages", list, blank)) images.push_back({image.image});
    return images;
}

}  // namespace

Swapchain::Swapchain(const Runtime& runtime, int2 size, bool isFoveated) : mRuntime(runtime), mSize(size) {
    const GLenum format = ChooseFormat(runtime.Session());
    mEncodesSrgb = format == GL_SRGB8_ALPHA8;
    // Declared outside the condition because `info` may point to it until xrCreateSwapchain
    // returns. It is chained only when asked for, as it belongs to an optional extension.
    XrSwapchainCreateInfoFoveationFB foveation{.type = XR_TYPE_SWAPCHAIN_CREATE_INFO_FOVEATION_FB,
                                               .flags = XR_SWAPCHAIN_CREATE_FOVEATION_SCALED_BIN_BIT_FB};
    const XrSwapchainCreateInfo info{
        .type = XR_TYPE_SWAPCHAIN_CREATE_INFO,
        .next = isFoveated ? &foveation : nullptr,
        .usageFlags = XR_SWAPCHAIN_USAGE_COLOR_ATTACHMENT_BIT | XR_SWAPCHAIN_USAGE_SAMPLED_BIT,
        .format = format,
        .sampleCount = 1,
        .width = static_cast<std::uint32_t>(size.x),
        .height = static_cast<std::uint32_t>(size.y),
        .faceCount = 1,
        .arraySize = 1,
        .mipCount = 1};
    XrSwapchain handle = XR_NULL_HANDLE;
    Check(xrCreateSwapchain(runtime.Session(), &info, &handle), "xrCreateSwapchain");
    mHandle.reset(handle);

    // The structure has to suit the graphics binding that the session was made with.
    mImages = runtime.SpeaksGles()
                  ? ListImages(handle, XrSwapchainImageOpenGLESKHR{XR_TYPE_SWAPCHAIN_IMAGE_OPENGL_ES_KHR})
                  : ListImages(handle, XrSwapchainImageOpenGLKHR{XR_TYPE_SWAPCHAIN_IMAGE_OPENGL_KHR});
    // The runtime picks which picture comes next, so each gets its framebuffer beforehand. The
    // last one is left bound.
    for (Image& image : mImages) {
        glGenFramebuffers(1, &image.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, image.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, image.texture, 0);
    }
}

Swapchain::~Swapchain() {
    // The textures are the runtime's and go with the swapchain, which mHandle destroys after this
    // body has run.
    for (const Image& image : mImages) glDeleteFramebuffers(1, &image.framebuffer);
}

Swapchain::Image Swapchain::Acquire() {
    if (mHeld) return *mHeld;
    const XrSwapchainImageAcquireInfo acquire{XR_TYPE_SWAPCHAIN_IMAGE_ACQUIRE_INFO};
    std::uint32_t index = 0;
    Check(xrAcquireSwapchainImage(mHandle.get(), &acquire, &index), "xrAcquireSwapchainImage");
    // Acquiring only names the picture; the runtime may still be reading from it until this wait
    // is over.
    const XrSwapchainImageWaitInfo wait{.type = XR_TYPE_SWAPCHAIN_IMAGE_WAIT_INFO, .timeout = XR_INFINITE_DURATION};
    Check(xrWaitSwapchainImage(mHandle.get(), &wait), "xrWaitSwapchainImage");
    return mHeld.emplace(mImages.at(index));
}

// Needs an Acquire first: OpenXR refuses to release a picture that was not acquired and waited
// for.
void Swapchain::Release() {
    mHeld.reset();
    const XrSwapchainImageReleaseInfo release{XR_TYPE_SWAPCHAIN_IMAGE_RELEASE_INFO};
    Check(xrReleaseSwapchainImage(mHandle.get(), &release), "xrReleaseSwapchainImage");
}

void Swapchain::SetFoveation(int level) {
    // The extension's highest level stands for both 3 and 4.
    XrFoveationLevelProfileCreateInfoFB levelInfo{.type = XR_TYPE_FOVEATION_LEVEL_PROFILE_CREATE_INFO_FB,
                                                  .level = static_cast<XrFoveationLevelFB>(Clamp<int>(
                                                      level, XR_FOVEATION_LEVEL_NONE_FB, XR_FOVEATION_LEVEL_HIGH_FB))};
    const XrFoveationProfileCreateInfoFB info{.type = XR_TYPE_FOVEATION_PROFILE_CREATE_INFO_FB, .next = &levelInfo};
    XrSwapchainStateFoveationFB state{XR_TYPE_SWAPCHAIN_STATE_FOVEATION_FB};
    // Creating fills in state.profile, which the update then applies. The profile is not kept
    // beyond that.
    QLOR_XR_EXTENSION(mRuntime, xrCreateFoveationProfileFB, mRuntime.Session(), &info, &state.profile);
    QLOR_XR_EXTENSION(mRuntime, xrUpdateSwapchainFB, mHandle.get(),
                      reinterpret_cast<XrSwapchainStateBaseHeaderFB*>(&state));
    QLOR_XR_EXTENSION(mRuntime, xrDestroyFoveationProfileFB, state.profile);
}

}  // namespace qlor::xr
