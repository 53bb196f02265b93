/*
 * Connects to an OpenXR runtime in steps that build on one another. The instance comes first, with
 * whichever of the wanted extensions the runtime offers; then the headset, the graphics
 * requirements, the window and last the session. The mOffers flags set in CreateInstance steer the
 * later steps: which kind of context the window gets, which requirements are asked for and which
 * graphics binding the session is made with. A step that fails ends the construction.
 */
#include "engine/headset/openxr/xr_runtime.h"

#include <algorithm>
#include <cstdlib>

#include <epoxy/egl.h>
#include <epoxy/glx.h>

#define XR_USE_GRAPHICS_API_OPENGL
#define XR_USE_GRAPHICS_API_OPENGL_ES
#define XR_USE_PLATFORM_EGL
#define XR_USE_PLATFORM_XLIB
#include <openxr/openxr_platform.h>

namespace qlor::xr {
namespace {

/// Picks the extensions to switch on from those that the runtime offers.
class ExtensionChoice {
public:
    /// Takes all of `names` or none.
    bool Take(std::initializer_list<const char*> names) {
        const auto isOffered = [this](std::string_view name) {
            return std::ranges::any_of(mOffered, [&](const auto& offer) { return name == offer.extensionName; });
        };
        // Checks all the names before adding one, so a group such as the three for foveation is
        // never half switched on.
        if (!std::ranges::all_of(names, isOffered)) return false;
        taken.insert(taken.end(), names);
        return true;
    }

    // Holds the callers' pointers without copying the text, which suits the string literals passed
    // in here.
    std::vector<const char*> taken;

private:
    // Asked once, as the object is made. This is the constructor's first call into OpenXR, so a
    // missing runtime shows up here, and the label is worded for that.
    std::vector<XrExtensionProperties> mOffered = Enumerate<XrExtensionProperties>(
        "Finding an OpenXR runtime",
        [](auto... list) { return xrEnumerateInstanceExtensionProperties(nullptr, list...); },
        {XR_TYPE_EXTENSION_PROPERTIES});
};

// Describes the context that is current on this thread, so the window has to exist already. The
// runtime also wants the config: the context tells its ID, which goes into wanted[1], and
// eglChooseConfig turns that ID back into a handle.
XrGraphicsBindingEGLMNDX CurrentEglBinding() {
    XrGraphicsBindingEGLMNDX binding{.type = XR_TYPE_GRAPHICS_BINDING_EGL_MNDX,
                                     .getProcAddress = eglGetProcAddress,
                                     .display = eglGetCurrentDisplay(),
                                     .context = eglGetCurrentContext()};
    EGLint wanted[] = {EGL_CONFIG_ID, 0, EGL_NONE};
    eglQueryContext(binding.display, binding.context, EGL_CONFIG_ID, &wanted[1]);
    EGLint count = 0;
    eglChooseConfig(binding.display, wanted, &binding.config, 1, &count);
    return binding;
}

XrGraphicsBindingOpenGLXlibKHR CurrentXlibBinding() {
    XrGraphicsBindingOpenGLXlibKHR binding{.type = XR_TYPE_GRAPHICS_BINDING_OPENGL_XLIB_KHR,
                                           .xDisplay = glXGetCurrentDisplay(),
                                           .glxDrawable = glXGetCurrentDrawable(),
                                           .glxContext = glXGetCurrentContext()};
    // The last 0 ends the list; the query below fills in the one before it.
    int wanted[] = {GLX_FBCONFIG_ID, 0, 0};
    int screen = 0;
    glXQueryContext(binding.xDisplay, binding.glxContext, GLX_FBCONFIG_ID, &wanted[1]);
    glXQueryContext(binding.xDisplay, binding.glxContext, GLX_SCREEN, &screen);
    int count = 0;
    if (GLXFBConfig* configs = glXChooseFBConfig(binding.xDisplay, screen, wanted, &count)) {
        binding.glxFBConfig = configs[0];
        // Only the array is freed; the config copied from it stays valid.
        XFree(static_cast<void*>(configs));
        int visual = 0;
        glXGetFBConfigAttrib(binding.xDisplay, binding.glxFBConfig, GLX_VISUAL_ID, &visual);
        binding.visualid = visual;
    }
    return binding;
}

}  // namespace

Runtime::Runtime() {
    // Having no runtime is normal, and the caller says so in one line; the loader would add several of its own.
    setenv("XR_LOADER_DEBUG", "none", /*replace=*/0);
    // The loader reads the variable set above, so that must be in place before this call. A value
    // that the user has set stays.
    CreateInstance();
    if (!mOffersEgl && !mOffersXlib)
        throw Error("The OpenXR runtime takes OpenGL neither through EGL nor through Xlib");
    FindHeadset();
    AskGraphicsRequirements();
    // The kind of context follows from the extensions that the instance was made with, so the
    // window cannot be opened earlier. CreateSession then binds the context that is current.
    mWindow = std::make_unique<Window>(mOffersEgl ? ContextApi::Egl : ContextApi::Glx);
    CreateSession();
}

void Runtime::CreateInstance() {
    ExtensionChoice extensions;
    mOffersGles = extensions.Take({XR_KHR_OPENGL_ES_ENABLE_EXTENSION_NAME});
    mOffersXlib = extensions.Take({XR_KHR_OPENGL_ENABLE_EXTENSION_NAME});
    // EGL only says how the context is handed over; one of the two OpenGL extensions must supply
    // the picture structures. The && leaves EGL off when neither is there.
    mOffersEgl = (mOffersGles || mOffersXlib) && extensions.Take({XR_MNDX_EGL_ENABLE_EXTENSION_NAME});
    mFeatures = {
        .cylinderLayers = extensions.Take({XR_KHR_COMPOSITION_LAYER_CYLINDER_EXTENSION_NAME}),
        .refreshRates = extensions.Take({XR_FB_DISPLAY_REFRESH_RATE_EXTENSION_NAME}),
        .foveation = extensions.Take({XR_FB_FOVEATION_EXTENSION_NAME, XR_FB_FOVEATION_CONFIGURATION_EXTENSION_NAME,
                                      XR_FB_SWAPCHAIN_UPDATE_STATE_EXTENSION_NAME}),
    };
    // These only make the profiles of their controllers known.
    for (const char* controllers :
         {XR_EXT_HP_MIXED_REALITY_CONTROLLER_EXTENSION_NAME, XR_HTC_VIVE_COSMOS_CONTROLLER_INTERACTION_EXTENSION_NAME,
          XR_HUAWEI_CONTROLLER_INTERACTION_EXTENSION_NAME}) {
        // The result is dropped here; Hands asks HasEnabled before it suggests the profiles of
        // these controllers.
        extensions.Take({controllers});
    }
    // Copied as strings, since HasEnabled is asked after `extensions` is gone.
    mEnabled.assign(extensions.taken.begin(), extensions.taken.end());

    const XrInstanceCreateInfo info{.type = XR_TYPE_INSTANCE_CREATE_INFO,
                                    .applicationInfo = {.applicationName = "Q-Lor",
                                                        .applicationVersion = 1,
                                                        .apiVersion = XR_MAKE_VERSION(1, 0, 0)},
                                    .enabledExtensionCount = static_cast<std::uint32_t>(extensions.taken.size()),
                                    .enabledExtensionNames = extensions.taken.data()};
    XrInstance instance = XR_NULL_HANDLE;
    Check(xrCreateInstance(&info, &instance), "xrCreateInstance");
    mInstance.reset(instance);
}

bool Runtime::HasEnabled(std::string_view extension) const { return std::ranges::count(mEnabled, extension) > 0; }

void Runtime::FindHeadset() {
    const XrSystemGetInfo info{.type = XR_TYPE_SYSTEM_GET_INFO, .formFactor = XR_FORM_FACTOR_HEAD_MOUNTED_DISPLAY};
    Check(xrGetSystem(Instance(), &info, &mSystem), "Finding a headset");
}

/// A runtime refuses a session until it has been asked. The answer is a range of versions that it was tested with, and
/// nothing that could be done differently follows from it.
void Runtime::AskGraphicsRequirements() const {
    // The same test picks the image structures in Swapchain, so both keep to one extension.
    if (SpeaksGles()) {
        XrGraphicsRequirementsOpenGLESKHR requirements{XR_TYPE_GRAPHICS_REQUIREMENTS_OPENGL_ES_KHR};
        QLOR_XR_EXTENSION(*this, xrGetOpenGLESGraphicsRequirementsKHR, Instance(), mSystem, &requirements);
    } else {
        XrGraphicsRequirementsOpenGLKHR requirements{XR_TYPE_GRAPHICS_REQUIREMENTS_OPENGL_KHR};
        QLOR_XR_EXTENSION(*this, xrGetOpenGLGraphicsRequirementsKHR, Instance(), mSystem, &requirements);
    }
}

void Runtime::CreateSession() {
    // The binding hangs on the `next` chain. The two kinds have no common type, hence the generic
    // lambda.
    const auto create = [this](const auto& binding) {
        const XrSessionCreateInfo info{.type = XR_TYPE_SESSION_CREATE_INFO, .next = &binding, .systemId = mSystem};
        XrSession session = XR_NULL_HANDLE;
        Check(xrCreateSession(Instance(), &info, &session), "xrCreateSession");
        mSession.reset(session);
    };
    // The same preference as for the window in the constructor, so that the binding matches its
    // context.
    if (mOffersEgl) {
        create(CurrentEglBinding());
    } else if (glXGetCurrentContext()) {
        create(CurrentXlibBinding());
    } else {
        throw Error("The OpenXR runtime needs an X11 desktop");
    }
}

}  // namespace qlor::xr
