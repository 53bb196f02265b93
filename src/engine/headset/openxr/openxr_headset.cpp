/*
 * Runs an OpenXR session as a Headset. The constructor waits for a first frame; after that Sample
 * ends a leftover frame, handles the runtime's events, begins the next frame and locates head,
 * eyes and hands for it. BeginDrawing and EndDrawing fill and submit that same frame, so they
 * belong after Sample. Events start and stop the session, and xrWaitFrame sets the pace while it
 * runs. Poses arrive in the runtime's local space and reach the game in tracking space, with
 * mFromTracking joining the two.
 */
#include "engine/headset/openxr/openxr_headset.h"

#include <algorithm>
#include <thread>

#include "engine/core/log.h"
#include "engine/headset/openxr/xr_compositor.h"
#include "engine/headset/openxr/xr_hands.h"

namespace qlor {
namespace xr {
namespace {

/// For a runtime that has no list of rates, until its first frame tells.
constexpr float kAssumedRate = 72;
// The pause between looks at the events while no session runs. Only a running session reaches
// xrWaitFrame, so without this the loop would spin.
constexpr std::chrono::milliseconds kIdleFrame{20};
/// How long a runtime gets to stop its session when the game quits.
constexpr int kMostFramesToStop = 50;

// The default pose means no offset from the runtime's own space. The handle gets its owner only
// after Check has passed.
Owned<XrSpace, xrDestroySpace> CreateSpace(const Runtime& runtime, XrReferenceSpaceType type) {
    const XrReferenceSpaceCreateInfo info{XR_TYPE_REFERENCE_SPACE_CREATE_INFO, nullptr, type, ToXr({})};
    XrSpace space = XR_NULL_HANDLE;
    Check(xrCreateReferenceSpace(runtime.Session(), &info, &space), "xrCreateReferenceSpace");
    return Owned<XrSpace, xrDestroySpace>(space);
}

// The angles are signed and in radians, and down comes before up in the result. An eye that sees
// 45 degrees to either side gets -1 and 1.
FieldOfView Tangents(const XrFovf& angles) {
    return {std::tan(angles.angleLeft), std::tan(angles.angleRight), std::tan(angles.angleDown),
            std::tan(angles.angleUp)};
}

/// The pose's place and heading, upright.
Pose Levelled(const Pose& pose) { return {pose.position, AngleAxis(ToEuler(pose.rotation).y, kUp)}; }

class XrHeadset final : public Headset {
public:
    // The member initialisers have already made the runtime, the spaces and the compositor.
    // Nothing here is Guarded, so an Error leaves the constructor and OpenHeadset can turn to the
    // desk.
    XrHeadset() {
        mState.eyes = {Eye{.size = mCompositor.EyeSize(0)}, Eye{.size = mCompositor.EyeSize(1)}};
        mState.hasFocus = mState.hasInputFocus = false;
        if (mRuntime.Has().refreshRates) ListRates();
        AwaitFirstFrame();
    }

    ~XrHeadset() override {
        // The runtime announces the stop by an event, so frames go on until EnterState has called
        // xrEndSession or the count runs out. Guarded also keeps an Error from leaving the
        // destructor.
        Guarded([this] {
            if (!mIsRunning) return;
            Check(xrRequestExitSession(Session()), "xrRequestExitSession");
            for (int frame = 0; frame < kMostFramesToStop && mIsRunning; ++frame) NextFrame();
        });
    }

    // Only notes the wish. TrackHead fulfils it in the first frame that has both a tracked head
    // and input focus.
    void Recenter() override { mWantsRecentring = true; }
    bool IsPresent() const override { return true; }

    std::vector<float> RefreshRates() const override { return mRates.empty() ? std::vector{mRate} : mRates; }
    float RefreshRate() const override { return mRate; }

    // Takes only a rate that equals a listed one exactly. An empty list refuses everything, which
    // keeps the extension from being called on a runtime without it. mRate stays as it is until
    // BeginFrame learns a new period.
    void SetRefreshRate(float hertz) override {
        if (std::ranges::count(mRates, hertz) == 0) return;
        Optional([&] { QLOR_XR_EXTENSION(mRuntime, xrRequestDisplayRefreshRateFB, Session(), hertz); });
    }

    void SetFoveationLevel(int level) override {
        Optional([&] { mCompositor.SetFoveation(level); });
    }

    bool HasDisplay() const override { return true; }

    bool Composites(LayerShape shape) const override {
        return shape == LayerShape::Flat || mRuntime.Has().cylinderLayers;
    }

    // The result is empty outside a frame, when the runtime or TrackEyes wants no picture, and
    // when acquiring the eyes fails.
    std::span<const EyeTarget> BeginDrawing() override {
        std::span<const EyeTarget> targets;
        if (mIsInFrame && mShouldDraw) Guarded([&] { targets = mCompositor.AcquireEyes(); });
        return targets;
    }

    // The composed list is a view of the compositor's own memory, so it is submitted at once.
    // EndFrame clears mIsInFrame, and NextFrame then does not end this frame a second time.
    void EndDrawing(std::span<const HeadsetLayer> layers) override {
        Guarded([&] {
            EndFrame(mCompositor.Compose({.space = mLocalSpace.get(),
                                          .views = mViews,
                                          .fromTracking = mFromTracking,
                                          .layers = layers,
                                          .layerOpacity = layerOpacity}));
        });
    }

private:
    XrSession Session() const { return mRuntime.Session(); }

    /// Runs calls that the session cannot do without. After one has failed no more are made.
    void Guarded(const auto& calls) {
        if (mIsLost) return;
        try {
            calls();
        } catch (const Error& error) {
            Lose(error.what());
        }
    }

    // For extras such as the rate and the foveation: a failure costs a warning, and the session
    // goes on.
    void Optional(const auto& calls) {
        try {
            if (!mIsLost) calls();
        } catch (const Error& error) {
            LogWarning(error.what());
        }
    }

    // Final, since mIsLost is never cleared. Clearing the other two flags as well stops the frame
    // loop, and lets the destructor return without asking a dead session to exit.
    void Lose(std::string_view reason) {
        LogWarning("The headset's session is lost, so the game ends: {0}", reason);
        mIsLost = mState.wantsToQuit = true;
        mIsRunning = mIsInFrame = false;
    }

    void ListRates() {
        const char* name = "xrEnumerateDisplayRefreshRatesFB";
        const auto list = mRuntime.Find<PFN_xrEnumerateDisplayRefreshRatesFB>(name);
        // Enumerate supplies the capacity, the count and the array; the lambda puts the session in
        // front of them.
        mRates = Enumerate<float>(name, [&](auto... arguments) { return list(Session(), arguments...); });
        std::ranges::sort(mRates);
    }

    /// The game sets its physics step by the display's rate at once, and only a frame tells the rate for certain.
    void AwaitFirstFrame() {
        constexpr int kMostIdleFrames = 100;
        // A hundred idle passes of 20 ms make about two seconds of sleep at most. A request to
        // quit ends the wait early.
        for (int frame = 0; frame < kMostIdleFrames && !mIsInFrame && !mState.wantsToQuit; ++frame) NextFrame();
    }

    void Sample(float /*deltaT*/) override {
        Guarded([this] {
            NextFrame();
            if (!mIsInFrame) return;
            // The order matters: BeginFrame has set the display time that the poses are predicted
            // for, and the hands need the mFromTracking that TrackHead updates.
            TrackHead();
            mHands.Read(mLocalSpace.get(), mDisplayTime, mFromTracking.Inverse(), mState.controller);
        });

        // Outside Guarded, so that the desktop window still answers, and can still be closed,
        // after the session is lost.
        Window& window = mRuntime.DesktopWindow();
        window.Poll();
        mState.keyboard.Add(window.Keys());
        mState.mousePosition = window.MouseState().position;
        if (window.WasClosed()) mState.wantsToQuit = true;
    }

    /// Ends a frame that nobody drew, and starts the next one if the session is running.
    void NextFrame() {
        // A begun frame has to be ended even if it shows nothing. This comes before the events
        // because one of them may end the session.
        if (mIsInFrame) EndFrame({});
        HandleEvents();
        if (mIsRunning) {
            BeginFrame();
        } else if (!mState.wantsToQuit) {
            std::this_thread::sleep_for(kIdleFrame);
        }
    }

    void HandleEvents() {
        while (!mIsLost) {
            // Made anew for each poll, because the runtime overwrites the type that it must find
            // there.
            XrEventDataBuffer event{XR_TYPE_EVENT_DATA_BUFFER};
            if (Check(xrPollEvent(mRuntime.Instance(), &event), "xrPollEvent") == XR_EVENT_UNAVAILABLE) return;
            switch (event.type) {
                case XR_TYPE_EVENT_DATA_SESSION_STATE_CHANGED:
                    EnterState(reinterpret_cast<const XrEventDataSessionStateChanged*>(&event)->state);
                    break;
                case XR_TYPE_EVENT_DATA_INSTANCE_LOSS_PENDING: Lose("the runtime is going away"); break;
                case XR_TYPE_EVENT_DATA_REFERENCE_SPACE_CHANGE_PENDING:
                    // The player has recentred with the system's own button, which replaces the game's recentring.
                    if (reinterpret_cast<const XrEventDataReferenceSpaceChangePending*>(&event)->referenceSpaceType ==
                        XR_REFERENCE_SPACE_TYPE_LOCAL) {
                        mOrigin = {};
                    }
                    break;
                default: break;
            }
        }
    }

    void EnterState(XrSessionState state) {
        mState.hasInputFocus = state == XR_SESSION_STATE_FOCUSED;
        mState.hasFocus = mState.hasInputFocus || state == XR_SESSION_STATE_VISIBLE;
        // The states on the way to the first focus are no taking off.
        mWasEverFocused |= mState.hasInputFocus;
        // So VISIBLE counts as mounted on the way to the first FOCUSED, but as taken off once the
        // session has been focused.
        mState.isMounted = mState.hasInputFocus || !mWasEverFocused;

        // Frames are allowed only between xrBeginSession and xrEndSession, and mIsRunning marks
        // that stretch. It changes only after the call has succeeded.
        if (state == XR_SESSION_STATE_READY) {
            const XrSessionBeginInfo info{.type = XR_TYPE_SESSION_BEGIN_INFO, .primaryViewConfigurationType = kStereo};
            Check(xrBeginSession(Session(), &info), "xrBeginSession");
            mIsRunning = true;
        } else if (state == XR_SESSION_STATE_STOPPING) {
            Check(xrEndSession(Session()), "xrEndSession");
            mIsRunning = false;
        } else if (state == XR_SESSION_STATE_EXITING) {
            mState.wantsToQuit = true;
        } else if (state == XR_SESSION_STATE_LOSS_PENDING) {
            Lose("the headset was disconnected");
        }
    }

    // xrWaitFrame blocks until the runtime wants the next frame, and has to come before
    // xrBeginFrame. The time it predicts is used for every pose in the frame and handed back in
    // EndFrame.
    void BeginFrame() {
        const XrFrameWaitInfo wait{XR_TYPE_FRAME_WAIT_INFO};
        XrFrameState frame{XR_TYPE_FRAME_STATE};
        Check(xrWaitFrame(Session(), &wait, &frame), "xrWaitFrame");
        const XrFrameBeginInfo begin{XR_TYPE_FRAME_BEGIN_INFO};
        Check(xrBeginFrame(Session(), &begin), "xrBeginFrame");
        mIsInFrame = true;
        mShouldDraw = frame.shouldRender;
        mDisplayTime = frame.predictedDisplayTime;
        constexpr double kNanosecondsPerSecond = 1e9;
        // A period of zero leaves the rate alone. Rounding removes the error of whole nanoseconds:
        // 13888889 ns gives 71.9999994, which becomes 72.
        if (frame.predictedDisplayPeriod > 0) {
            mRate = static_cast<float>(
                std::round(kNanosecondsPerSecond / static_cast<double>(frame.predictedDisplayPeriod)));
        }
    }

    void EndFrame(std::span<const XrCompositionLayerBaseHeader* const> layers) {
        const XrFrameEndInfo info{.type = XR_TYPE_FRAME_END_INFO,
                                  .displayTime = mDisplayTime,
                                  .environmentBlendMode = XR_ENVIRONMENT_BLEND_MODE_OPAQUE,
                                  .layerCount = static_cast<std::uint32_t>(layers.size()),
                                  .layers = layers.data()};
        mIsInFrame = false;
        Check(xrEndFrame(Session(), &info), "xrEndFrame");
    }

    void TrackHead() {
        // Locate leaves what the runtime does not know as it was, so a head that is lost for a
        // moment keeps its last pose.
        const bool isTracked = Locate(mViewSpace.get(), mLocalSpace.get(), mDisplayTime, mLocalHead);
        // A headset that still lies on the table would put the cockpit there.
        if (mWantsRecentring && isTracked && mState.hasInputFocus) {
            mOrigin = Levelled(mLocalHead);
            mWantsRecentring = false;
        }
        // Without position tracking the origin takes the head's own position, so the head stays at
        // zero in tracking space and only turns.
        mFromTracking = {positionTracking ? mOrigin.position : mLocalHead.position, mOrigin.rotation};
        mState.head = mFromTracking.Inverse() * mLocalHead;
        TrackEyes();
    }

    void TrackEyes() {
        // Located relative to the head, so that both eyes hang on mLocalHead and keep its last
        // known position when tracking drops out.
        const XrViewLocateInfo info{XR_TYPE_VIEW_LOCATE_INFO, nullptr, kStereo, mDisplayTime, mViewSpace.get()};
        XrViewState state{XR_TYPE_VIEW_STATE};
        mViews.fill({XR_TYPE_VIEW});
        std::uint32_t count = 0;
        Check(xrLocateViews(Session(), &info, &state, mViews.size(), &count, mViews.data()), "xrLocateViews");
        // Views without a valid attitude are not fit to draw with. Clearing mShouldDraw makes
        // BeginDrawing return no targets for this frame.
        if ((state.viewStateFlags & XR_VIEW_STATE_ORIENTATION_VALID_BIT) == 0) {
            mShouldDraw = false;
            return;
        }
        for (std::size_t eye = 0; eye < mViews.size(); ++eye) {
            const Pose inHead = FromXr(mViews[eye].pose);
            // Each eye is placed twice: in local space for the layer that the runtime shows, and
            // in tracking space for the game.
            mViews[eye].pose = ToXr(mLocalHead * inHead);
            mState.eyes[eye].pose = mState.head * inHead;
            mState.eyes[eye].fieldOfView = Tangents(mViews[eye].fov);
        }
    }

    // Declared first and so destroyed last: the spaces, the hands and the compositor are built
    // from it and must go before it.
    Runtime mRuntime;
    Owned<XrSpace, xrDestroySpace> mLocalSpace = CreateSpace(mRuntime, XR_REFERENCE_SPACE_TYPE_LOCAL);
    Owned<XrSpace, xrDestroySpace> mViewSpace = CreateSpace(mRuntime, XR_REFERENCE_SPACE_TYPE_VIEW);
    Hands mHands{mRuntime};
    Compositor mCompositor{mRuntime};

    bool mIsRunning = false;
    bool mIsInFrame = false;
    bool mIsLost = false;
    bool mWasEverFocused = false;
    bool mShouldDraw = false;
    XrTime mDisplayTime = 0;
    std::vector<float> mRates;
    float mRate = kAssumedRate;

    // All in the runtime's local space.
    Pose mLocalHead;
    // Where tracking space starts. TrackHead takes only the heading from the head, so the horizon
    // stays level however the head was tilted when recentring.
    Pose mOrigin;
    Pose mFromTracking;  ///< `mOrigin`, but carried along with the head while its position is not tracked.
    std::array<XrView, 2> mViews{};
    bool mWantsRecentring = false;
};

}  // namespace
}  // namespace xr

std::unique_ptr<Headset> OpenXrHeadset() { return std::make_unique<xr::XrHeadset>(); }

}  // namespace qlor
