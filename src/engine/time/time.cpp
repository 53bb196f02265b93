#include "engine/time/time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/error.h"

namespace qlor {
namespace {

/// A frame this near the step's length counts as exactly one step. Otherwise a display that runs at the physics rate
/// would now and then get a frame with no step and one with two.
constexpr double kSnapFraction = 0.05;

}  // namespace

void Time::SetFixedStep(float seconds) {
    if (!(seconds > 0)) throw ArgumentError("A fixed step of {0} s is not positive", seconds);
    Get().mFixedStep = seconds;
}

int Time::BeginFrame() {
    const double now = mClock->NextFrame();
    const double elapsed = now > mNow ? now - mNow : mFixedStep;
    mNow = now;
    mRealDelta = static_cast<float>(elapsed);
    mDelta = std::min(mRealDelta, kMaxDelta);
    mGameTime += std::min<double>(elapsed, kMaxDelta);
    ++mFrame;

    if (std::abs(mDelta - mFixedStep) < kSnapFraction * mFixedStep) return 1;
    mUnstepped += mDelta;
    const int steps = static_cast<int>(mUnstepped / mFixedStep);
    mUnstepped -= steps * static_cast<double>(mFixedStep);
    return steps;
}

}  // namespace qlor
