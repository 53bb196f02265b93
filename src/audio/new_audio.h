#pragma once

#include <array>
#include <optional>
#include <vector>

#include "audio/audio_clips.h"
#include "audio/callout_rules.h"
#include "audio/radio_queue.h"
#include "engine/scene/component.h"
#include "foundation/singleton.h"

namespace qlor {

class Camera;
class OrbiterBehaviour;
class OrbiterModel;
struct Score;
class SoundSource;

/// The flight's live sound: wind, flight-deck and rumble loops driven by the flight every frame, the one-shot
/// effects, the inside or outside sound set of the active camera, and the radio call-outs through one queued source.
/// It records what it starts, stamped with simulated seconds, and plays that back in the replay that follows.
///
/// It sits under the flight's root, so it is silent in the menus, and is placed in the scene, never made on demand.
/// Its 21 sources live on its own object and are not positional. Volumes are linear 0..1.
class NewAudio final : public Component, private RadioPlayer {
public:
    /// Whether the call-outs treat the flight as crashed: the score files its failure a second after the impact, in
    /// the step that pauses the sound, so its collision flags count at once.
    static bool IsCrash(const Score& score);

    static constexpr SingletonAttribute kSingleton{.allowAutoInstantiation = false};
    static Handle<NewAudio> INSTANCE() { return Singleton<NewAudio>::INSTANCE(); }

    enum class ESource {
        AUDIOSOURCE_RADIO,
        AUDIOSOURCE_AIRFRAME_WIND_INSIDE,
        AUDIOSOURCE_GEAR_WIND_INSIDE,
        AUDIOSOURCE_AIRFRAME_WIND_OUTSIDE,
        AUDIOSOURCE_GEAR_WIND_OUTSIDE,
        AUDIOSOURCE_FLIGHTDECK_INSIDE,
        AUDIOSOURCE_GEAR_DEPLOY_INSIDE,
        AUDIOSOURCE_GEAR_DEPLOY_OUTSIDE,
        AUDIOSOURCE_APU_OUTSIDE,
        AUDIOSOURCE_TIRE_SQUEAK_MAIN_LEFT_INSIDE,
        AUDIOSOURCE_TIRE_SQUEAK_MAIN_RIGHT_INSIDE,
        AUDIOSOURCE_TIRE_SQUEAK_NOSE_INSIDE,
        AUDIOSOURCE_TIRE_SQUEAK_MAIN_LEFT_OUTSIDE,
        AUDIOSOURCE_TIRE_SQUEAK_MAIN_RIGHT_OUTSIDE,
        AUDIOSOURCE_TIRE_SQUEAK_NOSE_OUTSIDE,
        AUDIOSOURCE_RUMBLE_MAIN_INSIDE,
        AUDIOSOURCE_RUMBLE_NOSE_INSIDE,
        AUDIOSOURCE_CHUTE_DEPLOY_OUTSIDE,
        AUDIOSOURCE_CHUTE_JETTISON_OUTSIDE,
        AUDIOSOURCE_CHUTE_DEPLOY_INSIDE,
        AUDIOSOURCE_SAS_DISENGAGE,
    };
    static constexpr int kSourceCount = 21;
    using EQueueMode = RadioQueue::EQueueMode;

    struct RadioReplayItem {
        float timestamp = 0;  ///< simulated seconds at its start
        Clip clip = Clip::AUDIOCLIP_NO_SOUND;
    };
    struct EffectReplayItem {
        float timestamp = 0;
        ESource source = ESource::AUDIOSOURCE_RADIO;
        float gain = 0;  ///< the source's volume at its start over the effects gain then; 0 when that was 0
    };

    /// The vehicle is found in the scene once a flight runs; the clips come from the assets when this is created.
    NewAudio() = default;
    /// For tests: the clips to use in place of the assets'.
    explicit NewAudio(QLorAudioClips clips) : clips(std::move(clips)), mClipsGiven(true) {}

    /// A new flight: nothing waiting or played, every player stopped, the recording emptied, new call-out variants;
    /// the gear, chute and alarm sources back at full volume.
    void ResetAudio();
    /// Holds every source, and keeps the radio's next start relative to the simulated time; pausing paused sound
    /// again changes nothing.
    void PauseAudio();
    /// Carries on the one-shots; the loops start again with the next frame's sound set. The radio's next start
    /// returns to the simulated time when the sound was paused.
    void ResumeAudio();
    /// The replay of the flight just ended begins: what the flight's end cut short stays silent, so the one-shots and
    /// the radio are stopped before the replay resumes the sound.
    void BeginReplay();
    /// Starts `source` from its beginning; outside a replay the start is recorded.
    void PlaySource(ESource source);
    /// Starts `source` from its beginning, unrecorded.
    void StartLoopingSource(ESource source);
    /// Loops down to silence (they run on), every other source stopped, the radio idle.
    void StopCurrentPlayers();
    /// The ring emptied and every player stopped.
    void StopAllPlayers();

    /// A call-out request.
    void PlayRadioClip(Clip clip, EQueueMode mode);
    /// Starts `clip` on the radio at once; outside a replay the start is recorded.
    void PlayRadioClip(Clip clip);

    /// In a replay: plays `clip` from `timeOffset` seconds in, unless it is already playing or the offset is outside
    /// the clip.
    void ReplayRadio(Clip clip, float timeOffset);
    void ReplaySource(ESource source, float timeOffset, float gain);

    bool IsPaused() const { return mPaused; }
    bool IsChuteDeployed() const;
    SoundSource& Source(ESource source) const { return *mAudioSources.at(static_cast<size_t>(source)); }
    SoundSource& radioSource() const { return Source(ESource::AUDIOSOURCE_RADIO); }
    const RadioQueue& Radio() const { return mRadio; }
    /// The radio lines started since the last reset, in order, outside replays.
    const std::vector<RadioReplayItem>& RadioReplays() const { return mRadioReplays; }
    const std::vector<EffectReplayItem>& EffectReplays() const { return mEffectReplays; }
    /// The radio lines the replay has started since it began, stamped with the simulated time of their start there.
    const std::vector<RadioReplayItem>& ReplayedRadio() const { return mReplayedRadio; }
    /// How often `source` has been started since the last reset, outside replays.
    int PlayCount(ESource source) const;
    float EffectsGain() const { return mEffectsGain; }

    QLorAudioClips clips;

private:
    void OnCreate() override;
    void OnUpdate() override;

    static bool IsLooping(int source);
    bool FindVehicle();
    void Process3DAudio();
    void PlayOneShots();
    void SqueakWheels();
    void DriveLoops();
    void SwitchSoundSet(bool internal);
    void DriveRumble();
    void ReplayPlayback();
    void RunCallouts();
    CalloutInputs ReadCallouts() const;

    // The radio source, as the queue sees it.
    bool IsPlaying() const override;
    void Stop() override;
    void Start(Clip clip) override;

    bool mClipsGiven = false;
    Handle<OrbiterModel> mOrbiterImpl;
    Handle<OrbiterBehaviour> mOrbiter;
    static constexpr std::array mLoopingSources{1, 2, 3, 4, 5, 15, 16};
    static constexpr std::array mInsideSources{1, 2, 5, 6, 9, 10, 11, 15, 16, 19};
    static constexpr std::array mOutsideSources{3, 4, 7, 12, 13, 14, 17, 18};
    std::array<SoundSource*, kSourceCount> mAudioSources{};
    RadioQueue mRadio;
    CalloutState mCallouts;
    bool mGearDeployed = false;
    bool mChuteDeployed = false;
    bool mChuteJettisoned = false;
    bool mPaused = false;
    bool mInternal = false;
    bool mExternal = false;
    std::array<bool, 3> mSqueakArmed{};
    /// The simulated time in the first frame after the reset: the rules wait for the first step after it.
    std::optional<float> mTimeAfterReset;
    std::vector<RadioReplayItem> mRadioReplays;
    std::vector<EffectReplayItem> mEffectReplays;
    std::vector<RadioReplayItem> mReplayedRadio;
    float mEffectsGain = 0;
};

/// Turns the audio listener's object with the last active camera of `Cameras`; its position is left alone.
class AudioListenerProjection final : public Component {
public:
    std::vector<Handle<Camera>> Cameras;

private:
    void OnUpdate() override;
};

}  // namespace qlor
