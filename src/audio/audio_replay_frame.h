#pragma once

#include <vector>

#include "engine/core/names.h"

namespace qlor {

class AudioSourcesBehaviour;

enum class EAudioPriority { Idle, Now, Next, Queue, Repeat };

struct AudioReplayEntry {
    enum class ClipType { AUDIO, RADIO };

    ClipType mClipType = ClipType::AUDIO;
    int mClip = 0;
    EAudioPriority Queue = EAudioPriority::Idle;
    int Priority = 0;

    /// Takes an EAudioClips value as AUDIO or an ERadioClips value as RADIO, with its number. Throws ArgumentError for
    /// another.
    void SetValue(EnumValue value);

    bool operator==(const AudioReplayEntry&) const = default;
};

/// The sounds started during one replay frame. The flight's recorder leaves it empty: `NewAudio` keeps its own lists.
/// The declared source bank records into a pending list, which `Collect` hands over as one frame.
struct AudioReplayFrame {
    std::vector<AudioReplayEntry> Entries;

    /// Appends an entry to the pending list. A value of another type than the two clip enumerations throws
    /// ArgumentError and appends nothing.
    static void Add(EnumValue value, EAudioPriority queue, int prio);
    /// The pending entries as one frame, in the order they came; the list is then empty.
    static AudioReplayFrame Collect();
    /// Asks the bank for each entry's clip again, with its mode and priority.
    void Play(AudioSourcesBehaviour& bank) const;

    bool operator==(const AudioReplayFrame&) const = default;
};

}  // namespace qlor
