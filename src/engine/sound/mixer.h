#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/sound/sound_clip.h"

namespace qlor {

class SoundOutput;
class Voice;

/// Keeps the time of every `Voice` on the game's clock, so that what is playing is the same in every run, with a sound
/// device or without. With no output it neither decodes nor mixes. It must outlive its voices.
class Mixer {
public:
    explicit Mixer(std::shared_ptr<SoundOutput> output);

    /// The running engine's.
    static Mixer& Get();

    /// The clip in `file`, shared by all who ask for it. One that is missing or damaged logs an error that names the
    /// file, once, and gives nothing, which plays as silence.
    SoundClipPtr Load(const std::filesystem::path& file);

    void SetListenerRotation(const quaternion& rotation);

    /// Starts a frame: the `deltaT` seconds of sound since the last one go by.
    void Advance(float deltaT);
    /// Ends a frame: passes its changes on to the output.
    void Commit();

private:
    friend class Voice;

    std::shared_ptr<SoundOutput> mOutput;
    std::map<std::filesystem::path, SoundClipPtr> mClips;
    std::vector<Voice*> mVoices;
};

/// Plays one clip at a time. It is not positional.
class Voice {
public:
    explicit Voice(Mixer& mixer);
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    ~Voice();

    const SoundClipPtr& Clip() const { return mClip; }
    /// A different clip stops the voice.
    void SetClip(SoundClipPtr clip);

    float Volume() const { return mVolume; }
    /// Linear, clamped to 0..1.
    void SetVolume(float volume);
    float Pitch() const { return mPitch; }
    /// A factor on speed and frequency, clamped to 0.01..3.
    void SetPitch(float pitch);

    /// Plays from the clip's start, or from where `SetPosition` has put it in this frame or since it stopped. A paused
    /// voice starts again too. Without a clip nothing happens.
    void Play();
    /// Stops and rewinds.
    void Stop();
    void Pause();
    /// Carries on after `Pause`; a voice that is not paused stays as it is.
    void Resume();
    /// False while paused, and from the frame after the clip's end.
    bool IsPlaying() const { return mState == State::Playing; }

    /// Seconds into the clip.
    float Position() const;
    void SetPosition(float seconds);

    bool loop = false;
    /// A muted voice plays on, unheard.
    bool mute = false;

private:
    friend class Mixer;
    enum class State { Stopped, Playing, Paused };

    void Enter(State state);
    void Drive(SoundOutput& output);
    void Advance(float deltaT);

    Mixer& mMixer;
    SoundClipPtr mClip;
    State mState = State::Stopped;
    double mPosition = 0;
    float mVolume = 1;
    float mPitch = 1;
    bool mIsCued = false;         ///< The position was set, and no sound has passed since.
    bool mOutputIsStale = false;  ///< The output has yet to hear of a start, stop or jump.
    unsigned mChannel = 0;
};

}  // namespace qlor
