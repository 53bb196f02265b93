/*
 * Tests the declared audio in three layers. The first is the static table of sources, clips, tags
 * and volumes. The second is a bank that plays clips on those sources and keeps a queue and a
 * memory of played lines for the radio. The third is a controller that flies along and asks the
 * bank for lines. What the bank starts is recorded until it is collected, and collecting empties
 * the record, so the fixtures collect once before a test begins. A line counts as played until the
 * bank is reset, so many checks depend on the order of the calls before them.
 */
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "audio/declared/audio_controller.h"
#include "audio/declared/audio_sources_behaviour.h"
#include "displays/hud/hud_behaviour.h"
#include "engine/core/files.h"
#include "engine/scene/scene_object.h"
#include "flight/gear/universal_wheel_landing_gear.h"
#include "flight/guidance/navigation.h"
#include "flight/orbiter_model.h"
#include "flight/qlor_time.h"
#include "support/engine_test.h"
#include "support/flight_fixture.h"

namespace qlor {
namespace {

using S = EAudioSources;
using P = EAudioPriority;

TEST(AudioDeclarations, AnswerForEverySourceAndClip) {
    EXPECT_EQ(AFH::GetAllTags(), (std::vector<std::string_view>{"Radio", "Inside", "Outside"}));
    EXPECT_EQ(AFH::GetSourceForClip(ERadioClips::Five), std::vector{S::Radio});
    // One clip may serve two sources, one inside and one outside, and the answer keeps their
    // order.
    EXPECT_EQ(AFH::GetSourceForClip(EAudioClips::WindLoop), (std::vector{S::GearWindInside, S::GearWindOutside}));
    EXPECT_EQ(AFH::GetSourceForClip(EAudioClips::MasterAlarm), std::vector{S::Alarm});
    EXPECT_EQ(AFH::Volume(S::AirframeWindInside), 0.4f);
    EXPECT_EQ(AFH::Volume(S::Radio), 1.0f);
    // No source at all counts as full volume, but has no tags.
    EXPECT_EQ(AFH::Volume(std::nullopt), 1.0f);
    EXPECT_EQ(AFH::GetDefaultClip(S::Radio), std::nullopt);
    EXPECT_EQ(AFH::GetDefaultClip(S::ApuOutside), std::nullopt);
    EXPECT_EQ(AFH::GetDefaultClip(S::RumbleNoseInside), EAudioClips::RumbleNose);
    EXPECT_TRUE(AFH::IsLoop(S::RumbleNoseInside));
    EXPECT_FALSE(AFH::IsAuto(S::RumbleNoseInside));
    EXPECT_TRUE(AFH::IsAuto(S::FlightdeckInside));
    EXPECT_EQ(AFH::GetTags(std::nullopt), std::nullopt);
    EXPECT_EQ(AFH::GetTags(S::ChuteDeployInside), std::vector<std::string_view>{"Inside"});

    const std::vector<EnumValue> clips = AFH::GetClips();
    // Stops here on a wrong size, since the next checks index into the list.
    ASSERT_EQ(clips.size(), 92u);
    EXPECT_TRUE(clips.front() == EAudioClips::WindLoop);
    // The effects come first, at 0 to 12, and the radio lines follow from index 13.
    EXPECT_TRUE(clips[13] == ERadioClips::H1000);
    EXPECT_TRUE(clips.back() == ERadioClips::YouGotIt);
    EXPECT_EQ(AFH::GetSources().size(), 21u);
    int inside = 0, outside = 0;
    for (const EnumValue& source : AFH::GetSources()) {
        const auto tags = AFH::GetTags(static_cast<S>(source.number));
        // The comparison adds 1 or 0. Ten inside and nine outside leave two of the 21 sources that
        // are neither.
        inside += (*tags)[0] == "Inside";
        outside += (*tags)[0] == "Outside";
    }
    EXPECT_EQ(inside, 10);
    EXPECT_EQ(outside, 9);
}

/// A bank with a real clip in every slot: a short line, a long one, and the effects' own clips.
class SourceBankTest : public EngineTest {
protected:
    SourceBankTest() {
        const auto clip = [](const char* file) { return Mixer::Get().Load(AssetPath("audio") / file); };
        short_ = clip("ok.ogg");
        long_ = clip("ok_5000_your_radar_good_my_radar_good.ogg");
        bank.ClipsH1000[0] = clip("1000.ogg");
        bank.ClipsOk[0] = short_;
        bank.ClipsOk5000YourRadarGoodMyRadarGood[0] = long_;
        bank.ClipsLooksGood[0] = clip("looks_good.ogg");
        bank.ClipsYouGotIt[0] = clip("you_got_it.ogg");
        bank.ClipsTouch[0] = clip("touch.ogg");
        bank.ClipsFive[0] = clip("five.ogg");
        bank.ClipsThree[0] = clip("three.ogg");
        bank.ClipsWindLoop[0] = clip("wind_loop.ogg");
        bank.ClipsFlightdeckLoop[0] = clip("flightdeck_loop.ogg");
        bank.ClipsRumbleNose[0] = clip("rumble_nose.ogg");
        bank.ClipsSqueakNose[0] = clip("squeak_nose.ogg");
        bank.ClipsGearDeploy[0] = clip("gear_deploy.ogg");
        // Starts the sources declared to play by themselves; the clips have to be in their slots
        // by then.
        bank.Play();
        // Empties the record, so that a test sees just what it started itself.
        AudioReplayFrame::Collect();
    }

    SoundSource& Radio() const { return bank.SourceOf(S::Radio); }

    // Declared before the bank, because members are initialised in this order and the bank is
    // added to this object.
    SceneObject& object = SceneObject::Create("Bank");
    AudioSourcesBehaviour& bank = object.Add<AudioSourcesBehaviour>();
    SoundClipPtr short_, long_;
};

TEST_F(SourceBankTest, SetsUpTheSourcesAsDeclared) {
    EXPECT_TRUE(bank.SourceOf(S::AirframeWindInside).IsPlaying());
    EXPECT_TRUE(bank.SourceOf(S::FlightdeckInside).IsPlaying());
    // Not declared to start by itself, unlike the two loops above.
    EXPECT_FALSE(bank.SourceOf(S::GearWindInside).IsPlaying());
    EXPECT_EQ(bank.SourceOf(S::AirframeWindInside).Volume(), 0.4f);
    EXPECT_TRUE(bank.SourceOf(S::RumbleNoseInside).loop);
    EXPECT_EQ(bank.SourceOf(S::RumbleNoseInside).Clip(), bank.ClipsRumbleNose[0]);
    // The radio has no default clip; it gets one with its first line.
    EXPECT_EQ(bank.SourceOf(S::Radio).Clip(), nullptr);
    bank.PlayRumbleNose(P::Idle, 0);
    EXPECT_TRUE(bank.SourceOf(S::RumbleNoseInside).IsPlaying());
    EXPECT_TRUE(AudioReplayFrame::Collect().Entries.empty()) << "a loop records nothing";
}

TEST_F(SourceBankTest, PlaysALineOnceUntilTheResetAndDropsIdleRequestsOnABusyRadio) {
    // The 7 has no effect on the playing checked here; it comes back as the last value of the
    // recorded entry.
    bank.PlayOk(P::Idle, 7);
    EXPECT_TRUE(Radio().IsPlaying());
    // The radio is busy with the first line, so an Idle or Repeat request is dropped and not
    // queued.
    bank.PlayLooksGood(P::Idle, 0);
    bank.PlayLooksGood(P::Repeat, 0);
    EXPECT_TRUE(bank.QueuedOn(S::Radio).empty());
    RunSeconds(2);
    // Not even Now brings back a line that has been played.
    bank.PlayOk(P::Now, 0);
    EXPECT_FALSE(Radio().IsPlaying()) << "played once already";
    bank.PlayLooksGood(P::Idle, 0);
    EXPECT_EQ(Radio().Clip(), bank.ClipsLooksGood[0]) << "a dropped line may be asked again";
    bank.Reset();
    RunSeconds(2);
    bank.PlayOk(P::Idle, 0);
    EXPECT_EQ(Radio().Clip(), short_);
    const AudioReplayFrame frame = AudioReplayFrame::Collect();
    // The first line, the other line and the first line after the reset. The dropped and refused
    // requests leave no entry.
    ASSERT_EQ(frame.Entries.size(), 3u);
    EXPECT_EQ(frame.Entries[0],
              (AudioReplayEntry{AudioReplayEntry::ClipType::RADIO, static_cast<int>(ERadioClips::Ok), P::Idle, 7}));
    EXPECT_TRUE(AudioReplayFrame::Collect().Entries.empty());
}

TEST_F(SourceBankTest, QueuesCutsAndKeepsAtMostThreeWaiting) {
    // The long line keeps the radio busy while the five others queue up behind it.
    bank.PlayOk5000YourRadarGoodMyRadarGood(P::Idle, 0);
    for (auto line :
         {ERadioClips::Ok, ERadioClips::LooksGood, ERadioClips::YouGotIt, ERadioClips::Touch, ERadioClips::Five}) {
        bank.Play(line, P::Queue, 0);
    }
    EXPECT_EQ(bank.QueuedOn(S::Radio).size(), 5u) << "a busy radio's queue may hold more";
    // Runs until the long line gives way, with a limit of 720 frames so that a stuck queue fails
    // the next check and does not hang the test.
    for (int frame = 0; frame < 72 * 10 && Radio().Clip() == long_; ++frame) RunFrames(1);
    EXPECT_EQ(Radio().Clip(), short_);
    // Of the five, the first now plays. Four would be left waiting, and the cut to three drops the
    // last.
    EXPECT_EQ(bank.QueuedOn(S::Radio).size(), 3u);
    EXPECT_EQ(bank.QueuedOn(S::Radio)[2], bank.ClipsTouch[0]) << "the fifth waited too long";

    // Next replaces whatever is waiting with its own line, but lets the current one finish.
    bank.PlayH1000(P::Next, 0);
    EXPECT_EQ(bank.QueuedOn(S::Radio).size(), 1u);
    // Now cuts off the current line and empties the queue as well.
    bank.PlayThree(P::Now, 0);
    EXPECT_EQ(Radio().Clip(), bank.ClipsThree[0]);
    EXPECT_TRUE(bank.QueuedOn(S::Radio).empty());
    RunSeconds(2);
    // This line was discarded from the queue without being heard, and still counts as played. That
    // differs from an Idle request dropped on a busy radio, which may be asked again.
    bank.PlayLooksGood(P::Idle, 0);
    EXPECT_FALSE(Radio().IsPlaying()) << "discarded lines stay played";
}

TEST_F(SourceBankTest, StaysSilentWhileTheHudAsksAndRecordsTheLineAnyway) {
    // The cues are shared, not part of the bank, so the flag is set back further down before the
    // second request.
    HudBehaviour::Cues().audioMustBeSilent = true;
    bank.PlayOk(P::Idle, 0);
    EXPECT_FALSE(Radio().IsPlaying());
    // The line is recorded as if it had sounded, so the record does not show the silence.
    EXPECT_EQ(AudioReplayFrame::Collect().Entries.size(), 1u);
    HudBehaviour::Cues().audioMustBeSilent = false;
    bank.PlayOk(P::Idle, 0);
    EXPECT_FALSE(Radio().IsPlaying()) << "it counts as played";
}

TEST_F(SourceBankTest, PlaysATwoSourceEffectOnBothAndTheReplayAsksAgain) {
    bank.PlaySqueakNose(P::Idle, 2);
    EXPECT_TRUE(bank.SourceOf(S::TireSqueakNoseInside).IsPlaying());
    EXPECT_TRUE(bank.SourceOf(S::TireSqueakNoseOutside).IsPlaying());
    bank.PlayOk(P::Idle, 1);
    const AudioReplayFrame frame = AudioReplayFrame::Collect();
    // The effect gives one entry for each of its two sources, and the radio line adds the third.
    ASSERT_EQ(frame.Entries.size(), 3u);
    EXPECT_EQ(frame.Entries[0], frame.Entries[1]);
    EXPECT_EQ(frame.Entries[0].mClipType, AudioReplayEntry::ClipType::AUDIO);

    RunSeconds(2);
    // Without the reset the radio line would count as played and the replay could not start it.
    bank.Reset();
    frame.Play(bank);
    EXPECT_TRUE(Radio().IsPlaying());
    // The two equal entries name the same effect on both sources, yet the total is again three and
    // not five.
    EXPECT_EQ(AudioReplayFrame::Collect().Entries.size(), 3u) << "what starts again is recorded again";

    // Neither of these two calls may throw.
    bank.Play(static_cast<EAudioClips>(13), P::Now, 0);
    bank.Play(static_cast<ERadioClips>(-1), P::Now, 0);
    AudioReplayEntry entry;
    // An entry holds a clip, so a value of the source enum is refused.
    EXPECT_THROW(entry.SetValue(S::Radio), ArgumentError);
}

TEST_F(SourceBankTest, MutesByTagAndRefusesOtherTags) {
    bank.DisableInside();
    EXPECT_TRUE(bank.SourceOf(S::FlightdeckInside).mute);
    EXPECT_FALSE(bank.SourceOf(S::AirframeWindOutside).mute);
    bank.Enable("Inside");
    EXPECT_FALSE(bank.SourceOf(S::FlightdeckInside).mute);
    // Tags are compared with their case, and a refused tag leaves the mutes as they were.
    EXPECT_THROW(bank.Disable("inside"), ArgumentError);
    EXPECT_FALSE(bank.SourceOf(S::FlightdeckInside).mute);
    bank.Pause();
    EXPECT_FALSE(bank.SourceOf(S::FlightdeckInside).IsPlaying());
}

}  // namespace
}  // namespace qlor

namespace qlor {
namespace {

/// The dormant controller flying beside a calm final autoland, through a bank of the live clips.
class AudioControllerTest : public FlightFixture {
protected:
    AudioControllerTest() {
        // Fills the bank's slots from the live clips before it starts playing.
        bank.AssignClips(QLorAudioClips::Load(AssetPath("audio")));
        bank.Play();
        AudioReplayFrame::Collect();
    }

    /// The radio lines it starts, in order, until `done`.
    std::vector<std::string> LinesUntil(const std::function<bool()>& done, float seconds) {
        std::vector<std::string> lines;
        // The condition doubles as the hook for each step: the controller is updated and the
        // record emptied before `done` is asked. The controller must have been created before this
        // is called.
        FlyUntil(
            [&] {
                controller->Update();
                // Collecting takes the entries out of the record, so a line is listed once however
                // many steps it lasts.
                for (const AudioReplayEntry& entry : AudioReplayFrame::Collect().Entries) {
                    if (entry.mClipType == AudioReplayEntry::ClipType::RADIO) {
                        lines.emplace_back(EnumName(static_cast<ERadioClips>(entry.mClip)));
                    }
                }
                return done();
            },
            seconds);
        return lines;
    }

    SceneObject& object = SceneObject::Create("Bank");
    AudioSourcesBehaviour& bank = object.Add<AudioSourcesBehaviour>();
    // Empty at first, because the controller needs a model, which the tests ask for after starting
    // the flight.
    std::optional<AudioController> controller;
};

TEST_F(AudioControllerTest, TalksAFinalApproachDownAndSetsTheEngineSounds) {
    StartFlight();
    controller.emplace(Model(), &bank, &FlightScore());
    EXPECT_TRUE(bank.SourceOf(EAudioSources::AirframeWindOutside).mute) << "it starts inside";
    const std::vector<std::string> lines = LinesUntil([&] { return Model().Gear().WheelsStopped; }, 400);
    ASSERT_FALSE(Crashed());
    // These lines must come in this order, but others may come between them.
    const std::vector<std::string> expected{
        "H8000", "H7000", "H6000", "H3000",    "H2000Preflare", "H1000",           "H700",
        "H600",  "H500",  "H400",  "GearDown", "OkTouch",       "WheelStopHouston"};
    // The place where the next search begins, one past the last match. If H8000 is found at index
    // 0 and H7000 at 2, the search for H6000 starts at 3.
    std::size_t at = 0;
    for (const std::string& line : expected) {
        const auto found = std::find(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.end(), line);
        // Must stop the test on a missing line, since the next step computes an index from the
        // position found.
        ASSERT_NE(found, lines.end()) << line << " missing or out of order in " << testing::PrintToString(lines);
        at = static_cast<std::size_t>(found - lines.begin()) + 1;
    }
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "H8000"), 1) << "once until the reset";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "AtlantisHoustonOnAt180"), 0) << "no turn on a final approach";

    Settings().audio.effectsVolume = 0.5f;
    controller->UpdateVolumes(150);
    // The 0.4 is the volume declared for the inside source. Outside, the same setting gives 0.25,
    // and 0.25 times 0.4 is the 0.1 expected here.
    EXPECT_FLOAT_EQ(bank.SourceOf(EAudioSources::AirframeWindInside).Volume(), 0.5f * 0.4f * 0.5f);
    EXPECT_FLOAT_EQ(bank.SourceOf(EAudioSources::AirframeWindOutside).Volume(), 0.25f);
    EXPECT_FLOAT_EQ(bank.SourceOf(EAudioSources::AirframeWindInside).Pitch(), 0.01f) << "clamped";
    EXPECT_FLOAT_EQ(bank.SourceOf(EAudioSources::RumbleMainInside).Volume(), 0.5f);
    EXPECT_FLOAT_EQ(bank.SourceOf(EAudioSources::RumbleMainInside).Pitch(), 1);
}

TEST_F(AudioControllerTest, TakesAbsentLandingDataForNoCrash) {
    StartFlight();
    controller.emplace(Model(), &bank, &FlightScore());
    Navigation& nav = Model().CurrentNavigation();
    // Keeps the landing data alive while the navigation's own pointer is null, so the same object
    // can be put back.
    const std::shared_ptr<LandingData> data = nav.mScoreData;
    nav.mScoreData = nullptr;
    EXPECT_NO_THROW(LinesUntil([] { return QLorTime::SimulatedTime() > 11; }, 15)) << "past the warm-up";
    // Shows that the flight got past the warm-up and was not merely ended by the 15 second limit.
    EXPECT_GT(QLorTime::SimulatedTime(), 11);
    nav.mScoreData = data;
    data->hardCrash = true;
    // A single update with the data back in place must be enough for the crash line.
    controller->Update();
    const auto played = bank.PlayedOn(EAudioSources::Radio);
    EXPECT_NE(std::find(played.begin(), played.end(), bank.ClipsThreeKnacker[0]), played.end()) << "a crash is heard";
}

}  // namespace
}  // namespace qlor
