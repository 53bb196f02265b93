#pragma once

#include <memory>

#include "engine/core/per_engine.h"
#include "engine/time/clock.h"

namespace qlor {

/// The frame's time, in seconds. It stands still during a frame, and there is no time scale.
class Time {
public:
    /// Real time since the engine started.
    static double Now() { return Get().mNow; }
    /// Like Now(), but a stall counts as no more than kMaxDelta.
    static double GameTime() { return Get().mGameTime; }
    static double SinceSceneLoad() { return Get().mGameTime - Get().mSceneLoadTime; }
    /// The length of the last frame, at most kMaxDelta. Inside a fixed step, use FixedStep().
    static float Delta() { return Get().mDelta; }
    /// The length of the last frame, however long.
    static float RealDelta() { return Get().mRealDelta; }
    /// 0 while the first scene is built, 1 in the first frame.
    static int Frame() { return Get().mFrame; }

    static float FixedStep() { return Get().mFixedStep; }
    /// Inside a fixed step, the time at which it begins: the sum of the fixed steps before it.
    static double FixedTime() { return Get().mFixedTime; }
    static void SetFixedStep(float seconds);

    static DateTime UtcNow() { return Get().mClock->UtcNow(); }
    static bool IsVirtual() { return Get().mClock->IsVirtual(); }

    /// After a longer frame the simulation falls behind the wall clock rather than spend the next frame catching up.
    static constexpr float kMaxDelta = 0.25f;

private:
    friend class Engine;
    friend class Scene;

    static Time& Get() { return PerEngine<Time>(); }

    /// Reads the clock, and returns how many fixed steps are due.
    int BeginFrame();
    void EndFixedStep() { mFixedTime += mFixedStep; }

    std::unique_ptr<Clock> mClock = std::make_unique<VirtualClock>();
    double mNow = 0;
    double mGameTime = 0;
    double mSceneLoadTime = 0;
    double mUnstepped = 0;
    double mFixedTime = 0;
    float mDelta = 1.0f / 72;
    float mRealDelta = 1.0f / 72;
    float mFixedStep = 1.0f / 72;
    int mFrame = 0;
};

}  // namespace qlor
