#pragma once

#include <span>
#include <vector>

#include "flight/replay/replay_frame.h"

namespace qlor {

/// The flight recorder: a ring that keeps the newest frames. It takes all its memory when it is made, so recording
/// never allocates.
class Replay {
public:
    using ReplayFrame = qlor::ReplayFrame;
    using ReplayMetadata = qlor::ReplayMetadata;

    explicit Replay(int capacity);

    /// Stores `frame`, which comes without its particle actions: those go into a ring of their own.
    void RecordFrame(const ReplayFrame& frame, std::span<const ParticleAction> particleActions);

    /// How many frames have been recorded, the overwritten ones included.
    int FrameCount() const { return static_cast<int>(mFrames.Written()); }

    /// The frames that are left, oldest first, each with its particle actions.
    std::vector<ReplayFrame> GetFrames() const;

private:
    /// Items are addressed by how many were written before them.
    template <class T>
    class Ring {
    public:
        explicit Ring(size_t capacity) : mCapacity(capacity) { mItems.reserve(capacity); }

        void Write(const T& item) {
            if (mWritten < mCapacity) {
                mItems.push_back(item);
            } else {
                mItems[mWritten % mCapacity] = item;
            }
            ++mWritten;
        }
        size_t Oldest() const { return mWritten - mItems.size(); }
        size_t Written() const { return mWritten; }
        const T& operator[](size_t serial) const { return mItems[serial % mCapacity]; }

    private:
        std::vector<T> mItems;
        size_t mCapacity;
        size_t mWritten = 0;
    };

    struct FrameAction {
        size_t frame;
        ParticleAction action;
    };

    Ring<ReplayFrame> mFrames;
    Ring<FrameAction> mActions;
};

}  // namespace qlor
