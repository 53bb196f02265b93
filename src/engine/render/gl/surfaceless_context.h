#pragma once

namespace qlor {

/// An OpenGL ES 3.2 context that needs no display and has no window. It is current on the thread that made it until
/// it is destroyed.
class SurfacelessContext {
public:
    /// Throws an error that says what is needed if there can be none.
    SurfacelessContext();
    ~SurfacelessContext();
    SurfacelessContext(const SurfacelessContext&) = delete;
    SurfacelessContext& operator=(const SurfacelessContext&) = delete;

    /// The `EGLDisplay`, `EGLConfig` and `EGLContext`.
    void* Display() const { return mDisplay; }
    void* Config() const { return mConfig; }
    void* Context() const { return mContext; }

private:
    void* mDisplay = nullptr;
    void* mConfig = nullptr;
    void* mContext = nullptr;
};

}  // namespace qlor
