#pragma once

#include <chrono>
#include <memory>

#include "engine/headset/desk/desk_input.h"

union SDL_Event;

namespace qlor {

/// The interface to the window system that a graphics context is made through.
enum class ContextApi { Any, Egl, Glx };

/// The game's resizable window, with an OpenGL ES 3.2 context that is current for as long as the window exists. F11
/// switches it to the full screen and back.
class Window {
public:
    /// Throws an Error that says what is needed when there is no such context to be had. On a machine with no screen
    /// the window is merely an invisible holder of its context.
    explicit Window(ContextApi api);
    ~Window();

    /// Takes in what has happened since the last call. It stops after one change of a key or button and leaves the rest
    /// for the next frame, so that the shortest click is seen, and at the place where it was made.
    void Poll();

    const Switches<Key>& Keys() const { return mKeys; }
    const Mouse& MouseState() const { return mMouse; }
    bool WasClosed() const { return mWasClosed; }
    bool HasFocus() const { return mHasFocus; }
    bool IsMinimized() const;
    bool IsOnScreen() const;
    /// Pixels.
    int2 Size() const;
    /// Of the screen that the window is on, in hertz; 0 when it does not tell.
    float RefreshRate() const;

    /// Hides the cursor and pins it where it is; the mouse then reports only motion.
    void CaptureMouse(bool capture);
    /// Refreshes to wait for in each `Show`.
    void SetSwapInterval(int refreshes);
    /// Shows what was drawn into framebuffer 0.
    void Show();

private:
    struct Native;

    /// True for a change of a key or button.
    bool Handle(const SDL_Event& event);
    void MoveMouse(int x, int y);
    void ToggleFullScreen();

    std::unique_ptr<Native> mNative;
    Switches<Key> mKeys;
    Mouse mMouse;
    int2 mCursorPoint{0};  ///< In the window system's units, from the top left corner.
    std::chrono::steady_clock::time_point mMouseLastUsed = std::chrono::steady_clock::now();
    bool mIsMouseCaptured = false;
    bool mHasFocus = true;
    bool mWasClosed = false;
};

}  // namespace qlor
