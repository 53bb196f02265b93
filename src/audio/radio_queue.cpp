/*
 * Decides whether a call-out is spoken now, waits or is dropped. Request starts a clip on an idle
 * radio or puts it in a ring; Process, called repeatedly, starts the oldest one waiting once the
 * radio falls idle. Both then push back the earliest time for IF_SILENT requests.
 */
#include "audio/radio_queue.h"

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace qlor {

namespace {

/// How many clips may already wait for a request to join them while the radio is busy.
int AllowedWaiting(RadioQueue::EQueueMode mode) {
    using M = RadioQueue::EQueueMode;
    switch (mode) {
        case M::QUEUE_1: return 1;
        case M::QUEUE_2: return 2;
        case M::QUEUE_3: return 3;
        case M::QUEUE_4: return 4;
        default: return 0;
    }
}

// The mask needs a power-of-two slot count: with 8, counter 9 maps to slot 1.
int Slot(int counter) { return counter & (RadioQueue::kSlots - 1); }

}  // namespace

void RadioQueue::Request(Clip clip, EQueueMode mode, float now, RadioPlayer& radio, Random& random) {
    // The first test also catches a clip begun through Start directly, which sets no played flag.
    if (clip == mRadioNowPlaying || Played(clip)) return;
    if (mode == EQueueMode::NOW) radio.Stop();
    // Rewinding the write counter by the waiting count brings it back to the read slot: write 10
    // with 3 waiting gives 7.
    if (mode == EQueueMode::NEXT) {
        // The dropped clips keep their played flags: they are not spoken this flight.
        mRadioQueueIndex = Slot(mRadioQueueIndex - mRadioQueueSize);
        mRadioQueueSize = 0;
    }
    // Zero means no request has been accepted since the reset, so IF_SILENT cannot open the radio
    // traffic.
    if (mode == EQueueMode::IF_SILENT && (mRadioNextStartTime == 0 || mRadioNextStartTime > now)) return;
    if (radio.IsPlaying()) {
        // QUEUE_1 still joins behind one waiting clip, making two.
        if (mode == EQueueMode::IF_IDLE || mRadioQueueSize > AllowedWaiting(mode)) return;
        // Flagged when queued, not when spoken, so a waiting clip cannot be queued twice.
        mPlayedRadioClips.at(static_cast<size_t>(clip)) = true;
        AddToRadioQueue(clip);
    } else {
        mPlayedRadioClips.at(static_cast<size_t>(clip)) = true;
        Start(clip, radio);
    }
    SetNextStartTime(now, random);
}

Clip RadioQueue::Process(float now, RadioPlayer& radio, Random& random) {
    if (mRadioQueueSize <= 0 || radio.IsPlaying()) return Clip::AUDIOCLIP_NO_SOUND;
    const Clip clip = GetNextFromRadioQueue();
    Start(clip, radio);
    SetNextStartTime(now, random);
    return clip;
}

/// 8 to 15 frames at 60 Hz after a start.
void RadioQueue::SetNextStartTime(float now, Random& random) {
    mRadioNextStartTime = now + (8 + 7 * random.Value()) / 60;
}

void RadioQueue::Start(Clip clip, RadioPlayer& radio) {
    radio.Start(clip);
    mRadioNowPlaying = clip;
}

void RadioQueue::AddToRadioQueue(Clip clip) {
    if (mRadioQueueSize > kSlots - 1) return;
    mRadioQueue.at(static_cast<size_t>(Slot(mRadioQueueIndex))) = clip;
    ++mRadioQueueIndex;
    ++mRadioQueueSize;
}

Clip RadioQueue::GetNextFromRadioQueue() {
    if (mRadioQueueSize <= 0) {
        LogWarning("[AUDIO] Error: tried to pop from empty radioQueue");
        return Clip::AUDIOCLIP_NO_SOUND;
    }
    --mRadioQueueSize;
    return mRadioQueue.at(static_cast<size_t>(Slot(mRadioQueuePosition++)));
}

void RadioQueue::Reset() {
    ClearRadioQueue();
    mPlayedRadioClips.fill(false);
    mRadioNowPlaying = Clip::AUDIOCLIP_NO_SOUND;
    mRadioQueue.fill(Clip::AUDIOCLIP_NO_SOUND);
    mRadioNextStartTime = 0;
}

}  // namespace qlor
