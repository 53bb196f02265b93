/*
 * Records frames and particle actions in two separate rings and joins them again on request. Each
 * action carries its frame's serial number.
 */
#include "flight/replay/replay.h"

namespace qlor {
namespace {

/// Three moving effects make about 1300 actions a second, so this holds the longest rollout.
constexpr size_t kActionCapacity = 1 << 17;

}  // namespace

Replay::Replay(int capacity) : mFrames(capacity), mActions(kActionCapacity) {}

void Replay::RecordFrame(const ReplayFrame& frame, std::span<const ParticleAction> particleActions) {
    // Runs before the frame is written, while Written() is still the serial number that the frame
    // will get.
    for (const ParticleAction& action : particleActions) mActions.Write({mFrames.Written(), action});
    mFrames.Write(frame);
}

std::vector<ReplayFrame> Replay::GetFrames() const {
    const size_t oldest = mFrames.Oldest();
    std::vector<ReplayFrame> frames;
    frames.reserve(mFrames.Written() - oldest);
    for (size_t i = oldest; i < mFrames.Written(); ++i) frames.push_back(mFrames[i]);
    for (size_t i = mActions.Oldest(); i < mActions.Written(); ++i) {
        const auto& [frame, action] = mActions[i];
        // With frames 200 to 299 left, an action of frame 205 goes to index 5 and one of frame 150
        // is dropped.
        if (frame >= oldest) frames[frame - oldest].particleActions.push_back(action);
    }
    return frames;
}

}  // namespace qlor
