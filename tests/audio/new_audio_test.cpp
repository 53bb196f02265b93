/*
 * Tests the live audio on whole flights: the autopilot lands, and the tests read the sources, the
 * radio and the records of what was started. Later changes of the game state lead into the end of
 * the flight and its replay, where those records are played back and must not grow. A change of
 * the state acts on the sound at once, so some tests run no frame in between. Several replay tests
 * overwrite the recorded frames to fix speed or wheel compression, and so know the exact volumes
 * to expect. The camera decides which of the inside and outside sources are heard.
 */
#include "audio/new_audio.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/sound/sound_source.h"
#include "flight/gear/universal_wheel_landing_gear.h"
#include "flight/orbiter_model.h"
#include "flight/qlor_time.h"
#include "support/flight_fixture.h"
#include "ui/camera/camera_switcher.h"

namespace qlor {
namespace {

using S = NewAudio::ESource;
using enum QlorSettings::SimState;

class NewAudioTest : public FlightFixture {
protected:
    // Follows the pointer without a check, so the audio has to exist before this is called.
    NewAudio& Audio() const { return *NewAudio::INSTANCE(); }
    // Picks one source's entries out of the record of started effects and keeps their order.
    std::vector<NewAudio::EffectReplayItem> Started(S source) const {
        std::vector<NewAudio::EffectReplayItem> items;
        std::ranges::copy_if(Audio().EffectReplays(), std::back_inserter(items),
                             [&](const auto& item) { return item.source == source; });
        return items;
    }
    /// A calm final approach flown by the autopilot down to the wheels' stop, at half effects volume.
    void Land() {
        // On this scale 50 is the middle, and it gives a gain of exactly 1.
        Settings().audio.effectsVolume = 50;
        StartFlight();
        // Waits for the wheels to stop, with 400 seconds as the limit, since later checks need the
        // complete landing.
        ASSERT_TRUE(FlyUntil([&] { return Model().Gear().WheelsStopped; }, 400));
        ASSERT_FALSE(Crashed());
    }
};

TEST_F(NewAudioTest, ALandingSqueaksEachWheelOnceAtItsSinkRateAndSoundsGearAndChute) {
    Land();
    EXPECT_FLOAT_EQ(Audio().EffectsGain(), 1);
    const auto inside = Started(S::AUDIOSOURCE_TIRE_SQUEAK_MAIN_LEFT_INSIDE);
    const auto outside = Started(S::AUDIOSOURCE_TIRE_SQUEAK_MAIN_LEFT_OUTSIDE);
    ASSERT_GE(inside.size(), 1u);
    // Three allows one squeak for each wheel. They share this pair of sources, as the counts for
    // the right and nose pairs below stay at zero.
    EXPECT_LE(inside.size(), 3u) << "a wheel that stays on the ground does not squeak again";
    ASSERT_EQ(outside.size(), inside.size());
    // The score keeps the vertical speed in feet per second, and the gain is worked out in metres
    // per second.
    const float sink = FlightScore().MaingearTouchdownDetails.VerticalSpeed * 0.3048f;
    // The gain is a fifth of the sink rate, capped at a half: 1 m/s gives 0.2, and from 2.5 m/s on
    // it stays at 0.5.
    EXPECT_NEAR(inside.front().gain, std::clamp(0.2f * sink, 0.0f, 0.5f), 0.05f) << sink << " m/s";
    for (size_t i = 0; i < inside.size(); ++i) EXPECT_FLOAT_EQ(outside[i].gain, inside[i].gain);
    for (S source : {S::AUDIOSOURCE_GEAR_DEPLOY_INSIDE, S::AUDIOSOURCE_GEAR_DEPLOY_OUTSIDE,
                     S::AUDIOSOURCE_CHUTE_DEPLOY_INSIDE, S::AUDIOSOURCE_CHUTE_DEPLOY_OUTSIDE}) {
        EXPECT_EQ(Audio().PlayCount(source), 1) << static_cast<int>(source);
    }
    for (S source : {S::AUDIOSOURCE_APU_OUTSIDE, S::AUDIOSOURCE_TIRE_SQUEAK_MAIN_RIGHT_INSIDE,
                     S::AUDIOSOURCE_TIRE_SQUEAK_NOSE_INSIDE, S::AUDIOSOURCE_TIRE_SQUEAK_MAIN_RIGHT_OUTSIDE,
                     S::AUDIOSOURCE_TIRE_SQUEAK_NOSE_OUTSIDE}) {
        EXPECT_EQ(Audio().PlayCount(source), 0) << static_cast<int>(source);
    }
    EXPECT_GT(Audio().Source(S::AUDIOSOURCE_FLIGHTDECK_INSIDE).Volume(), 0.99f);
}

TEST_F(NewAudioTest, AtEffectsVolumeZeroTheLoopsAndSqueaksAreSilentWhileGearAndChuteSoundAndTheRadioFollowsTheVoice) {
    Settings().audio.effectsVolume = 0;
    Settings().audio.voiceVolume = 30;
    StartFlight();
    ASSERT_TRUE(FlyUntil([&] { return Model().Gear().WheelsStopped; }, 400));
    // The squeak must have been started, or its volume of zero below would say nothing.
    ASSERT_GE(Audio().PlayCount(S::AUDIOSOURCE_TIRE_SQUEAK_MAIN_LEFT_INSIDE), 1);
    for (S source :
         {S::AUDIOSOURCE_AIRFRAME_WIND_INSIDE, S::AUDIOSOURCE_GEAR_WIND_INSIDE, S::AUDIOSOURCE_FLIGHTDECK_INSIDE,
          S::AUDIOSOURCE_RUMBLE_MAIN_INSIDE, S::AUDIOSOURCE_RUMBLE_NOSE_INSIDE,
          S::AUDIOSOURCE_TIRE_SQUEAK_MAIN_LEFT_INSIDE, S::AUDIOSOURCE_TIRE_SQUEAK_MAIN_LEFT_OUTSIDE}) {
        EXPECT_EQ(Audio().Source(source).Volume(), 0) << static_cast<int>(source);
    }
    for (S source : {S::AUDIOSOURCE_GEAR_DEPLOY_INSIDE, S::AUDIOSOURCE_CHUTE_DEPLOY_INSIDE}) {
        EXPECT_EQ(Audio().PlayCount(source), 1) << static_cast<int>(source);
        // Gear and chute keep their full volume whatever the effects setting.
        EXPECT_EQ(Audio().Source(source).Volume(), 1) << static_cast<int>(source);
    }
    // The voice setting runs to 100, so 30 becomes 0.3, unaffected by the effects setting of 0.
    EXPECT_FLOAT_EQ(Audio().radioSource().Volume(), 0.3f);
    for (const auto& item : Audio().EffectReplays()) EXPECT_EQ(item.gain, 0) << "silent in the replay too";
}

TEST_F(NewAudioTest, TheNextFlightIsTalkedDownTooThoughItsClockStartsAgainAfterTheReset) {
    Land();
    // The first flight's clock has to be well ahead. If the radio kept its next start time from
    // then, the second flight, starting over, would stay silent for the 60 seconds allowed below.
    ASSERT_GT(QLorTime::SimulatedTime(), 60);
    StartFlight();
    EXPECT_TRUE(Audio().RadioReplays().empty());
    EXPECT_TRUE(FlyUntil([&] { return !Audio().RadioReplays().empty(); }, 60)) << "no line in the second flight";
}

TEST_F(NewAudioTest, AResetBringsTheOneShotsBackToFullVolume) {
    Settings().audio.effectsVolume = 0;
    StartFlight();
    // These sources take no volume from the effects setting, so the reset has to restore them even
    // though it is 0.
    const std::vector kOneShots{S::AUDIOSOURCE_GEAR_DEPLOY_INSIDE,   S::AUDIOSOURCE_GEAR_DEPLOY_OUTSIDE,
                                S::AUDIOSOURCE_CHUTE_DEPLOY_OUTSIDE, S::AUDIOSOURCE_CHUTE_JETTISON_OUTSIDE,
                                S::AUDIOSOURCE_CHUTE_DEPLOY_INSIDE,  S::AUDIOSOURCE_SAS_DISENGAGE};
    for (S source : kOneShots) Audio().Source(source).SetVolume(0);  // as a replay at effects volume 0 leaves them
    Audio().ResetAudio();
    for (S source : kOneShots) EXPECT_FLOAT_EQ(Audio().Source(source).Volume(), 1) << static_cast<int>(source);
}

TEST_F(NewAudioTest, WhatTheFlightsEndCutShortDoesNotResumeInTheReplay) {
    Land();
    // Leaves one effect and one radio line in the middle of playing when the flight ends.
    Audio().PlaySource(S::AUDIOSOURCE_SAS_DISENGAGE);
    Audio().PlayRadioClip(Clip::AUDIOCLIP_NO_POST_LANDING_DELTAS);
    Settings().gameState = SIMULATION_ENDED;
    ASSERT_TRUE(Audio().IsPaused());
    // The pause is lifted, but the sounds it interrupted belong to the flight and must not carry
    // on.
    Settings().gameState = REPLAY_RUNNING;
    EXPECT_FALSE(Audio().IsPaused());
    EXPECT_FALSE(Audio().Source(S::AUDIOSOURCE_SAS_DISENGAGE).IsPlaying());
    EXPECT_FALSE(Audio().radioSource().IsPlaying());

    // Paused and resumed within the replay, a line carries on.
    Audio().ReplayRadio(Clip::AUDIOCLIP_WELCOME_BACK_ECT, 0);
    Settings().gameState = REPLAY_PAUSED;
    Settings().gameState = REPLAY_RUNNING;
    EXPECT_TRUE(Audio().radioSource().IsPlaying());
}

TEST_F(NewAudioTest, AReplayWatchedFromThePausePageKeepsTheRadiosSpacing) {
    StartFlight();
    ASSERT_TRUE(FlyUntil([&] { return !Audio().RadioReplays().empty(); }, 120));
    // The gap between now and the earliest start of the next line. The gap is compared, not the
    // time itself, because it must hold relative to the clock.
    const float spacing = Audio().Radio().NextStartTime() - QLorTime::SimulatedTime();
    Settings().gameState = SIMULATION_PAUSED;
    Settings().gameState = REPLAY_RUNNING;  // the flight's end pauses the paused sound once more
    ASSERT_FALSE(Audio().IsPaused());
    EXPECT_FLOAT_EQ(Audio().Radio().NextStartTime() - QLorTime::SimulatedTime(), spacing);
}

TEST_F(NewAudioTest, SeekingAnIdleReplayPlaysALineFromWithinAndRecordsNothing) {
    Land();
    // The counts before the replay, compared again at the end to show that playing back adds no
    // entries.
    const size_t lines = Audio().RadioReplays().size();
    const size_t effects = Audio().EffectReplays().size();
    ASSERT_GT(lines, 5u);
    Settings().gameState = SIMULATION_ENDED;
    Settings().gameState = REPLAY_RUNNING;
    ASSERT_TRUE(QLorTime::InReplay());
    Audio().ReplayRadio(Clip::AUDIOCLIP_WHEEL_STOP_HOUSTON, 0.5f);
    EXPECT_TRUE(Audio().radioSource().IsPlaying());
    EXPECT_NEAR(Audio().radioSource().Position(), 0.5f, 1e-3f);
    // A line that is already playing is not moved, although the position asked for is now 0.9.
    Audio().ReplayRadio(Clip::AUDIOCLIP_WHEEL_STOP_HOUSTON, 0.9f);
    EXPECT_NEAR(Audio().radioSource().Position(), 0.5f, 1e-3f) << "the same line plays on";
    Audio().ReplaySource(S::AUDIOSOURCE_CHUTE_DEPLOY_INSIDE, 0.5f, 1);
    EXPECT_NEAR(Audio().Source(S::AUDIOSOURCE_CHUTE_DEPLOY_INSIDE).Position(), 0.5f, 1e-3f);
    // A negative position means that the sound begins a tenth of a second from now.
    Audio().ReplaySource(S::AUDIOSOURCE_GEAR_DEPLOY_INSIDE, -0.1f, 0.3f);
    EXPECT_FALSE(Audio().Source(S::AUDIOSOURCE_GEAR_DEPLOY_INSIDE).IsPlaying()) << "its time has not come";
    EXPECT_FLOAT_EQ(Audio().Source(S::AUDIOSOURCE_GEAR_DEPLOY_INSIDE).Volume(), 0.3f) << "but it sets the volume";
    EXPECT_EQ(Audio().RadioReplays().size(), lines);
    EXPECT_EQ(Audio().EffectReplays().size(), effects);
}

TEST_F(NewAudioTest, AReplayHearsOnlyTheNewestLineEvenWhenAnOlderOneWouldStillSound) {
    Land();
    // Waits for the flight's last line, so that the two lines added next are not mixed with
    // others.
    ASSERT_TRUE(FlyUntil([&] { return Audio().Radio().Played(Clip::AUDIOCLIP_NO_POST_LANDING_DELTAS); }, 30));
    ASSERT_TRUE(FlyUntil([&] { return !Audio().radioSource().IsPlaying(); }, 30)) << "the flight's last line is over";
    Audio().PlayRadioClip(Clip::AUDIOCLIP_OK_5000_YOUR_RADAR_GOOD_MY_RADAR_GOOD);
    // The condition is never true, so this simply lets 0.3 seconds pass.
    FlyUntil([] { return false; }, 0.3f);
    Audio().PlayRadioClip(Clip::AUDIOCLIP_SEVEN);
    const float spoken = QLorTime::SimulatedTime();
    const float ended = spoken + Audio().clips[Clip::AUDIOCLIP_SEVEN]->Length();
    // Makes sure the clips suit the test. The long line began 0.3 seconds before the short one and
    // would have to last at least 0.2 seconds beyond its end, or silence there would prove
    // nothing.
    ASSERT_LT(ended + 0.2f,
              spoken - 0.3f + Audio().clips[Clip::AUDIOCLIP_OK_5000_YOUR_RADAR_GOOD_MY_RADAR_GOOD]->Length());
    // Records on past the end of the short line, so that the replay has frames for the moment
    // checked.
    FlyUntil([] { return false; }, 3);
    Settings().gameState = SIMULATION_ENDED;
    Settings().gameState = REPLAY_RUNNING;

    // The limit is generous because the replay has to run through the whole flight first.
    ASSERT_TRUE(FlyUntil([&] { return QLorTime::SimulatedTime() > spoken + 0.1f; }, 1000));
    EXPECT_TRUE(Audio().radioSource().IsPlaying());
    EXPECT_EQ(Audio().ReplayedRadio().back().clip, Clip::AUDIOCLIP_SEVEN);
    ASSERT_TRUE(FlyUntil([&] { return QLorTime::SimulatedTime() > ended + 0.2f; }, 5));
    EXPECT_FALSE(Audio().radioSource().IsPlaying()) << "the older, longer line is not taken up again";
    EXPECT_EQ(Audio().ReplayedRadio().back().clip, Clip::AUDIOCLIP_SEVEN);
}

/// Replayed rolling at 55.6 m/s (C = 0.83, R = 0.5), at half effects volume: the nose wheel's rumble alone while it is
/// compressed, else the main wheels' by their compression.
TEST_F(NewAudioTest, TheRumbleIsTheNoseWheelsWhileItIsCompressedElseTheMainWheels) {
    Land();
    Settings().gameState = SIMULATION_ENDED;
    struct Case {
        float mainCompression, noseCompression;
        float mainVolume, noseVolume;
    };
    // A main compression of 0.03 gives 0.15. At the same rate 0.2 would give 1, but the volume
    // stops at 0.25. A compressed nose wheel silences the main rumble altogether.
    for (const Case c : {Case{0.03f, 0.1f, 0, 0.25f}, Case{0.03f, 0, 0.15f, 0}, Case{0.2f, 0, 0.25f, 0}}) {
        // Works on a copy and sets the same fields on each pass, so nothing is left over from the
        // case before.
        std::vector<ReplayFrame> frames = Model().ReplayFrames;
        for (ReplayFrame& frame : frames) {
            // 67 times 0.83 is about 55.6 m/s, and the same 0.83 is expected as the pitch below.
            frame.vehicleConfig.VehicleVelocity = {0, 0, 67 * 0.83f};
            frame.vehicleConfig.LeftMainGear.compression = c.mainCompression;
            frame.vehicleConfig.RightMainGear.compression = c.mainCompression;
            frame.vehicleConfig.NoseGear.compression = c.noseCompression;
        }
        Model().InitWithReplay(Model().GetReplayMetadata(), frames);
        // Gives the replay a moment to pass the new frames on to the sources.
        FlyUntil([] { return false; }, 0.2f);
        const SoundSource& main = Audio().Source(S::AUDIOSOURCE_RUMBLE_MAIN_INSIDE);
        const SoundSource& nose = Audio().Source(S::AUDIOSOURCE_RUMBLE_NOSE_INSIDE);
        EXPECT_NEAR(main.Volume(), c.mainVolume, 1e-4f) << c.mainCompression << " " << c.noseCompression;
        EXPECT_NEAR(nose.Volume(), c.noseVolume, 1e-4f) << c.mainCompression << " " << c.noseCompression;
        // Checks the pitch of the wheel that sounds, as the other one is silent.
        EXPECT_NEAR((c.noseCompression > 0 ? nose : main).Pitch(), 0.83f, 1e-4f);
    }
}

TEST_F(NewAudioTest, TheOutsideViewMutesTheFlightDecksOneShotsWhereTheyAreAndComingBackRestartsItsLoops) {
    Land();
    auto& cameras = SceneObject::Create("Cameras").Add<CameraSwitcher>(
        std::vector<CameraSwitcher::Cameras>{{.Name = "Chase"}, {.Name = "Cockpit", .isInternal = true}});
    FlyUntil([] { return false; }, 0.5f);
    SoundSource& gear = Audio().Source(S::AUDIOSOURCE_GEAR_DEPLOY_INSIDE);
    SoundSource& deck = Audio().Source(S::AUDIOSOURCE_FLIGHTDECK_INSIDE);
    Audio().PlaySource(S::AUDIOSOURCE_GEAR_DEPLOY_INSIDE);

    cameras.SetActiveCameraIndex(CameraSwitcher::kChase);
    FlyUntil([] { return false; }, 0.5f);
    EXPECT_TRUE(gear.IsPlaying());
    // A one-shot is muted and not stopped, since stopping would lose its place.
    EXPECT_TRUE(gear.mute);
    EXPECT_FALSE(deck.IsPlaying());
    EXPECT_TRUE(Audio().Source(S::AUDIOSOURCE_AIRFRAME_WIND_OUTSIDE).IsPlaying());

    cameras.SetActiveCameraIndex(CameraSwitcher::kCockpit);
    FlyUntil([] { return false; }, 0.2f);
    EXPECT_FALSE(gear.mute);
    // It ran for 0.5 seconds outside and 0.2 after coming back, so about 0.7. Stopped meanwhile,
    // it would stand near 0.2.
    EXPECT_GT(gear.Position(), 0.6f) << "the one-shot carried on unheard";
    EXPECT_TRUE(deck.IsPlaying());
    // Just the 0.2 seconds since the return have passed for the loop.
    EXPECT_LT(deck.Position(), 0.3f) << "the loop starts again from its beginning";
    EXPECT_FALSE(Audio().Source(S::AUDIOSOURCE_AIRFRAME_WIND_OUTSIDE).IsPlaying());
}

TEST_F(NewAudioTest, NoLineThatWaitedSoundsAfterTheCrash) {
    StartFlight();
    // A line has to be in progress, so that the two requests below wait in the queue.
    ASSERT_TRUE(FlyUntil([&] { return Audio().radioSource().IsPlaying(); }, 60));
    Audio().PlayRadioClip(Clip::AUDIOCLIP_LOOKS_GOOD, NewAudio::EQueueMode::QUEUE_3);
    Audio().PlayRadioClip(Clip::AUDIOCLIP_YOU_GOT_IT, NewAudio::EQueueMode::QUEUE_3);
    // Sets the collision flag alone; the audio must take it for a crash without a failure being
    // filed.
    FlightScore().Data.groundCollision = true;
    FlyUntil([] { return false; }, 3);
    // The record must hold something before its last entry is read.
    ASSERT_FALSE(Audio().RadioReplays().empty());
    EXPECT_EQ(Audio().RadioReplays().back().clip, Clip::AUDIOCLIP_3KNACKER);
    // The first waiting line must not appear anywhere in the record, not even before the crash
    // line.
    EXPECT_EQ(std::ranges::count_if(Audio().RadioReplays(),
                                    [](const auto& item) { return item.clip == Clip::AUDIOCLIP_LOOKS_GOOD; }),
              0);
}

/// A replayed moment at 400 KEAS with the gear down, heard from the flight deck and then from outside.
TEST_F(NewAudioTest, TheWindLoopsFollowTheReplayedSpeedAndTheOutsideViewStopsTheFlightDecksLoops) {
    Land();
    auto& cameras = SceneObject::Create("Cameras").Add<CameraSwitcher>(
        std::vector<CameraSwitcher::Cameras>{{.Name = "Chase"}, {.Name = "Cockpit", .isInternal = true}});
    Settings().gameState = SIMULATION_ENDED;
    std::vector<ReplayFrame> frames = Model().ReplayFrames;
    // Too few recorded frames would leave the replay nothing to run on.
    ASSERT_GT(frames.size(), 10u);
    for (ReplayFrame& frame : frames) {
        // The same values go into every frame, so the volumes do not depend on where the replay
        // stands.
        frame.navData.keas = 400;
        frame.vehicleConfig.LeftMainGear.deployment = 1;
    }
    Model().InitWithReplay(Model().GetReplayMetadata(), frames);
    FlyUntil([] { return false; }, 0.5f);
    // All four are measured from the flight deck, the two outside loops included. On either side
    // the gear's wind is twice as loud as the airframe's.
    const std::pair<S, float> inside[] = {{S::AUDIOSOURCE_AIRFRAME_WIND_INSIDE, 0.125f},
                                          {S::AUDIOSOURCE_GEAR_WIND_INSIDE, 0.25f},
                                          {S::AUDIOSOURCE_AIRFRAME_WIND_OUTSIDE, 0.1f},
                                          {S::AUDIOSOURCE_GEAR_WIND_OUTSIDE, 0.2f}};
    for (const auto& [source, volume] : inside) {
        EXPECT_NEAR(Audio().Source(source).Volume(), volume, 1e-4f) << static_cast<int>(source);
    }
    const S flightDeckLoops[] = {S::AUDIOSOURCE_AIRFRAME_WIND_INSIDE, S::AUDIOSOURCE_GEAR_WIND_INSIDE,
                                 S::AUDIOSOURCE_FLIGHTDECK_INSIDE, S::AUDIOSOURCE_RUMBLE_MAIN_INSIDE,
                                 S::AUDIOSOURCE_RUMBLE_NOSE_INSIDE};
    // Shows that the loops are running before the view changes, so that their stopping means
    // something.
    for (S source : flightDeckLoops) EXPECT_TRUE(Audio().Source(source).IsPlaying()) << static_cast<int>(source);

    cameras.SetActiveCameraIndex(CameraSwitcher::kChase);
    FlyUntil([] { return false; }, 0.1f);
    // The inside loops are stopped and not just muted, while the wind outside keeps playing.
    for (S source : flightDeckLoops) EXPECT_FALSE(Audio().Source(source).IsPlaying()) << static_cast<int>(source);
    for (S source : {S::AUDIOSOURCE_AIRFRAME_WIND_OUTSIDE, S::AUDIOSOURCE_GEAR_WIND_OUTSIDE}) {
        EXPECT_TRUE(Audio().Source(source).IsPlaying()) << static_cast<int>(source);
    }
}

}  // namespace
}  // namespace qlor
