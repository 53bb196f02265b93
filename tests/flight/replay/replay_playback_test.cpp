/*
 * Tests replay, from the arithmetic of seeking to a real flight played back. Replay numbers are
 * finer than recorded frames: six of them span one interval, and the model blends the frames on
 * either side. Playback moves one number per step and a seek sets the number directly; the last
 * number pauses the replay and asks for the controls through the listener in ReplayUI, which the
 * fixtures log in `controls`. Made-up frames grow linearly with time, so blended values follow
 * from a formula. The last test compares a flown path with its replay, before and after a round
 * trip through gzip JSON.
 */
#include <algorithm>
#include <span>

#include <gtest/gtest.h>

#include "app/settings/data_binding.h"
#include "engine/canvas/canvas_rect.h"
#include "flight/gear/chute_behaviour.h"
#include "flight/gear/universal_wheel.h"
#include "flight/gear/universal_wheel_landing_gear.h"
#include "flight/orbiter_model.h"
#include "flight/qlor_time.h"
#include "flight/replay/playhead_slider.h"
#include "flight/replay/replay_ui.h"
#include "flight/replay/serializable_replay.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "support/flight_fixture.h"

namespace qlor {
namespace {

using enum QlorSettings::SimState;

/// A vehicle that replays made-up frames: frame i is at i seconds and i × 10 m east of `start`.
class ReplayPlaybackTest : public FlightFixture {
protected:
    // ReplayUI reaches the vehicle and its controller through static hooks, so they are set here,
    // before a test loads a replay. `start` is the planet-fixed place from which the made-up
    // frames are laid out.
    ReplayPlaybackTest() {
        ReplayUI::toggleReplayUi() = Listener<bool>([this](bool shown) { controls.push_back(shown); });
        ReplayUI::orbiterImpl() = vehicle.model;
        start = vehicle.root->Get<FixedPositionNode>().FixedPosition();
    }

    std::vector<ReplayFrame> Frames(int count) const {
        std::vector<ReplayFrame> frames(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            frames[size_t(i)].time = static_cast<float>(i);
            frames[size_t(i)].vehicleConfig.VehiclePosition = start + double3(10.0 * i, 0, 0);
            frames[size_t(i)].vehicleConfig.LeftMainGear.position = {0, -0.1f * static_cast<float>(i), 0};
            frames[size_t(i)].pfdConfig.Altitude = 100.0f * static_cast<float>(i);
        }
        return frames;
    }

    void Replay(int count, const ReplayMetadata& metadata = {}) {
        Model().InitWithReplay(metadata, Frames(count));
        // Drops what loading asked of the controls, so a test sees only the requests that its own
        // actions cause.
        controls.clear();
    }

    double3 start{0};
    std::vector<bool> controls;  ///< what the vehicle and the controls asked of the controller
};

TEST_F(ReplayPlaybackTest, BlendsTheTwoFramesThatAFrameNumberFallsBetween) {
    Replay(10);
    // The last number is 6 × (frames - 2): ten frames give 48, four give 12 and 200 give 1188.
    // With frames one second apart, 48 is at 8 s, so the frame at 9 s serves only as the far side
    // of a blend.
    EXPECT_EQ(Model().MaxReplayFrame(), 48);
    EXPECT_EQ(Settings().gameState.Get(), REPLAY_RUNNING);
    EXPECT_TRUE(QLorTime::InReplay());
    const struct {
        int number;
        int shown;   ///< the frame number after it
        float time;  ///< of the blend, which is also its place in tens of metres
        // Number 13 is 13 / 6 = 2 + 1/6 s, one sixth of the way from frame 2 to frame 3: 21.67 m
        // east at an altitude of 216.67. Numbers out of range, -1 included, go to the last one and
        // pause; the final case shows that a seek back from there works.
        bool pauses;
    } cases[] = {{0, 0, 0, false},
                 {13, 13, 2 + 1 / 6.0f, false},
                 {47, 47, 7 + 5 / 6.0f, false},
                 {48, 48, 8, true},
                 {50, 48, 8, true},
                 {-1, 48, 8, true},
                 {6, 6, 1, false}};
    for (const auto& [number, shown, time, pauses] : cases) {
        // Set again for each number, because a case at the end leaves the replay paused and a
        // request in the log.
        Settings().gameState = REPLAY_RUNNING;
        controls.clear();
        Model().SetReplayFrame(number);
        EXPECT_EQ(Model().ReplayFrameNumber(), shown) << number;
        EXPECT_NEAR(QLorTime::SimulatedTime(), time, 1e-5f) << number;
        EXPECT_NEAR(Model().CollectPrimaryFlightDisplay().Altitude, 100 * time, 1e-3f) << number;
        const double3 expected = start + double3(10.0 * time, 0, 0);
        EXPECT_NEAR(distance(Model().Node().FixedPosition(), expected), 0, 1e-3) << number;
        EXPECT_NEAR(distance(Frame().FixedOrigin(), expected), 0, 1e-3) << number << ": the origin follows";
        // The scene's origin moves with the vehicle, so the root stays at zero while its
        // planet-fixed place changes.
        EXPECT_NEAR(length(vehicle.root->Position()), 0, 1e-3f) << number;
        EXPECT_NEAR(vehicle.gear->LeftMainGearWheelCollider->suspension->LocalPosition().y, -0.1f * time, 1e-5f);
        EXPECT_EQ(Settings().gameState.Get(), pauses ? REPLAY_PAUSED : REPLAY_RUNNING) << number;
        // Only the last number itself asks for the controls; one past it is clamped there silently.
        EXPECT_EQ(controls, number == 48 ? std::vector{true} : std::vector<bool>{}) << number;
    }
}

TEST_F(ReplayPlaybackTest, RunsOneNumberPerStepAndStopsOnTheLast) {
    Replay(4);
    RunFrames(5);
    EXPECT_EQ(Model().ReplayFrameNumber(), 5);
    EXPECT_NEAR(QLorTime::SimulatedTime(), 5 / 6.0f, 1e-5f);
    RunFrames(20);
    // Twenty more steps would reach 25, but four frames end at 6 × 2 = 12.
    EXPECT_EQ(Model().ReplayFrameNumber(), 12);
    EXPECT_EQ(Settings().gameState.Get(), REPLAY_PAUSED);
    EXPECT_EQ(controls, std::vector{true});
}

TEST_F(ReplayPlaybackTest, RestoresTheGearAndChuteTimesOfTheFlight) {
    // The made-up frames set no deployment times; they come from the metadata, and the model has
    // to put them back on the gear and chute when it seeks.
    Replay(10, {.GearDeploymentTime = 3, .ChuteDeploymentTime = 6, .ChuteJettisonTime = 7.5f});
    UniversalWheelLandingGear& gear = *vehicle.gear;
    gear.Gear.DeploymentTime = gear.Chute.DeploymentTime = Constants::Never;  // as a new flight would leave them
    const struct {
        int number;
        float leftDeploy;
        bool chuteShown;
    } cases[] = {{12, 0, false}, {24, 0.5f, false}, {42, 1, true}};
    for (const auto& [number, leftDeploy, chuteShown] : cases) {
        Model().SetReplayFrame(number);
        EXPECT_EQ(gear.Gear.DeploymentTime, 3);
        EXPECT_EQ(gear.Chute.JettisonTime, 7.5f);
        EXPECT_NEAR(gear.mLeftDeploy, leftDeploy, 0.03f) << number;
        EXPECT_EQ(gear.ChuteBehaviour->Object().IsActive(), chuteShown) << number;
    }
}

TEST_F(ReplayPlaybackTest, SeeksToTheFirstFrameAtATime) {
    Replay(10);
    const struct {
        float time;
        int number;
    } cases[] = {{0, 0}, {2.5f, 18}, {3, 18}, {7.9f, 48}, {9, 48}, {20, 0}};
    for (const auto& [time, number] : cases) {
        Settings().gameState = REPLAY_PAUSED;
        Model().GoToTimestampInReplay(time);
        EXPECT_EQ(Model().ReplayFrameNumber(), number) << time;
    }
}

TEST_F(ReplayPlaybackTest, OffersNoReplayOfFewerThanTwoFrames) {
    // A blend needs two frames, so with none or one the replay stays at number 0 and Play leaves
    // the game state alone.
    for (int count : {0, 1}) {
        Replay(count);
        EXPECT_FALSE(Model().HasReplay());
        EXPECT_EQ(Model().MaxReplayFrame(), 0);
        Model().SetReplayFrame(0);
        EXPECT_EQ(Model().ReplayFrameNumber(), 0);
        Settings().gameState = SIMULATION_ENDED;
        ReplayUI ui;
        ui.Play();
        EXPECT_EQ(Settings().gameState.Get(), SIMULATION_ENDED) << count << " frames";
    }
}

/// The controls, on a page with a playhead, over a replay of 10 frames.
class ReplayControlsTest : public ReplayPlaybackTest {
protected:
    ReplayControlsTest() {
        Replay(10);
        // Created inactive and switched on only after its buttons and playhead are assigned, so
        // the controls do not become active half wired.
        SceneObject& page = SceneObject::Create("Replay", {.active = false});
        page.Add<CanvasRect>(CanvasRectSettings::Fixed({400, 40}));
        ui = &page.Add<ReplayUI>();
        ui->playButton = page.AddChild("Play");
        ui->pauseButton = page.AddChild("Pause");
        ui->playhead = page.AddChild("Playhead").Add<PlayheadSlider>();
        ui->playhead->ValueChanged.Add(Listener<float>(ui, &ReplayUI::SetPosition));
        page.SetActive(true);
        // As the application controller does.
        ReplayUI::toggleReplayUi() = Listener<bool>([this, &page](bool shown) {
            // Takes the place of the base fixture's listener: it still logs the request, and now
            // carries it out on the page as well.
            controls.push_back(shown);
            page.SetActive(shown);
        });
    }

    ReplayUI* ui = nullptr;
};

TEST_F(ReplayControlsTest, ShowTheStateAndSeekOnlyWhenMoved) {
    Model().SetReplayFrame(12);
    RunFrames(1);  // runs on to 13
    EXPECT_EQ(ui->playhead->MaxValue(), 48);
    EXPECT_EQ(ui->playhead->Value(), 13);
    EXPECT_TRUE(ui->pauseButton->IsActive());
    EXPECT_FALSE(ui->playButton->IsActive());

    ui->Pause();
    RunFrames(1);
    EXPECT_EQ(Model().ReplayFrameNumber(), 13);
    EXPECT_TRUE(ui->playButton->IsActive());
    EXPECT_FALSE(ui->pauseButton->IsActive());

    // A position equal to the current number is ignored. Without that, the playhead following the
    // replay would report its own change and seek on every step.
    ui->SetPosition(13);
    EXPECT_EQ(Model().ReplayFrameNumber(), 13) << "the playhead's own update does not seek";
    // The slider passes the value on to SetPosition, which drops the fraction: 30.7 becomes number
    // 30, at 30 / 6 = 5 s.
    ui->playhead->SetValue(30.7f);
    EXPECT_EQ(Model().ReplayFrameNumber(), 30);
    EXPECT_NEAR(QLorTime::SimulatedTime(), 5, 1e-5f);
    EXPECT_NEAR(ui->mHideTime, QLorTime::RealTime() + 8, 1e-3f) << "a seek re-arms the timer";

    ui->Play();
    EXPECT_EQ(Settings().gameState.Get(), REPLAY_RUNNING);
}

TEST_F(ReplayControlsTest, HideEightSecondsAfterTheLastTouchWhileRunningButNotAtTheEnd) {
    // 1188 numbers at 72 a second are long enough for the 8 s timer to run out well before the
    // end, where the controls would stay.
    Replay(200);  // 1188 numbers: 16.5 s
    ui->Play();
    RunSeconds(7.9);
    EXPECT_EQ(controls, std::vector<bool>{});
    RunSeconds(0.2);
    EXPECT_EQ(controls, std::vector<bool>{false});

    controls.clear();
    ui->Pause();
    RunSeconds(9);
    EXPECT_EQ(controls, std::vector<bool>{}) << "paused controls stay";

    ui->Play();
    Model().SetReplayFrame(Model().MaxReplayFrame());
    // Makes the timer long overdue, so only the rule for the last frame can keep the controls up.
    // The single `true` comes from the seek to that frame.
    ui->mHideTime = 0;
    RunFrames(3);
    EXPECT_EQ(controls, std::vector{true}) << "on the last frame they stay";
}

TEST_F(ReplayControlsTest, ExitPausesLeavesAndResumesWhereItWasLeft) {
    std::vector<std::string> seen;
    Listener<QlorSettings::SimState> state(
        ui, [&](QlorSettings::SimState value) { seen.push_back(std::string(EnumName(value))); });
    Binding().AddPropertyChangeListener<QlorSettings::SimState>("gameState", state);
    Binding().AddActionListener(QlorSettings::GlobalActions::EXIT_REPLAY,
                                Listener<>(ui, [&] { seen.push_back("exit"); }));
    // Drops anything logged while the listeners were being added, so the list starts with Exit's
    // own events.
    seen.clear();

    RunFrames(20);
    ui->Exit();
    // The order matters: the replay is paused before the exit action is announced, and the state
    // leaves the replay last.
    EXPECT_EQ(seen, (std::vector<std::string>{"REPLAY_PAUSED", "exit", "SIMULATION_ENDED"}));
    EXPECT_EQ(Model().ReplayFrameNumber(), 20);

    // Returning to the replay keeps the number where it was left, so one step leads from 20 to 21
    // and not back to the start.
    Settings().gameState = REPLAY_RUNNING;
    RunFrames(1);
    EXPECT_EQ(Model().ReplayFrameNumber(), 21);
    Binding().RemovePropertyChangeListener<QlorSettings::SimState>("gameState", state);
}

/// Where the vehicle was after each step of a real flight, planet-fixed.
struct FlownPoint {
    float time;
    double3 position;
};

class FlownReplayTest : public FlightFixture {
protected:
    /// A FINAL approach to KSC 33 by autopilot, to the wheels' stop, and then its replay.
    void FlyAndReplay() {
        StartFlight();
        probe->afterStep = [this] {
            path.push_back({QLorTime::SimulatedTime(), vehicle.root->Get<FixedPositionNode>().FixedPosition()});
        };
        ASSERT_TRUE(FlyUntil([&] { return orbiter->WheelsStopped(); }, 400));
        // Recording stops before the state changes, so `path` holds flown places only and no
        // replayed ones.
        probe->afterStep = nullptr;
        Settings().gameState = SIMULATION_ENDED;
        Settings().gameState = REPLAY_RUNNING;
    }

    /// The flown path at `time`, between the steps around it. A frame holds the vehicle's place as its step saw it.
    double3 FlownAt(float time) const {
        // The binary search needs `path` sorted by time, which holds because the steps append to
        // it in order. Times outside the flight get its first or last point, and the first return
        // also makes after[-1] below valid. With points at 10.00 and 10.02 s, a time of 10.005 s
        // gives t = 0.25.
        const auto after = std::ranges::lower_bound(path, time, {}, &FlownPoint::time);
        if (after == path.begin()) return path.front().position;
        if (after == path.end()) return path.back().position;
        const FlownPoint& before = after[-1];
        const double t = (time - before.time) / (after->time - before.time);
        return before.position + (after->position - before.position) * t;
    }

    /// Metres between the replayed vehicle and the flown path, at each time.
    double WorstMiss(std::span<const float> times) {
        double worst = 0;
        for (float time : times) {
            Model().GoToTimestampInReplay(time);
            // Compared at the time the replay shows, not the one asked for: a seek moves on to the
            // next frame, or back to the last number when asked for the end.
            const double miss = distance(Model().Node().FixedPosition(), FlownAt(QLorTime::SimulatedTime()));
            worst = std::max(worst, miss);
        }
        return worst;
    }

    std::vector<FlownPoint> path;
};

TEST_F(FlownReplayTest, FollowsTheFlownPathScrubsAndSurvivesJsonAndGzip) {
    FlyAndReplay();
    // A copy, so the recorded frames stay at hand for storing and comparing after the model is
    // given the loaded replay.
    const std::vector<ReplayFrame> frames = Model().ReplayFrames;
    ASSERT_GT(frames.size(), 100u);
    const float first = frames.front().time, last = frames.back().time;
    EXPECT_NEAR(first, 10, 0.2f) << "recording starts after the warm-up";
    EXPECT_NEAR(last, path.back().time, 0.1f);
    EXPECT_EQ(QLorTime::SimulatedTime(), first) << "the replay starts at its first frame";

    // Played at one number per step, it goes through the flight at the flight's own speed.
    RunSeconds(20);
    // Frames are recorded six steps apart and six numbers span them, so one number equals one step
    // of flight and 20 s of playback cover 20 s of it.
    EXPECT_NEAR(QLorTime::SimulatedTime(), first + 20, 0.1f);
    const double3 now = Model().Node().FixedPosition();
    // Playback can stop between two frames, where the place is a blend, hence 1 m here against
    // 0.01 m for the seeks below, which land on a frame.
    EXPECT_LT(distance(now, FlownAt(QLorTime::SimulatedTime())), 1.0) << "between frames, too";
    EXPECT_NEAR(length(vehicle.root->Position()), 0, 0.01f) << "the origin goes with it";
    EXPECT_TRUE(QLorTime::InReplay());

    // Scrubbing, back and forth, lands on the flown path: in the glide, the flare, the rollout and at the stop.
    Settings().gameState = REPLAY_PAUSED;
    const float times[] = {first + 30, first + 5, last - 40, last - 20, last - 5, last, first + 60};
    const double miss = WorstMiss(times);
    std::printf("replay of %zu frames misses the flown path by %.4f m at most\n", frames.size(), miss);
    EXPECT_LT(miss, 0.01);

    SerializableReplay stored{.replayMetadata = Model().GetReplayMetadata(), .replayData = frames};
    stored.approachData.SceneryName = "KSC";
    const std::string bytes = stored.SerializeToGZippedJson(CompressionLevel::Optimal);
    const SerializableReplay loaded = SerializableReplay::DeserializeFromGZippedJson(bytes);
    // An exact comparison: each number in the frames and metadata has to survive being written as
    // text and read back.
    EXPECT_EQ(loaded, stored);
    std::printf("%zu frames take %zu bytes of gzip JSON\n", frames.size(), bytes.size());

    Model().InitWithReplay(loaded.replayMetadata, loaded.replayData);
    EXPECT_EQ(Settings().gameState.Get(), REPLAY_RUNNING);
    EXPECT_EQ(Model().ReplayFrameNumber(), 0);
    Settings().gameState = REPLAY_PAUSED;
    EXPECT_LT(WorstMiss(times), 0.01) << "the loaded replay shows the same flight";
}

}  // namespace
}  // namespace qlor
