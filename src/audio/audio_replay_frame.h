#pragma once

#include <vector>

namespace qlor {

enum class EAudioPriority { Idle, Now, Next, Queue, Repeat };

struct AudioReplayEntry {
    enum class ClipType { AUDIO, RADIO };

    ClipType mClipType = ClipType::AUDIO;
    int mClip = 0;
    EAudioPriority Queue = EAudioPriority::Idle;
    int Priority = 0;

    bool operator==(const AudioReplayEntry&) const = default;
};

/// The sounds started during one replay frame. The flight's recorder leaves it empty: `NewAudio` keeps its own lists.
struct AudioReplayFrame {
    std::vector<AudioReplayEntry> Entries;

    bool operator==(const AudioReplayFrame&) const = default;
};

}  // namespace qlor
