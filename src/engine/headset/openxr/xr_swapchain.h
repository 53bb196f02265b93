#pragma once

#include <optional>
#include <vector>

#include "engine/headset/openxr/xr_runtime.h"

namespace qlor::xr {

/// A ring of pictures that the game draws into and the runtime shows. They hold sRGB-encoded colour: written through an
/// sRGB format where the runtime has one, and otherwise encoded by whoever draws.
class Swapchain {
public:
    struct Image {
        unsigned texture = 0;
        unsigned framebuffer = 0;
    };

    Swapchain(const Runtime& runtime, int2 size, bool isFoveated = false);
    ~Swapchain();

    /// Waits for a picture to draw into. It is the game's until `Release`; asked again before that, as after a frame
    /// whose drawing failed, this gives the same one.
    Image Acquire();
    void Release();

    int2 Size() const { return mSize; }
    /// True: writing linear light stores it encoded. False: a shader must apply the sRGB curve before writing.
    bool EncodesSrgb() const { return mEncodesSrgb; }
    /// The whole of the picture that was released last.
    XrSwapchainSubImage Latest() const { return {mHandle.get(), {{0, 0}, {mSize.x, mSize.y}}, 0}; }

    /// 0 to 4. Only for a swapchain that was made foveated.
    void SetFoveation(int level);

private:
    const Runtime& mRuntime;
    int2 mSize;
    bool mEncodesSrgb = true;
    Owned<XrSwapchain, xrDestroySwapchain> mHandle;
    std::vector<Image> mImages;
    std::optional<Image> mHeld;
};

}  // namespace qlor::xr
