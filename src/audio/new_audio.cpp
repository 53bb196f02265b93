/*
 * Drives the sounds of the running flight from the state of the vehicle, frame by frame. Each
 * frame sets the gains from the settings, starts one-shots on state changes, steers the loops by
 * volume and pitch, and then passes a snapshot of the flight to the call-out rules, whose lines go
 * through the radio queue. One-shots and radio lines are logged with their simulated time as they
 * start; in replay the logs are played back instead of being extended, while the loops follow
 * recorded frames. ResetAudio clears the logs, latches and call-out state, so it belongs between
 * flights.
 */
#include "audio/new_audio.h"

#include <algorithm>
#include <cmath>

#include "app/settings/qlor_settings.h"
#include "displays/hud/hud_behaviour.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/components/camera.h"
#include "engine/scene/scene.h"
#include "engine/sound/sound_source.h"
#include "flight/gear/universal_wheel.h"
#include "flight/gear/universal_wheel_landing_gear.h"
#include "flight/guidance/navigation.h"
#include "flight/orbiter_behaviour.h"
#include "flight/orbiter_model.h"
#include "flight/qlor_time.h"
#include "flight/score/score.h"
#include "foundation/numeric/simplex_noise.h"
#include "ui/camera/camera_switcher.h"

namespace qlor {

namespace {

using S = NewAudio::ESource;
using C = Clip;

constexpr float kFeetToMeters = 0.3048f;
constexpr float kSqueakRearmHeight = 0.1f;  ///< m of air under a wheel before its next touch squeaks

/// The clip each source gets at creation; the radio's changes with each call-out.
constexpr std::array<Clip, NewAudio::kSourceCount> kSourceClips = {C::AUDIOCLIP_NO_SOUND,
                                                                   C::AUDIOCLIP_WIND_INSIDE_AMBI,
                                                                   C::AUDIOCLIP_WIND_LOOP,
                                                                   C::AUDIOCLIP_WIND_LOOP,
                                                                   C::AUDIOCLIP_WIND_LOOP,
                                                                   C::AUDIOCLIP_FLIGHTDECK_LOOP,
                                                                   C::AUDIOCLIP_GEAR_DEPLOY,
                                                                   C::AUDIOCLIP_GEAR_DEPLOY_OUTSIDE,
                                                                   C::AUDIOCLIP_NO_SOUND,
                                                                   C::AUDIOCLIP_SQUEAK_MAIN,
                                                                   C::AUDIOCLIP_SQUEAK_MAIN,
                                                                   C::AUDIOCLIP_SQUEAK_NOSE,
                                                                   C::AUDIOCLIP_SQUEAK_NOSE,
                                                                   C::AUDIOCLIP_SQUEAK_NOSE,
                                                                   C::AUDIOCLIP_SQUEAK_NOSE,
                                                                   C::AUDIOCLIP_RUMBLE_MAIN,
                                                                   C::AUDIOCLIP_RUMBLE_NOSE,
                                                                   C::AUDIOCLIP_CHUTE_DEPLOY_OUTSIDE,
                                                                   C::AUDIOCLIP_CHUTE_JETTISON_OUTSIDE,
                                                                   C::AUDIOCLIP_CHUTE_DEPLOY_INSIDE,
                                                                   C::AUDIOCLIP_ALARM_SOUND};

/// The one-shots whose volume the manager never sets live.
constexpr std::array kFullVolumeSources{S::AUDIOSOURCE_GEAR_DEPLOY_INSIDE,   S::AUDIOSOURCE_GEAR_DEPLOY_OUTSIDE,
                                        S::AUDIOSOURCE_CHUTE_DEPLOY_OUTSIDE, S::AUDIOSOURCE_CHUTE_JETTISON_OUTSIDE,
                                        S::AUDIOSOURCE_CHUTE_DEPLOY_INSIDE,  S::AUDIOSOURCE_SAS_DISENGAGE};

/// min and max that give the bound when `x` is not a number.
float MinOr(float x, float bound) { return x < bound ? x : bound; }
// A comparison with NaN is false, so MaxOr(NaN, 0) is 0. The doubtful value must be the first
// argument.
float MaxOr(float x, float bound) { return x > bound ? x : bound; }

}  // namespace

bool NewAudio::IsLooping(int source) { return std::ranges::find(mLoopingSources, source) != mLoopingSources.end(); }

void NewAudio::OnCreate() {
    if (!mClipsGiven) clips = QLorAudioClips::Load(AssetPath("audio"));
    // The loop index, the source number and the position in kSourceClips are one and the same, so
    // their orders must agree.
    for (int i = 0; i < kSourceCount; ++i) {
        auto& source = Object().Add<SoundSource>(
            SoundSource::Setup{.clip = clips.clips.at(static_cast<size_t>(kSourceClips[static_cast<size_t>(i)]))});
        source.loop = IsLooping(i);
        mAudioSources.at(static_cast<size_t>(i)) = &source;
    }
    ResetAudio();
}

// Life of a flight
// -------------------------------------------------------------------------------------------------

void NewAudio::ResetAudio() {
    mRadio.ClearRadioQueue();
    // Without sources, before creation, only the bookkeeping is reset.
    if (mAudioSources[0]) StopCurrentPlayers();
    mRadio.Reset();
    // With both mInternal and mExternal false, the next SwitchSoundSet applies its view anew
    // instead of returning early.
    mGearDeployed = mChuteDeployed = mChuteJettisoned = mPaused = mInternal = mExternal = false;
    // Unarmed wheels keep a flight that begins on the ground from squeaking.
    mSqueakArmed.fill(false);
    Random& random = Random::Shared();
    mCallouts = CalloutState{.mPassing = random.Value() > 0.5f, .mThereWeGo = 1000 * random.Range(6, 9)};
    mRadioReplays.clear();
    mEffectReplays.clear();
    mReplayedRadio.clear();
    mEffectsGain = 0;
    mTimeAfterReset.reset();
    // A replay at effects volume 0 would otherwise leave these silent for good.
    if (mAudioSources[0]) {
        for (S source : kFullVolumeSources) Source(source).SetVolume(1);
    }
}

void NewAudio::PauseAudio() {
    // Ending a paused flight pauses the sound again: the radio's spacing is made relative once only.
    if (!mPaused) mRadio.Pause(QLorTime::SimulatedTime());
    mPaused = true;
    for (SoundSource* source : mAudioSources) source->Pause();
}

void NewAudio::ResumeAudio() {
    if (mPaused) mRadio.Resume(QLorTime::SimulatedTime());
    mPaused = false;
    for (int i = 0; i < kSourceCount; ++i) {
        // Paused loops are restarted by SwitchSoundSet instead: clearing both view flags below
        // makes its next call play each loop of the current view that is not playing.
        if (!IsLooping(i)) mAudioSources.at(static_cast<size_t>(i))->Resume();
    }
    mInternal = mExternal = false;
}

// Loops run on because DriveLoops keeps steering them. The logs of the flight stay, since they are
// what the replay plays; only the record of replayed lines starts empty.
void NewAudio::BeginReplay() {
    for (int i = 0; i < kSourceCount; ++i) {
        if (!IsLooping(i)) mAudioSources.at(static_cast<size_t>(i))->Stop();
    }
    mRadio.ForgetNowPlaying();
    mReplayedRadio.clear();
}

// Loops are turned down and left running: SwitchSoundSet starts them only when it applies a view
// anew, while DriveLoops sets their volume again in a later frame. A one-shot has no such driver
// and is stopped.
void NewAudio::StopCurrentPlayers() {
    for (int i = 0; i < kSourceCount; ++i) {
        SoundSource& source = *mAudioSources.at(static_cast<size_t>(i));
        if (IsLooping(i))
            source.SetVolume(0);
        else
            source.Stop();
    }
    mRadio.ForgetNowPlaying();
}

void NewAudio::StopAllPlayers() {
    mRadio.ClearRadioQueue();
    StopCurrentPlayers();
}

// Playing
// -------------------------------------------------------------------------------------------------

void NewAudio::PlaySource(ESource source) {
    SoundSource& player = Source(source);
    player.SetPosition(0);
    player.Play();
    if (QLorTime::InReplay()) return;
    // Divides the user's setting out of the volume: 0.3 at an effects gain of 0.6 is logged as
    // 0.5, and the replay multiplies by the gain then in force. The volume must therefore be set
    // before this call. With a gain of 0 nothing can be recovered and 0 is logged.
    const float gain = mEffectsGain > 0 ? player.Volume() / mEffectsGain : 0;
    mEffectReplays.push_back({QLorTime::SimulatedTime(), source, gain});
}

void NewAudio::StartLoopingSource(ESource source) {
    Source(source).SetPosition(0);
    Source(source).Play();
}

int NewAudio::PlayCount(ESource source) const {
    return static_cast<int>(std::ranges::count(mEffectReplays, source, &EffectReplayItem::source));
}

void NewAudio::PlayRadioClip(Clip clip, EQueueMode mode) {
    mRadio.Request(clip, mode, QLorTime::SimulatedTime(), *this, Random::Shared());
}

void NewAudio::PlayRadioClip(Clip clip) { mRadio.Start(clip, *this); }

bool NewAudio::IsPlaying() const { return radioSource().IsPlaying(); }

void NewAudio::Stop() { radioSource().Stop(); }

void NewAudio::Start(Clip clip) {
    SoundSource& radio = radioSource();
    radio.SetClip(clips[clip]);
    radio.SetPosition(0);
    radio.Play();
    if (!QLorTime::InReplay()) mRadioReplays.push_back({QLorTime::SimulatedTime(), clip});
}

// With DeploymentTime 100 and DelayedDeployment 2 this turns true just after 102, so the chute's
// sound waits out the delay.
bool NewAudio::IsChuteDeployed() const {
    if (!mOrbiterImpl) return false;
    const UniversalWheelLandingGear& gear = mOrbiterImpl->Gear();
    return QLorTime::SimulatedTime() > gear.Chute.DeploymentTime + gear.DelayedDeployment;
}

// Every frame
// -------------------------------------------------------------------------------------------------

bool NewAudio::FindVehicle() {
    // The scene is searched only while no vehicle is held, hidden ones included, and the first
    // found is taken. The score is tested every frame, as ReadCallouts dereferences it.
    if (!mOrbiter) {
        const std::vector<OrbiterBehaviour*> found = Scene::Get().FindAll<OrbiterBehaviour>(Hidden::INCLUDE);
        if (found.empty()) return false;
        mOrbiter = *found.front();
        mOrbiterImpl = found.front()->Model();
    }
    return mOrbiterImpl && mOrbiter->score;
}

void NewAudio::OnUpdate() {
    if (mPaused || !FindVehicle()) return;
    // Called only for its exception, so that the code after it can read the navigation freely.
    try {
        (void)mOrbiterImpl->CurrentNavigation();
    } catch (const std::exception&) {
        return;  // no flight yet
    }
    // Comes before both returns: volumes and loops are needed in replay and in the first frames
    // after a reset, call-outs are not.
    Process3DAudio();
    if (QLorTime::InReplay()) return;
    // Until the flight's first step the HUD's cues belong to the last flight. The reset comes before the flight's
    // clock starts again, so the clock is read in the first frame after it.
    const float now = QLorTime::SimulatedTime();
    if (!mTimeAfterReset) mTimeAfterReset = now;
    if (now <= *mTimeAfterReset) return;
    RunCallouts();
}

void NewAudio::Process3DAudio() {
    const auto& settings = QlorSettings::Root().audio;
    // A setting of 50 gives a gain of 1 and 100 gives 2, while the voice reaches 1 at 100. The
    // gain must be set first, as the squeaks and loops below multiply by it.
    mEffectsGain = settings.effectsVolume * 0.02f;
    radioSource().SetVolume(settings.voiceVolume * 0.01f);
    if (QLorTime::InReplay())
        ReplayPlayback();
    else
        PlayOneShots();
    DriveLoops();
}

// The landing gear reports states, not events, so each latch turns one into a single start until
// the next reset. Inside and outside versions start together, and SwitchSoundSet mutes the
// one-shots of the view that is not heard.
void NewAudio::PlayOneShots() {
    SqueakWheels();
    const UniversalWheelLandingGear& gear = mOrbiterImpl->Gear();
    if (gear.GearDeployed() && !mGearDeployed) {
        mGearDeployed = true;
        PlaySource(S::AUDIOSOURCE_GEAR_DEPLOY_INSIDE);
        PlaySource(S::AUDIOSOURCE_GEAR_DEPLOY_OUTSIDE);
    }
    if (IsChuteDeployed() && !mChuteDeployed) {
        mChuteDeployed = true;
        PlaySource(S::AUDIOSOURCE_CHUTE_DEPLOY_INSIDE);
        PlaySource(S::AUDIOSOURCE_CHUTE_DEPLOY_OUTSIDE);
    }
    if (gear.ChuteJettisoned() && !mChuteJettisoned) {
        mChuteJettisoned = true;
        PlaySource(S::AUDIOSOURCE_CHUTE_JETTISON_OUTSIDE);
    }
}

void NewAudio::SqueakWheels() {
    const UniversalWheelLandingGear& gear = mOrbiterImpl->Gear();
    const std::array<const UniversalWheel*, 3> wheels = {
        gear.LeftMainGearWheelCollider.Get(), gear.RightMainGearWheelCollider.Get(), gear.NoseWheelCollider.Get()};
    for (size_t i = 0; i < wheels.size(); ++i) {
        const UniversalWheel* wheel = wheels[i];
        if (!wheel) continue;
        if (!wheel->HasContact()) {
            // Only a clear lift-off arms the wheel, so a contact that flickers within 0.1 m does
            // not squeak again.
            if (wheel->GetAltitudeAboveGround() > kSqueakRearmHeight) mSqueakArmed[i] = true;
            continue;
        }
        if (mSqueakArmed[i]) {
            const float vy = mOrbiterImpl->Rigidbody().PointVelocity(wheel->Object().Position()).y;
            // A vertical speed of -1.5 gives 0.3, -2.5 or faster downward gives the cap of 0.5,
            // and upward motion gives 0.
            const float volume = std::clamp(-0.2f * vy, 0.0f, 0.5f);
            LogInfo("[AUDIO] tire squeak wheel {0}, sink rate {1}", i, -vy);
            // Set before PlaySource, which reads the volume to log the gain.
            Source(S::AUDIOSOURCE_TIRE_SQUEAK_MAIN_LEFT_INSIDE).SetVolume(volume * mEffectsGain);
            Source(S::AUDIOSOURCE_TIRE_SQUEAK_MAIN_LEFT_OUTSIDE).SetVolume(volume * mEffectsGain);
            PlaySource(S::AUDIOSOURCE_TIRE_SQUEAK_MAIN_LEFT_INSIDE);
            PlaySource(S::AUDIOSOURCE_TIRE_SQUEAK_MAIN_LEFT_OUTSIDE);
        }
        mSqueakArmed[i] = false;
    }
}

void NewAudio::DriveLoops() {
    const OrbiterModel& model = *mOrbiterImpl;
    float3 P;
    float V = 0;
    float D = 0;
    // Both branches fill the same three values, so the formulas below are shared by flight and
    // replay. Positions arrive in feet, and the left main gear's deployment stands for the whole
    // gear.
    if (QLorTime::InReplay()) {
        const ReplayFrame& frame = model.interpolatedReplayFrame;
        P = frame.navData.position * kFeetToMeters;
        V = frame.navData.keas;
        D = frame.vehicleConfig.LeftMainGear.deployment;
    } else {
        const Navigation& nav = model.CurrentNavigation();
        P = nav.mPosition * kFeetToMeters;
        V = nav.EquivalentAirspeedKnots;
        D = model.Gear().mLeftDeploy;
    }
    // The noise depends on position and not on time, so passing the same point in a replay gives
    // the same waver. The second sample uses twice the frequency and an offset so that the two do
    // not move together.
    const float Na = 0.1f * SimplexNoise::sdnoise3d(0.001f * P.x, 0.001f * P.y, 0.001f * P.z);
    const float Nb = 0.1f * SimplexNoise::sdnoise3d(0.002f * P.x + 1000, 0.002f * P.y, 0.002f * P.z);
    // Before noise, 100 knots gives 0.25 and 200 gives 0.5, where the volumes below stop growing.
    const float e = V / 400 + Na, g = V / 400 + Nb;
    // At 320 knots without noise the pitches are 1.0 and 1.2; the cap is 2, which is also the
    // result for a NaN.
    const float pitchA = MinOr(V / 800 + 0.6f + Nb, 2), pitchB = MinOr(V / 800 + 0.8f + Na, 2);
    const float G = mEffectsGain;
    Source(S::AUDIOSOURCE_AIRFRAME_WIND_INSIDE).SetVolume(G * MinOr(e, 0.5f) * 0.25f);
    Source(S::AUDIOSOURCE_AIRFRAME_WIND_INSIDE).SetPitch(pitchA);
    Source(S::AUDIOSOURCE_GEAR_WIND_INSIDE).SetVolume(D * (G * MinOr(g, 0.5f) * 0.5f));
    Source(S::AUDIOSOURCE_GEAR_WIND_INSIDE).SetPitch(pitchB);
    Source(S::AUDIOSOURCE_AIRFRAME_WIND_OUTSIDE).SetVolume(G * MinOr(e, 0.5f) * 0.2f);
    Source(S::AUDIOSOURCE_AIRFRAME_WIND_OUTSIDE).SetPitch(pitchA);
    Source(S::AUDIOSOURCE_GEAR_WIND_OUTSIDE).SetVolume(D * (G * MinOr(g, 0.5f) * 0.4f));
    Source(S::AUDIOSOURCE_GEAR_WIND_OUTSIDE).SetPitch(pitchB);
    Source(S::AUDIOSOURCE_FLIGHTDECK_INSIDE).SetVolume(G);

    const Handle<CameraSwitcher> cameras = CameraSwitcher::INSTANCE();
    // Without a camera switcher the inside sounds are used.
    const bool internal = !cameras || cameras->ActiveCameraIsInternal();
    SwitchSoundSet(internal);
    if (internal) DriveRumble();
}

// Does its work only when the view changes or after a reset or resume. Loops of the other view are
// stopped, since nothing depends on where a loop starts; one-shots are muted and run on, so a
// change of view in the middle of one picks it up at the right point.
void NewAudio::SwitchSoundSet(bool internal) {
    if (internal ? mInternal : mExternal) return;
    const auto& off = internal ? std::span<const int>(mOutsideSources) : std::span<const int>(mInsideSources);
    const auto& on = internal ? std::span<const int>(mInsideSources) : std::span<const int>(mOutsideSources);
    for (int i : off) {
        SoundSource& source = *mAudioSources.at(static_cast<size_t>(i));
        if (IsLooping(i))
            source.Stop();
        else
            source.mute = true;
    }
    for (int i : on) {
        SoundSource& source = *mAudioSources.at(static_cast<size_t>(i));
        if (!IsLooping(i))
            source.mute = false;
        else if (!source.IsPlaying())
            source.Play();
    }
    mInternal = internal;
    mExternal = !internal;
}

void NewAudio::DriveRumble() {
    const OrbiterModel& model = *mOrbiterImpl;
    float S = 0, Cl = 0, Cr = 0, Cn = 0;
    if (QLorTime::InReplay()) {
        const ReplayFrame& frame = model.interpolatedReplayFrame;
        S = length(frame.vehicleConfig.VehicleVelocity);
        Cl = frame.vehicleConfig.LeftMainGear.compression;
        Cr = frame.vehicleConfig.RightMainGear.compression;
        Cn = frame.vehicleConfig.NoseGear.compression;
    } else {
        const UniversalWheelLandingGear& gear = model.Gear();
        S = length(model.Rigidbody().Velocity());
        if (gear.LeftMainGearWheelCollider) Cl = gear.LeftMainGearWheelCollider->compression;
        if (gear.RightMainGearWheelCollider) Cr = gear.RightMainGearWheelCollider->compression;
        if (gear.NoseWheelCollider) Cn = gear.NoseWheelCollider->compression;
    }
    // One ratio sets both loudness and pitch. At a speed of 67 it is 1 and R is 0.67; R is 0 up to
    // about 22 and reaches 1 at about 89.
    const float C = S / 67;
    const float R = std::isnan(C) ? 1 : std::clamp(C - 0.33f, 0.0f, 1.0f);
    // Each main wheel adds up to 0.5, reached at a compression of 0.05, so one loaded wheel gives
    // half the level of two.
    const float M = MaxOr(MinOr(10 * Cl, 0.5f) + MinOr(10 * Cr, 0.5f), 0);
    const float G = mEffectsGain;
    // Once the nose wheel is loaded its rumble replaces that of the main wheels, and the other is
    // set to 0 because a loop keeps its last volume.
    if (Cn > 0) {
        Source(S::AUDIOSOURCE_RUMBLE_NOSE_INSIDE).SetVolume(R * (G * 0.5f));
        Source(S::AUDIOSOURCE_RUMBLE_NOSE_INSIDE).SetPitch(C);
        Source(S::AUDIOSOURCE_RUMBLE_MAIN_INSIDE).SetVolume(0);
    } else {
        Source(S::AUDIOSOURCE_RUMBLE_NOSE_INSIDE).SetVolume(0);
        Source(S::AUDIOSOURCE_RUMBLE_MAIN_INSIDE).SetVolume((M * G) * R * 0.5f);
        Source(S::AUDIOSOURCE_RUMBLE_MAIN_INSIDE).SetPitch(C);
    }
}

// Replay
// -------------------------------------------------------------------------------------------------

void NewAudio::ReplayPlayback() {
    const float t = QLorTime::SimulatedTime();
    // The log is in time order, so the first hit from the back is the newest line begun by now.
    // Older lines are not tried even if that one has ended, because the radio has a single source.
    for (auto item = mRadioReplays.rbegin(); item != mRadioReplays.rend(); ++item) {
        if (item->timestamp <= t) {
            ReplayRadio(item->clip, t - item->timestamp);
            break;
        }
    }
    for (const EffectReplayItem& item : mEffectReplays) ReplaySource(item.source, t - item.timestamp, item.gain);
}

void NewAudio::ReplayRadio(Clip clip, float timeOffset) {
    const SoundClipPtr& sound = clips[clip];
    // For a 3 s clip an offset of 1.2 starts it at 1.2, and an offset of 3 or more starts nothing.
    // This lets a replay begin in the middle of a line.
    if (!sound || timeOffset < 0 || timeOffset >= sound->Length()) return;
    SoundSource& radio = radioSource();
    if (radio.IsPlaying()) {
        // The right clip is left running; setting its position each frame would make it stutter.
        if (radio.Clip() == sound) return;
        radio.Stop();
    }
    radio.SetClip(sound);
    radio.SetPosition(timeOffset);
    radio.Play();
    mReplayedRadio.push_back({QLorTime::SimulatedTime(), clip});
}

void NewAudio::ReplaySource(ESource source, float timeOffset, float gain) {
    SoundSource& player = Source(source);
    // Set before the checks, so a change of the effects setting reaches a sound that is already
    // playing.
    player.SetVolume(mEffectsGain * gain);
    if (!player.Clip() || timeOffset < 0 || timeOffset >= player.Clip()->Length() || player.IsPlaying()) return;
    player.SetPosition(timeOffset);
    player.Play();
}

// Call-outs
// -------------------------------------------------------------------------------------------------

bool NewAudio::IsCrash(const Score& score) {
    using F = Score::FailureType;
    const F failure = score.Failure;
    return failure == F::CRASH || failure == F::COLLISION || failure == F::STRUCTURE_HIT ||
           score.Data.objectCollision || score.Data.groundCollision;
}

void NewAudio::RunCallouts() {
    const CalloutInputs in = ReadCallouts();
    // After an impact the crash's static is the radio's last word: no line that was waiting may follow it.
    if (in.crashed) mRadio.ClearRadioQueue();
    // Waiting lines get their turn before this frame's rules add new ones.
    mRadio.Process(QLorTime::SimulatedTime(), *this, Random::Shared());
    RunCalloutRules(in, mCallouts, [this](Clip clip, EQueueMode mode) { PlayRadioClip(clip, mode); });
}

// Gathers one frame's state into plain values so that the rules need no access to the vehicle,
// settings or HUD. FindVehicle and the navigation test in OnUpdate must have passed, as nothing is
// checked here.
CalloutInputs NewAudio::ReadCallouts() const {
    const OrbiterModel& model = *mOrbiterImpl;
    const Navigation& nav = model.CurrentNavigation();
    const UniversalWheelLandingGear& gear = model.Gear();
    const Score& score = *mOrbiter->score;
    const auto& flight = QlorSettings::Root().newFlight;
    const HudCues& cues = HudBehaviour::Cues();
    CalloutInputs in;
    in.h = nav.AltitudeFt;
    in.V = nav.EquivalentAirspeedKnots;
    in.roll = nav.AttitudeDirection.roll;
    in.pitch = nav.AttitudeDirection.pitch;
    in.x = nav.mPosition.x;
    in.y = nav.mPosition.y;
    in.z = nav.mPosition.z;
    in.phase = nav.mGuidance.taemPhase;
    in.secsToHac = nav.mGuidance.secsToHac;
    in.turnAngle = nav.mGuidance.hacTurnAngle;
    in.radiusError = nav.mGuidance.radiusError;
    in.glideslopeAlt = nav.mGuidance.glideslopeAlt;
    in.WOW = gear.WOW();
    in.WONG = gear.WONG();
    in.verticalVelocity = model.Rigidbody().Velocity().y;
    in.acceleration = length(model.Accelerometer());
    in.crashed = IsCrash(score);
    in.touchdownSinkRate = score.MaingearTouchdownDetails.VerticalSpeed;
    // The casts carry the number over, so the setting's enumeration and CalloutInputs must number
    // their members alike; the same holds for the approach below.
    in.site = static_cast<CalloutInputs::Site>(flight.landingSite.Get());
    in.hacTurnAngleSetting = flight.approach.hacTurnAngle;
    in.hacRight = flight.approach.hacSide.Get() == QlorSettings::ApproachConfig::HacSide::RIGHT;
    in.approach = static_cast<CalloutInputs::Approach>(flight.approach.approach.Get());
    in.speedbrakeAuto = flight.approach.failures.speedbrake.Get() == QlorSettings::Speedbrake::AUTO;
    in.hudFailed = flight.approach.failures.instrumentFailure.Get() == QlorSettings::InstrumentFailure::HUD;
    in.autoDeclutterRunway = HudBehaviour::AutoDeclutterRunway();
    in.audioMustBeSilent = cues.audioMustBeSilent;
    in.audioOnTheHac = cues.audioOnTheHac;
    in.audioOnAndOn = cues.audioOnAndOn;
    in.overlayVisible = cues.overlayVisible;
    in.fieldInSight = cues.fieldInSight;
    in.smartSpeedbrakeState = model.smartSpeedbrakeState();
    in.speedbrakeCommand = model.actuators.speedBrake.command;
    in.speedbrakeValue = model.actuators.speedBrake.value;
    in.gearArmed = gear.Gear.Armed;
    in.gearDeployed = gear.GearDeployed();
    in.chuteCommanded = gear.ChuteDeployed();
    in.chuteDeployed = IsChuteDeployed();
    in.chuteJettisoned = gear.ChuteJettisoned();
    in.wheelsStopped = gear.WheelsStopped;
    return in;
}

// Takes only the rotation. If several listed cameras are active the last one wins, and with none
// the rotation stays as it was.
void AudioListenerProjection::OnUpdate() {
    for (const Handle<Camera>& camera : Cameras) {
        if (camera && camera->IsEnabled() && camera->Object().IsActiveInHierarchy())
            Object().SetRotation(camera->Object().Rotation());
    }
}

}  // namespace qlor
