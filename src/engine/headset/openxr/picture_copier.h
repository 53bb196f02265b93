#pragma once

#include "engine/math/math.h"

namespace qlor::xr {

/// Stretches a texture over a framebuffer, in the OpenGL context that was current when it was made.
class PictureCopier {
public:
    struct Job {
        unsigned texture = 0;
        unsigned framebuffer = 0;
        int2 size{0};  ///< Of the framebuffer.
        /// The share of the texture's width and height that is taken, about its centre.
        float2 crop{1};
        /// Multiplies the linear colour.
        float4 factor{1};
        bool applySrgbCurve = false;
    };

    PictureCopier();
    ~PictureCopier();
    PictureCopier(const PictureCopier&) = delete;
    PictureCopier& operator=(const PictureCopier&) = delete;

    /// Leaves the bindings, the viewport and the switches changed.
    void Copy(const Job& job) const;

private:
    unsigned mProgram = 0;
    unsigned mSampler = 0;
    unsigned mVertexArray = 0;
};

}  // namespace qlor::xr
