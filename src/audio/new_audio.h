#pragma once

#include <array>

#include "engine/scene/component.h"
#include "foundation/singleton.h"

namespace qlor {

/// The scene's live sound: effects and radio call-outs. It is placed in the scene, never made on demand.
///
/// So far it keeps only the state that the flight drives (pause, and which sources were started); the players, the
/// radio queue and the call-out rules fill it in.
class NewAudio final : public Component {
public:
    static constexpr SingletonAttribute kSingleton{.allowAutoInstantiation = false};
    static Handle<NewAudio> INSTANCE() { return Singleton<NewAudio>::INSTANCE(); }

    /// The sound sources, in the order of their players.
    enum class ESource { AUDIOSOURCE_RADIO = 0, AUDIOSOURCE_SAS_DISENGAGE = 20 };
    static constexpr int kSourceCount = 21;

    /// Forgets the flight: the queue, what was played and the recorded playbacks.
    void ResetAudio();
    /// Holds every source, and keeps the radio's next start relative to the simulated time.
    void PauseAudio();
    void ResumeAudio();
    /// Starts `source` from its beginning; outside a replay the start is counted for the audio replay.
    void PlaySource(ESource source);

    bool IsPaused() const { return mPaused; }
    /// How often `source` has been started since the last reset, outside replays.
    int PlayCount(ESource source) const { return mPlayCounts[static_cast<int>(source)]; }

private:
    std::array<int, kSourceCount> mPlayCounts{};
    bool mPaused = false;
};

}  // namespace qlor
