#pragma once

#include <array>

#include "audio/audio_clips.h"

namespace qlor {

class Random;

/// The one voice that the radio speaks through.
class RadioPlayer {
public:
    virtual ~RadioPlayer() = default;
    virtual bool IsPlaying() const = 0;
    virtual void Stop() = 0;
    /// From its start, at once.
    virtual void Start(Clip clip) = 0;
};

/// The radio's call-out requests: each clip is spoken at most once a flight, and up to 8 wait in a ring while the
/// radio is busy. Times are simulated seconds.
class RadioQueue {
public:
    /// What a request does when the radio is busy; when it is idle every mode starts the clip at once.
    enum class EQueueMode { NOW, NEXT, IF_IDLE, QUEUE_0, QUEUE_1, QUEUE_2, QUEUE_3, QUEUE_4, IF_SILENT, REPLAY };
    static constexpr int kSlots = 8;

    /// A call-out request. An ignored one leaves no trace, so a rule may ask again in the next frame.
    void Request(Clip clip, EQueueMode mode, float now, RadioPlayer& radio, Random& random);
    /// Starts the oldest waiting clip when the radio is idle, and spaces what follows it as a request would. Returns
    /// it, or no sound.
    Clip Process(float now, RadioPlayer& radio, Random& random);
    /// Starts `clip` at once and remembers it as the one playing.
    void Start(Clip clip, RadioPlayer& radio);

    void AddToRadioQueue(Clip clip);
    /// Logs a warning and gives no sound when nothing waits.
    Clip GetNextFromRadioQueue();
    void ClearRadioQueue() { mRadioQueueSize = mRadioQueueIndex = mRadioQueuePosition = 0; }
    /// A new flight: nothing played, nothing waiting.
    void Reset();

    /// The radio has been stopped from outside: nothing counts as playing, and the played lines stay played.
    void ForgetNowPlaying() { mRadioNowPlaying = Clip::AUDIOCLIP_NO_SOUND; }

    void Pause(float now) { mRadioNextStartTime -= now; }
    void Resume(float now) { mRadioNextStartTime += now; }

    int Waiting() const { return mRadioQueueSize; }
    bool Played(Clip clip) const { return mPlayedRadioClips.at(static_cast<size_t>(clip)); }
    Clip NowPlaying() const { return mRadioNowPlaying; }
    float NextStartTime() const { return mRadioNextStartTime; }

private:
    void SetNextStartTime(float now, Random& random);

    std::array<bool, QLorAudioClips::kCount> mPlayedRadioClips{};
    Clip mRadioNowPlaying = Clip::AUDIOCLIP_NO_SOUND;
    std::array<Clip, kSlots> mRadioQueue{};
    int mRadioQueueSize = 0;
    int mRadioQueueIndex = 0;     ///< free-running write counter; slot = counter AND 7
    int mRadioQueuePosition = 0;  ///< free-running read counter
    float mRadioNextStartTime = 0;
};

}  // namespace qlor
