#pragma once

#include <memory>

#include "engine/headset/desk/window.h"
#include "engine/headset/openxr/xr_api.h"

/// Calls a function of an extension that `runtime` has switched on, and checks the result.
#define QLOR_XR_EXTENSION(runtime, function, ...) \
    ::qlor::xr::Check((runtime).Find<PFN_##function>(#function)(__VA_ARGS__), #function)

namespace qlor::xr {

/// The connection to an OpenXR runtime: an instance, its headset, a window whose graphics context the runtime can
/// share, and a session that has not begun yet.
class Runtime {
public:
    /// The optional extensions that the runtime has, and that were switched on.
    struct Features {
        bool cylinderLayers = false;
        bool refreshRates = false;
        bool foveation = false;
    };

    /// Throws an Error that says why when there is no runtime, no headset or no graphics binding in common.
    Runtime();

    XrInstance Instance() const { return mInstance.get(); }
    XrSystemId System() const { return mSystem; }
    XrSession Session() const { return mSession.get(); }
    const Features& Has() const { return mFeatures; }
    /// Whether the instance was made with this extension switched on.
    bool HasEnabled(std::string_view extension) const;
    /// Whether the session goes by the OpenGL ES extension's structures rather than the OpenGL one's.
    bool SpeaksGles() const { return mOffersEgl && mOffersGles; }
    Window& DesktopWindow() const { return *mWindow; }

    /// An extension's function.
    template <class Function>
    Function Find(const char* name) const {
        PFN_xrVoidFunction function = nullptr;
        Check(xrGetInstanceProcAddr(Instance(), name, &function), name);
        return reinterpret_cast<Function>(function);
    }

private:
    void CreateInstance();
    void FindHeadset();
    void AskGraphicsRequirements() const;
    void CreateSession();

    // The window comes first because the runtime may use its context until the instance is gone.
    std::unique_ptr<Window> mWindow;
    Owned<XrInstance, xrDestroyInstance> mInstance;
    Owned<XrSession, xrDestroySession> mSession;
    XrSystemId mSystem = XR_NULL_SYSTEM_ID;
    Features mFeatures;
    std::vector<std::string> mEnabled;
    bool mOffersEgl = false;
    bool mOffersXlib = false;
    bool mOffersGles = false;
};

}  // namespace qlor::xr
