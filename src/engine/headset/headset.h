#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/event.h"
#include "engine/headset/input.h"

namespace qlor {

/// The edges of an eye's view on the plane one metre ahead of it; `left` and `down` are negative.
struct FieldOfView {
    float left = -1, right = 1, down = -1, up = 1;
};

struct Eye {
    Pose pose;
    FieldOfView fieldOfView;
    int2 size{0};  ///< Pixels.
};

/// Where one eye's finished picture goes. It fills the framebuffer, and there is no depth buffer to rely on.
struct EyeTarget {
    unsigned framebuffer = 0;  ///< An OpenGL name; 0 is the window.
    bool encodesSrgb = false;  ///< True: write linear light. False: the last pass must apply the sRGB curve itself.
};

/// An underlay shows only where the eye picture's alpha is below 1.
enum class LayerType { Underlay = 1, Overlay = 2 };
enum class LayerShape { Flat, Cylinder };

/// A picture that the headset composites by itself, which keeps it sharper than one drawn into the eye pictures.
struct HeadsetLayer {
    std::uint64_t id = 0;  ///< The same from frame to frame, and different for each layer.
    LayerType type = LayerType::Overlay;
    LayerShape shape = LayerShape::Flat;
    /// Flat: the centre, seen when looking along +z. Cylinder: a point of the axis (y), with the arc centred on +z.
    Pose pose;
    float2 size{1};    ///< Metres; a cylinder's width is its arc length.
    float radius = 1;  ///< Metres; cylinders only.
    /// An OpenGL 2D texture that samples as linear light with premultiplied alpha, the bottom row first.
    unsigned texture = 0;
    int2 textureSize{0};
    float4 tint{1};  ///< Alpha is the layer's own opacity; `Headset::layerOpacity` comes on top of it.
};

/// What the player wears and holds, or whatever stands in for it. The engine calls `Poll` at the start of each frame;
/// poses and input then stay as they are until the next. Main thread only.
///
/// Every pose is in tracking space: metres, with the scene's axes and the origin at the player's eyes as they were when
/// last recentred.
class Headset {
public:
    /// The running engine's.
    static Headset& Get();
    virtual ~Headset() = default;

    /// Waits until the display wants a frame, reads the devices and raises the events. `deltaT` is the length of the
    /// last frame in seconds.
    void Poll(float deltaT);

    const Pose& Head() const { return mState.head; }
    const Controller& ActiveController() const { return mState.controller; }
    const Keyboard& Keys() const { return mState.keyboard; }
    /// Pixels from the window's bottom left corner.
    float2 MousePosition() const { return mState.mousePosition; }

    /// Makes the present place and heading of the head the origin of tracking space, from the next frame on.
    virtual void Recenter() = 0;

    /// False when a screen stands in for the headset.
    virtual bool IsPresent() const { return false; }
    /// The player can see the game.
    bool HasFocus() const { return mState.hasFocus; }
    /// The controller's input comes to the game and not to something in front of it.
    bool HasInputFocus() const { return mState.hasInputFocus; }
    /// The window was closed or the session has ended: time to quit in the normal way.
    bool WantsToQuit() const { return mState.wantsToQuit; }

    /// Hertz, ascending, never empty.
    virtual std::vector<float> RefreshRates() const { return {RefreshRate()}; }
    virtual float RefreshRate() const = 0;
    /// Asks for one of `RefreshRates()`; any other rate is ignored.
    virtual void SetRefreshRate(float /*hertz*/) {}
    /// Refreshes for each frame; 0 does not wait for the display. A headset's runtime always paces by itself.
    virtual void SetVerticalSyncCount(int /*count*/) {}
    /// 0 (off) to 4: how much the edges of the view may be coarsened, where the device can do that.
    virtual void SetFoveationLevel(int /*level*/) {}
    /// Degrees Celsius, for a device that tells.
    // None does yet: OpenXR 1.0 has no battery readings, and its thermal query gives only a headroom and a trend.
    virtual std::optional<float> BatteryTemperature() const { return std::nullopt; }

    /// One eye, or the left and then the right.
    std::span<const Eye> Eyes() const { return mState.eyes; }
    /// True when the headset has made an OpenGL ES context current and shows what is drawn into its targets. Otherwise
    /// whoever wants pictures brings a context and framebuffers.
    virtual bool HasDisplay() const { return false; }
    /// Whether `EndDrawing` shows layers of this shape. The renderer draws all others as meshes.
    virtual bool Composites(LayerShape /*shape*/) const { return false; }
    /// One target for each eye, or none when nobody would see this frame.
    virtual std::span<const EyeTarget> BeginDrawing() { return {}; }
    /// Shows what was drawn since a `BeginDrawing` that gave targets, with `layers` from back to front. It leaves
    /// OpenGL's bindings, viewport and switches changed.
    virtual void EndDrawing(std::span<const HeadsetLayer> /*layers*/) {}

    /// Raised when the headset is put on again and taken off. Losing the input focus counts as taking it off.
    Event<> mounted;
    Event<> unmounted;

    /// When false the head stays at the origin and only turns.
    bool positionTracking = true;
    /// 0..1, multiplies the opacity of every layer.
    float layerOpacity = 1;

protected:
    struct State {
        Pose head;
        std::vector<Eye> eyes;
        Controller controller;
        Keyboard keyboard;
        float2 mousePosition{0};
        bool isMounted = true;
        bool hasFocus = true;
        bool hasInputFocus = true;
        bool wantsToQuit = false;
    };

    /// Brings `mState` up to date. Buttons and keys come in released; all else is as the last frame left it.
    virtual void Sample(float deltaT) = 0;

    State mState;
};

}  // namespace qlor
