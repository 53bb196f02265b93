/*
 * Wraps an SDL window and its OpenGL ES context, and turns SDL's events into key and mouse state.
 * Poll feeds queued events to Handle, which updates the switches, focus and close flags and passes
 * mouse positions to MoveMouse. Positions arrive in window units from the top left and are stored
 * in drawable pixels from the bottom left. While the mouse is captured, the stored position stands
 * still and only motion accumulates.
 */
#include "engine/headset/desk/window.h"

#include <string_view>

#include <SDL.h>

#include "engine/core/error.h"

namespace qlor {
namespace {

constexpr int2 kFirstSize{1280, 720};
constexpr int2 kLeastSize{320, 240};
constexpr std::chrono::seconds kIdleCursorTime{3};

[[noreturn]] void ThrowUnusable() {
    throw Error("No usable graphics: Q-Lor needs a driver for OpenGL ES 3.2 ({0})", SDL_GetError());
}

// Scancodes name places on the keyboard, not printed letters, so W, A, S and D keep their shape on
// other layouts. The letter range relies on both enums running from A to Z without gaps.
Key KeyAt(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    }
    switch (code) {
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Enter;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return Key::Shift;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: return Key::Control;
        case SDL_SCANCODE_F11: return Key::F11;
        default: return Key::None;
    }
}

// SDL reads these attributes when it creates the window and context, so they have to be set before
// either.
void AskForContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 2);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

}  // namespace

struct Window::Native {
    explicit Native(ContextApi api) {
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, api == ContextApi::Egl ? "1" : "0");
        // A throw here skips ~Native, which is right because the subsystem did not start and must
        // not be quit.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) ThrowUnusable();
        AskForContext();
        window = SDL_CreateWindow("Q-Lor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kFirstSize.x, kFirstSize.y,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window) context = SDL_GL_CreateContext(window);
    }

    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;

    // Goes in reverse order of creation. The null checks cover a window or context that could not
    // be made.
    ~Native() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

Window::Window(ContextApi api) : mNative(std::make_unique<Native>(api)) {
    // By now mNative is complete, so throwing still runs its destructor and releases whatever was
    // created.
    if (!mNative->context) ThrowUnusable();
    SDL_SetWindowMinimumSize(mNative->window, kLeastSize.x, kLeastSize.y);
    SDL_StopTextInput();
    mMouse.position = float2(Size()) / 2.0f;
}

Window::~Window() = default;

void Window::Poll() {
    // Only motion starts afresh; position and held buttons carry over. Motion queued behind a key
    // or button change counts towards the next Poll.
    mMouse.motion = float2(0);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (Handle(event)) break;
    }
    // The cursor disappears after three seconds without mouse use. Each motion or accepted button
    // event restarts that time through MoveMouse.
    SDL_ShowCursor(std::chrono::steady_clock::now() - mMouseLastUsed < kIdleCursorTime ? SDL_ENABLE : SDL_DISABLE);
}

bool Window::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: mWasClosed = true; return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) mHasFocus = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) mHasFocus = false;
            return false;
        case SDL_MOUSEMOTION:
            // One Poll may take in several motion events, so they are summed, with y turned to
            // point up.
            mMouse.motion += float2(event.motion.xrel, -event.motion.yrel);
            MoveMouse(event.motion.x, event.motion.y);
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL numbers left, middle and right 1 to 3, which become 0 to 2 in the order of
            // MouseButton. Higher buttons have no place there.
            if (event.button.button > SDL_BUTTON_RIGHT) return false;
            MoveMouse(event.button.x, event.button.y);
            mMouse.Set(static_cast<MouseButton>(event.button.button - SDL_BUTTON_LEFT),
                       event.type == SDL_MOUSEBUTTONDOWN);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Key key = KeyAt(event.key.keysym.scancode);
            // Auto-repeat is dropped, as each repeat would otherwise count as a change and end
            // Poll early.
            if (key == Key::None || event.key.repeat != 0) return false;
            if (key == Key::F11 && event.type == SDL_KEYDOWN) ToggleFullScreen();
            mKeys.Set(key, event.type == SDL_KEYDOWN);
            return true;
        }
        default: return false;
    }
}

void Window::MoveMouse(int x, int y) {
    // Noted before the capture check, so that looking around with a captured mouse counts as use.
    mMouseLastUsed = std::chrono::steady_clock::now();
    if (mIsMouseCaptured) return;
    mCursorPoint = {x, y};
    int2 points{1};
    SDL_GetWindowSize(mNative->window, &points.x, &points.y);
    // The half aims at the middle of a point. With 1280x720 points and 2560x1440 pixels, the top
    // left point (0, 0) becomes pixel position (1, 1439).
    const float2 across = (float2(mCursorPoint) + 0.5f) / float2(points);
    mMouse.position = float2(across.x, 1 - across.y) * float2(Size());
}

void Window::ToggleFullScreen() {
    // SDL's desktop full screen flag includes this bit, so the test recognises it. That mode keeps
    // the desktop's resolution and refresh rate.
    const bool isFullScreen = (SDL_GetWindowFlags(mNative->window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(mNative->window, isFullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::IsMinimized() const { return (SDL_GetWindowFlags(mNative->window) & SDL_WINDOW_MINIMIZED) != 0; }

bool Window::IsOnScreen() const { return std::string_view(SDL_GetCurrentVideoDriver()) != "offscreen"; }

int2 Window::Size() const {
    int2 size{0};
    SDL_GL_GetDrawableSize(mNative->window, &size.x, &size.y);
    return size;
}

float Window::RefreshRate() const {
    // Zeroed first, so a failed query yields 0, which DeskHeadset replaces with its default rate.
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(mNative->window), &mode);
    return static_cast<float>(mode.refresh_rate);
}

void Window::CaptureMouse(bool capture) {
    // DeskHeadset calls this every frame, so only a change may go on to SDL.
    if (capture == mIsMouseCaptured) return;
    mIsMouseCaptured = capture;
    SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
    // MoveMouse left mCursorPoint alone during the capture, so the cursor returns to where it was.
    if (!capture) SDL_WarpMouseInWindow(mNative->window, mCursorPoint.x, mCursorPoint.y);
}

void Window::SetSwapInterval(int refreshes) {
    // A driver may refuse to wait for more than one refresh; waiting for one is then the fallback.
    if (SDL_GL_SetSwapInterval(refreshes) != 0 && refreshes > 1) SDL_GL_SetSwapInterval(1);
}

void Window::Show() { SDL_GL_SwapWindow(mNative->window); }

}  // namespace qlor
