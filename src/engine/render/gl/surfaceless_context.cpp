/*
 * Makes an OpenGL ES context through EGL with no surface to draw to, so drawing has to go to
 * framebuffer objects. The constructor either finishes with the context current or throws, and the
 * destructor undoes only the context.
 */
#include "engine/render/gl/surfaceless_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/core/error.h"

namespace qlor {
namespace {

[[noreturn]] void Fail(std::string_view step) {
    throw Error(
        "Drawing without a display needs an EGL driver with OpenGL ES 3.2 and the surfaceless platform, such "
        "as Mesa's: can't {0} (EGL error {1})",
        step, eglGetError());
}

}  // namespace

SurfacelessContext::SurfacelessContext() {
    mDisplay = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
    if (!mDisplay || !eglInitialize(mDisplay, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_ES_API)) Fail("start EGL");

    // EGL asks for window support unless told otherwise, which a platform without windows can't be
    // expected to offer.
    const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
    EGLint count = 0;
    // Finding no match still counts as success, so the count is checked as well.
    if (!eglChooseConfig(mDisplay, wanted, &mConfig, 1, &count) || count == 0) Fail("find a configuration");

    const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 2, EGL_NONE};
    mContext = eglCreateContext(mDisplay, mConfig, EGL_NO_CONTEXT, version);
    if (!mContext) Fail("create a context");
    if (!eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, mContext)) {
        // The destructor does not run when the constructor throws, so the context must go here.
        eglDestroyContext(mDisplay, mContext);
        Fail("use the context");
    }
}

// The display is shared by the whole process, so it is left open.
SurfacelessContext::~SurfacelessContext() {
    // EGL puts off destroying a context while it is current, so it is released first.
    if (eglGetCurrentContext() == mContext) eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(mDisplay, mContext);
}

}  // namespace qlor
