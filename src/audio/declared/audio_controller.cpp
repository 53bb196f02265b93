/*
 * Turns the state of the orbiter into sound each frame: radio lines, effects, and the volume and
 * pitch of the continuous sources. The update reads navigation and gear, leaves early during
 * warm-up or outside the flight limits, and otherwise goes through the turn, the field sighting,
 * the heights or the touchdown, the ground events and finally the volumes. Flags for a deviation
 * in the turn and for leaving the runway, together with a smoothed gear contact, carry over
 * between frames. Most conditions ask again in each frame in which they hold, so the mode and
 * priority passed along matter to the source bank.
 */
#include "audio/declared/audio_controller.h"

#include <algorithm>
#include <cmath>

#include "app/settings/qlor_settings.h"
#include "audio/declared/audio_sources_behaviour.h"
#include "displays/hud/hud_behaviour.h"
#include "engine/physics/rigid_body.h"
#include "flight/gear/universal_wheel_landing_gear.h"
#include "flight/guidance/navigation.h"
#include "flight/orbiter_model.h"
#include "flight/physics/qlor_physics.h"
#include "flight/qlor_time.h"
#include "flight/score/score.h"

namespace qlor {
namespace {

using L = ERadioClips;
using C = EAudioClips;
using P = EAudioPriority;
using Phase = TAEM_PHASE;
using Approach = QlorSettings::ApproachConfig::Approach;

constexpr float kWarmup = 10;              ///< s of simulated time before the rules start
constexpr float kSteadyYaw = 0.34906584f;  ///< the yaw command below which the field is looked for
// Equals 12 x 0.3048, the metric form of the 12 ft/s limit that callout_rules.cpp puts on its
// touch line.
constexpr float kKnackerTouchdownSink = 3.6576f;

// Open at both ends, so a height of exactly 8000 is not yet inside the window from 7900 to 8000.
bool Between(float low, float value, float high) { return low < value && value < high; }

/// The first window of the altitude call-outs that holds: low, high, line, mode.
struct Window {
    float low, high;
    L line;
    P mode;
};

// Neighbouring windows meet at the half foot without overlapping, so a height finds one entry at
// most: 3.2 gives Three, and exactly 3.5 gives none.
constexpr Window kCountdown[] = {{6.5f, 7.5f, L::Seven, P::Idle},   {5.5f, 6.5f, L::Six, P::Idle},
                                 {4.5f, 5.5f, L::Five, P::Idle},    {3.5f, 4.5f, L::Four, P::Idle},
                                 {2.5f, 3.5f, L::Three, P::Idle},   {1.5f, 2.5f, L::AddedTwo, P::Idle},
                                 {0.5f, 1.5f, L::AddedOne, P::Idle}};

}  // namespace

// Keeps the address of the orbiter, which must therefore outlive the controller. The bank may be
// null: the controller then does nothing, as the update checks for it first. With a bank, the
// flight starts with the outside sources disabled and the inside ones enabled.
AudioController::AudioController(OrbiterModel& orbiter, AudioSourcesBehaviour* audio, const Score* score)
    : mAudio(audio), mOrbiter(&orbiter), mScore(score) {
    if (!mAudio) return;
    mAudio->DisableOutside();
    mAudio->EnableInside();
}

void AudioController::Update() {
    OrbiterModel& model = *mOrbiter;
    // Must stay ahead of the references below, which are taken without any further check.
    if (!mAudio || !model.HasNavigation() || !model.HasGear()) return;
    const Navigation& nav = model.CurrentNavigation();
    const UniversalWheelLandingGear& gear = model.Gear();
    // The altitude of the output channels drives most windows. Navigation has its own AltitudeFt,
    // which a few tests use instead, so the two are not interchangeable here.
    const float H = model.outputChannels.AltitudeFt;
    const float3 p = nav.mPosition;
    const bool off = std::abs(p.x) > 150 || std::abs(p.z) > 7500;
    // The wait applies only while the physics simulation runs; otherwise the rules start at once.
    // A frame skipped here also leaves the volumes as they were.
    if (QLorTime::SimulatedTime() < kWarmup && QLorPhysics::INSTANCE()->runSimulation) return;

    // A flight without landing data has not crashed.
    if (nav.mScoreData && nav.mScoreData->hardCrash) mAudio->PlayThreeKnacker(P::Now, 0);
    // Nothing in this file clears the flag again. It is set ahead of the limit check below, so
    // leaving the runway is recorded even in a frame that ends there.
    if (off && (gear.WOW() || gear.WONG())) mOffRunwayTouchdown = true;

    const float pitch = nav.AttitudeDirection.pitch, roll = nav.AttitudeDirection.roll;
    const float airspeed = nav.EquivalentAirspeedKnots;
    // The return drops the rest of the frame, volumes included, so the continuous sources keep
    // their last settings. The crash line above has already been asked for and is not affected.
    if (p.y < -150 || airspeed > 350 || roll < -80 || roll > 80 || pitch < -20 || pitch > 20) {
        mControlLost = true;
        return;
    }
    // The speed limit is lower than the one that sets the flag: at 345 knots neither test acts and
    // the flag keeps its value, which stops it from flickering around 350.
    if (Between(-20, pitch, 20) && Between(-80, roll, 80) && airspeed < 340 && p.y > -150) mControlLost = false;

    // False after a milestone of the turn or while too much turn is left, and the whole field
    // block is then skipped.
    if (TurnLines(H)) {
        const auto& approach = QlorSettings::Root().newFlight.approach;
        const bool final = approach.approach == Approach::FINAL;
        // With p.y = 2200 and p.z = -35000 this is 2200 / 20000 x 3.28084 = 0.361, which lies
        // inside the sighting window.
        const float e = p.y / std::abs(p.z + 15000) * 3.28084f;
        const bool sighting = Between(0.3443276f, e, 0.38386405f);
        if (std::abs(model.inputChannels.Yaw) < kSteadyYaw && H > 8000) {
            if (!final) {
                mAudio->PlayHoustonRunwayIsInSight(P::Queue, 4);
                mAudio->PlayAtlantisHoustonCopyFieldInSight(P::Queue, 4);
                const bool white =
                    QlorSettings::Root().newFlight.landingSite == QlorSettings::NewFlight::LandingSite::WSSH;
                // Together with the outer test on H, this limits the pair of lines to heights
                // between 8000 and 10000.
                if (sighting && !white && H < 10000) {
                    mAudio->PlayISee2On2(P::Queue, 4);
                    mAudio->PlayLooksGood(P::Queue, 4);
                }
            }
            if (approach.entryPoint == QlorSettings::ApproachConfig::EntryPoint::NOMINAL && !final &&
                approach.failures.instrumentFailure != QlorSettings::InstrumentFailure::OFF) {
                if (H > 10300) {
                    mAudio->PlayIHavePrettyDarnGoodOverlays(P::Queue, 4);
                } else {
                    mAudio->PlayIAmDitchingUpForNow(P::Queue, 4);
                    mAudio->PlayIAmDitchingThemAsWell(P::Queue, 4);
                }
            }
        } else if (Between(10400, nav.AltitudeFt, 10500) && final) {
            // Sits in the else branch of the steady-yaw and height test, so it is reached only in
            // a frame where that test fails. The window is checked against navigation's altitude,
            // not H.
            mAudio->PlayOnGlideslope(P::Next, 0);
        }
    }
    if (!gear.WOW()) {
        AltitudeLines(H);
    } else {
        // Without a score the sink counts as 0, which passes the limit, so a missing score does
        // not silence the touch line.
        const float sink = mScore ? mScore->MaingearTouchdownDetails.VerticalSpeed : 0;
        if (!mOffRunwayTouchdown && sink < kKnackerTouchdownSink) mAudio->PlayOkTouch(P::Now, 0);
        if (pitch > -0.075f && !gear.WONG()) mAudio->PlayDerotating(P::Idle, 0);
    }
    // Called in the air as well as on the ground, because gear and chute events are handled there
    // too.
    GroundLines();
    UpdateVolumes(nav.EquivalentAirspeedKnots);
}

// Asks for the lines of the turn and reports whether the field lines may follow. The result is
// false when a milestone at 90 or 180 degrees was called, so the two groups do not compete in one
// frame.
bool AudioController::TurnLines(float /*H*/) {
    const Navigation& nav = mOrbiter->CurrentNavigation();
    const Guidance& guidance = nav.mGuidance;
    const Phase phase = mOrbiter->outputChannels.TaemPhase;
    const float turn = guidance.hacTurnAngle;
    const bool right = QlorSettings::Root().newFlight.approach.hacSide == QlorSettings::ApproachConfig::HacSide::RIGHT;
    const HudCues& cues = HudBehaviour::Cues();
    // Tests the current angle, so the lines of this block stop when fewer than 15 degrees are
    // left.
    if (turn >= 15) {
        if (phase == Phase::ACQ && Between(21, guidance.secsToHac, 22)) {
            mAudio->Play(right ? L::H20SecToRightHandRoll : L::H20SecToLeftHandRollCorrected, P::Next, 0);
            mAudio->PlayAtlantisHoustonEnergyApproachingHac(P::Queue, 0);
            mAudio->PlayOkay(P::Queue, 0);
        } else if (phase == Phase::ACQ && Between(9, guidance.secsToHac, 10)) {
            mAudio->Play(right ? L::About7SecRightRollEdited : L::About7SecLeftRollEditedCorrected, P::Next, 0);
        } else if (IsOnHac(phase)) {
            mAudio->Play(right ? L::O321RollingRight : L::O321RollingLeft, P::Next, 0);
            // With an intercept angle of 270 the radius is judged once the turn is below 260
            // degrees, so the first 10 degrees pass without a remark.
            if (std::abs(turn) > 0.01f && turn < nav.mInterceptAngle - 10) {
                if (guidance.radiusError > 500) {
                    mAudio->PlayLittleOutside(P::Next, 0);
                    mOffHac = true;
                } else if (guidance.radiusError < -500) {
                    mAudio->PlayLittleInside(P::Next, 0);
                    mOffHac = true;
                } else if (mOffHac && cues.audioOnTheHac) {
                    // Follows an earlier call of outside or inside and waits for the HUD's cue.
                    // Resetting the flag keeps it to one confirmation per deviation.
                    mAudio->PlayOnTheHac(P::Next, 0);
                    mAudio->PlayYouGotIt(P::Idle, 0);
                    mOffHac = false;
                }
                if (cues.audioOnAndOn) mAudio->PlayYoureOnAndOn(P::Next, 0);
            }
        }
    }
    if (phase == Phase::HDG180 && turn < 95) {
        mAudio->PlayAtlantisHoustonYoureOnAt90(P::Now, 0);
        mAudio->PlayCopyOnAt90(P::Queue, 0);
        return false;
    }
    // This and the next test leave 185 to 200 degrees uncovered; such a frame goes on to the final
    // return.
    if (phase == Phase::HDG270 && Between(200, turn, 210)) {
        mAudio->PlayComingUpOnThe180(P::Idle, 0);
        return false;
    }
    if (phase == Phase::HDG270 && turn < 185) {
        mAudio->PlayAtlantisHoustonOnAt180(P::Now, 0);
        mAudio->PlayCopyOnAt180(P::Next, 0);
        return false;
    }
    // Relies on the order of the TAEM_PHASE enumerators: phases after HDG90 pass at any angle, the
    // others only below 25 degrees. Reordering them would change when the field is called.
    return phase > Phase::HDG90 || turn < 25;
}

// Picks at most one line from the altitude chain, then runs the airspeed, speedbrake and countdown
// tests, which can add more in the same frame.
void AudioController::AltitudeLines(float H) {
    const Navigation& nav = mOrbiter->CurrentNavigation();
    const auto& failures = QlorSettings::Root().newFlight.approach.failures;
    const bool failed = failures.instrumentFailure != QlorSettings::InstrumentFailure::OFF;
    // The windows do not overlap, so their order does not affect the result. Each ends at the
    // altitude it announces, so 7950 finds H8000 on the way down.
    const Window windows[] = {{39900, 40000, L::Ok40000, P::Idle}, {16100, 16200, L::OkComing16000ForMls, P::Idle},
                              {13900, 14000, L::H14000, P::Idle},  {11900, 12000, L::H12000, P::Idle},
                              {8900, 9000, L::H9000, P::Idle},     {8400, 8500, L::Okay, P::Idle},
                              {7900, 8000, L::H8000, P::Next},     {6900, 7000, L::H7000, P::Idle},
                              {5900, 6000, L::H6000, P::Next}};
    const auto first = std::ranges::find_if(windows, [H](const Window& w) { return Between(w.low, H, w.high); });
    if (first != std::end(windows)) {
        mAudio->Play(first->line, first->mode, 0);
    } else if (Between(4900, H, 5000)) {
        // Any instrument failure other than OFF counts here, not one particular instrument.
        if (failed) {
            mAudio->PlayOk(P::Next, 0);
            mAudio->PlayH5000(P::Queue, 0);
        } else {
            mAudio->PlayOk5000YourRadarGoodMyRadarGood(P::Next, 0);
        }
    } else if (Between(4100, H, 4200)) {
        if (!failed) mAudio->PlayIAmGonnaDeclutterDown(P::Idle, 0);
    } else {
        const Window lower[] = {{2900, 3000, L::H3000, P::Next}, {1900, 2000, L::H2000Preflare, P::Next},
                                {900, 1000, L::H1000, P::Next},  {690, 700, L::H700, P::Next},
                                {590, 600, L::H600, P::Next},    {490, 500, L::H500, P::Next},
                                {390, 400, L::H400, P::Next}};
        const auto next = std::ranges::find_if(lower, [H](const Window& w) { return Between(w.low, H, w.high); });
        if (next != std::end(lower)) {
            mAudio->Play(next->line, next->mode, 0);
        } else if (Between(120, H, 160)) {
            if (std::abs(H - nav.AltitudeFt) < 25) mAudio->PlayComingDownOnBallBar(P::Idle, 0);
        } else if (H > 80 && H <= 100) {
            // Includes 100 itself but not 80, and from there up to 120 the chain has no line.
            mAudio->PlayThe100Ft(P::Next, 0);
        } else if (Between(5, H, 80)) {
            if (mOrbiter->outputChannels.Attitude.pitch < -0.1f) mAudio->PlaySeeTheNoseComingUp(P::Idle, 0);
        }
    }

    const float airspeed = nav.EquivalentAirspeedKnots;
    // Outside the chain above, so lines can pair up: at 90 ft and 255 knots both The100Ft and
    // TwoFiftyFive are asked for.
    if (Between(70, H, 100) && Between(250, airspeed, 260)) mAudio->PlayTwoFiftyFive(P::Next, 0);
    if (Between(25, H, 35) && Between(225, airspeed, 235)) mAudio->PlayThirtyTwoThirty(P::Idle, 0);
    if (Between(2, H, 25) && Between(200, airspeed, 210)) mAudio->PlayYouCanStartSetItDown(P::Idle, 0);
    if (Between(5, H, 10) && Between(220, airspeed, 240)) mAudio->PlayNotYet(P::Idle, 0);
    // Overlaps the window of the 3000 ft line: at 2925 that line is asked for first, with Next,
    // and this one after it, with Queue.
    if (failures.speedbrake == QlorSettings::Speedbrake::AUTO && Between(2850, H, 2950)) {
        mAudio->PlaySpeedbreaksMoving3(P::Queue, 1);
    }
    // Also independent of the tests above: at 7 ft and 230 knots NotYet and Seven are both
    // requested.
    const auto count = std::ranges::find_if(kCountdown, [H](const Window& w) { return Between(w.low, H, w.high); });
    if (count != std::end(kCountdown)) mAudio->Play(count->line, count->mode, 0);
}

// Handles rollout, gear and chute lines first, then the contact sounds and the effects. Only the
// rollout block depends on the off-runway flag.
void AudioController::GroundLines() {
    const OrbiterModel& model = *mOrbiter;
    const UniversalWheelLandingGear& gear = model.Gear();
    const float airspeed = model.CurrentNavigation().EquivalentAirspeedKnots;
    if (gear.WONG() && !mOffRunwayTouchdown) {
        mAudio->PlayOkTouch(P::Now, 0);
        if (airspeed < 65 && gear.ChuteDeployed()) mAudio->PlayStandByOnTheChute(P::Next, 0);
        if (airspeed < 60) mAudio->PlayThatsTheChute(P::Next, 0);
        // Uses the length of the rigid body's velocity with a small tolerance, so the stop is
        // recognised without waiting for an exact zero.
        if (glm::length(model.Rigidbody().Velocity()) < 0.1f) {
            mAudio->PlayWheelStopHouston(P::Next, 0);
            const bool ksc = QlorSettings::Root().newFlight.landingSite == QlorSettings::NewFlight::LandingSite::KSC;
            // WSSH has no welcome of its own and falls to the Edwards line.
            mAudio->Play(ksc ? L::WelcomeBackEct : L::WelcomeBackEdwards, P::Queue, 2);
            mAudio->PlayNoPostLandingDeltas(P::Queue, 3);
        }
    }
    if (!gear.WOW()) {
        if (model.inputChannels.ArmGear) mAudio->PlayH2000GearArmed(P::Queue, 1);
        if (gear.GearDeployed()) {
            mAudio->PlayGearDown(P::Now, 0);
            mAudio->PlayHereComesTheGear(P::Next, 0);
        }
    }
    if (gear.ChuteDeployed()) mAudio->PlayThereIsTheChute(P::Next, 0);
    if (gear.ChuteJettisoned()) mAudio->PlayThatsTheChute(P::Next, 0);

    const float3 target(gear.WOW() ? 1 : 0, gear.WONG() ? 1 : 0, gear.WOW() ? 1 : 0);
    // Moves three quarters of the way to the target per frame: from 0, contact gives 0.75 and then
    // 0.9375. It passes 0.5 in the first frame of contact and, from there, drops below it in the
    // first frame without.
    const float3 blended = mGearContact + 0.75f * (target - mGearContact);
    // Fires on the upward crossing only, so a steady roll makes no further squeak, while a bounce
    // that lasts one frame brings a new one.
    if (blended.x > 0.5f && mGearContact.x <= 0.5f) {
        mAudio->PlaySqueakMainLeft(P::Repeat, 0);
        mAudio->PlayRumbleMain(P::Idle, 0);
    }
    if (blended.y > 0.5f && mGearContact.y <= 0.5f) {
        mAudio->PlaySqueakNose(P::Repeat, 0);
        mAudio->PlayRumbleNose(P::Idle, 0);
    }
    // Stored after both crossings were tested, as they need the value of the previous frame.
    mGearContact = blended;

    // Separate from the radio lines above and not limited to the air. Inside and outside sounds
    // are both requested; no choice of view is made here.
    if (gear.GearDeployed()) {
        mAudio->PlayGearDeploy(P::Now, 0);
        mAudio->PlayGearDeployOutside(P::Now, 0);
    }
    if (gear.ChuteDeployed()) {
        mAudio->PlayChuteDeployInside(P::Now, 0);
        mAudio->PlayChuteDeployOutside(P::Now, 0);
    }
    if (gear.ChuteJettisoned()) mAudio->PlayChuteJettisonOutside(P::Now, 0);
}

void AudioController::UpdateVolumes(float airspeed) {
    if (!mAudio || !mOrbiter->HasNavigation()) return;
    const QlorSettings& settings = QlorSettings::Root();
    const float F = settings.audio.effectsVolume;
    mAudio->SourceOf(EAudioSources::Radio).SetVolume(settings.audio.voiceVolume * 0.01f);
    // Runs from 0 at rest to 1 at 80 knots and stays there: 40 knots gives 0.5, half the volume
    // and a pitch of 0.5 for both rumbles.
    const float rolling = std::clamp(airspeed, 0.0f, 80.0f) / 80;
    for (EAudioSources rumble : {EAudioSources::RumbleMainInside, EAudioSources::RumbleNoseInside}) {
        mAudio->SourceOf(rumble).SetVolume(F * rolling);
        mAudio->SourceOf(rumble).SetPitch(rolling);
    }
    SoundSource& inside = mAudio->SourceOf(EAudioSources::AirframeWindInside);
    SoundSource& outside = mAudio->SourceOf(EAudioSources::AirframeWindOutside);
    // Grows with airspeed to 0.4 of F at 300 knots, so the wind inside stays quieter than outside
    // at every speed.
    inside.SetVolume(F * 0.4f * std::clamp(airspeed, 0.0f, 300.0f) / 300);
    // The lower clamp of 100 keeps a floor: at 100 knots or less, even at rest, the outside wind
    // plays at a third of F.
    outside.SetVolume(F * std::clamp(airspeed, 100.0f, 300.0f) / 300);
    // Is 0 up to 150 knots and 1 at 300. The clamp would allow 2, but the update returns above 350
    // knots, so a call from there gets 1.33 at most.
    const float pitch = std::clamp(airspeed - 150, 0.0f, 300.0f) / 150;
    inside.SetPitch(pitch);
    outside.SetPitch(pitch);
}

}  // namespace qlor
