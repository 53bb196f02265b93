/*
 * Runs the voices on the game's clock and lets the sound output follow. Play, stop, pause and jump
 * change only the voice and mark its output stale; Commit, at the end of the frame, then starts or
 * stops the channel to match. Advance moves the positions on at the start of the next frame.
 * Without an output the voices run just the same.
 */
#include "engine/sound/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/sound/sound_output.h"

namespace qlor {
namespace {

constexpr float kLowestPitch = 0.01f;
constexpr float kHighestPitch = 3;

/// Not a number gives `low`.
float ClampFinite(float value, float low, float high) { return std::fmin(std::fmax(value, low), high); }

}  // namespace

Mixer::Mixer(std::shared_ptr<SoundOutput> output) : mOutput(std::move(output)) {}

Mixer& Mixer::Get() { return *Engine::Get().mMixer; }

SoundClipPtr Mixer::Load(const std::filesystem::path& file) {
    // The empty entry is made first and stays if loading throws, so a later call returns null
    // without trying again or logging.
    const auto [entry, isNew] = mClips.try_emplace(file);
    if (!isNew) return entry->second;
    try {
        auto clip = std::make_shared<const SoundClip>(file);
        if (mOutput) mOutput->Prepare(*clip);
        entry->second = std::move(clip);
    } catch (const std::exception& error) {
        LogError(error.what());
    }
    return entry->second;
}

void Mixer::SetListenerRotation(const quaternion& rotation) {
    if (mOutput) mOutput->SetListenerRotation(rotation);
}

void Mixer::Advance(float deltaT) {
    for (Voice* voice : mVoices) voice->Advance(deltaT);
    if (mOutput) mOutput->Advance(deltaT);
}

void Mixer::Commit() {
    if (!mOutput) return;
    for (Voice* voice : mVoices) voice->Drive(*mOutput);
}

Voice::Voice(Mixer& mixer) : mMixer(mixer) {
    mMixer.mVoices.push_back(this);
    if (mMixer.mOutput) mChannel = mMixer.mOutput->OpenChannel();
}

Voice::~Voice() {
    if (mMixer.mOutput) mMixer.mOutput->CloseChannel(mChannel);
    std::erase(mMixer.mVoices, this);
}

void Voice::SetClip(SoundClipPtr clip) {
    if (clip == mClip) return;
    // Also keeps the rule that a playing or paused voice has a clip; Advance and Drive use mClip
    // unchecked while playing.
    Stop();
    mClip = std::move(clip);
}

void Voice::SetVolume(float volume) { mVolume = ClampFinite(volume, 0, 1); }

void Voice::SetPitch(float pitch) { mPitch = ClampFinite(pitch, kLowestPitch, kHighestPitch); }

void Voice::Play() {
    if (!mClip) return;
    // After SetPosition(2), Play starts at 2; once Advance has run on the playing voice, the next
    // Play starts at 0.
    if (!mIsCued) mPosition = 0;
    Enter(State::Playing);
}

void Voice::Stop() {
    mPosition = 0;
    Enter(State::Stopped);
}

void Voice::Pause() {
    if (mState == State::Playing) Enter(State::Paused);
}

void Voice::Resume() {
    if (mState == State::Paused) Enter(State::Playing);
}

float Voice::Position() const {
    // A device runs on through a stall that the game's clock skips; whoever keeps in step with a clip must see that.
    const bool isOnOutput = mMixer.mOutput && IsPlaying() && !mOutputIsStale;
    const std::optional<float> heard = isOnOutput ? mMixer.mOutput->DevicePosition(mChannel) : std::nullopt;
    return heard.value_or(static_cast<float>(mPosition));
}

void Voice::SetPosition(float seconds) {
    mPosition = ClampFinite(seconds, 0, mClip ? mClip->Length() : 0);
    mIsCued = true;
    mOutputIsStale = true;
}

void Voice::Enter(State state) {
    mState = state;
    mOutputIsStale = true;
}

void Voice::Drive(SoundOutput& output) {
    if (IsPlaying()) output.Adjust(mChannel, {.volume = mute ? 0 : mVolume, .pitch = mPitch, .loop = loop});
    if (!std::exchange(mOutputIsStale, false)) return;

    const auto position = static_cast<float>(mPosition);
    // SetPosition may put the voice exactly at the clip's end, and rounding to float can do so
    // too. Then a looping voice starts over and any other falls silent.
    if (IsPlaying() && position < mClip->Length()) {
        output.Start(mChannel, *mClip, position);
    } else if (IsPlaying() && loop) {
        output.Start(mChannel, *mClip, 0);
    } else {
        output.Stop(mChannel);
    }
}

void Voice::Advance(float deltaT) {
    if (!IsPlaying()) return;
    mIsCued = false;
    // At pitch 2, a step of 0.1 s takes a clip of 2 s from 1.9 to 2.1: looping, it goes on at 0.1;
    // otherwise it rewinds and stops.
    mPosition += static_cast<double>(deltaT) * mPitch;
    const double length = mClip->Length();
    if (mPosition < length) return;

    // The output is not told of the end: a device, always a little behind, finishes the clip by itself.
    mPosition = loop ? std::fmod(mPosition, length) : 0;
    if (!loop) mState = State::Stopped;
}

}  // namespace qlor
