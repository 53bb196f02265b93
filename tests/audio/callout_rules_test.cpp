/*
 * Runs the callout rules on hand-made inputs, one frame per call, and compares the clips they ask
 * for, with their queue modes and order. The rules play nothing here; a callback collects the
 * requests. What must outlast a frame, such as a touchdown off the runway or having strayed from
 * the turn, lives in a state object. Tests of a sequence pass the same state from call to call,
 * the others start with a new one. Most inputs begin as a calm flight at a given height and change
 * just the fields under test.
 */
#include "audio/callout_rules.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "audio/new_audio.h"
#include "flight/score/score.h"

namespace qlor {
namespace {

using C = Clip;
using M = RadioQueue::EQueueMode;
using P = TAEM_PHASE;
using Requests = std::vector<std::pair<Clip, M>>;

/// One frame of the rules; what they asked for, in order.
Requests Rules(const CalloutInputs& in, CalloutState& state) {
    Requests asked;
    // The callback appends in the order of the calls, and the comparisons below depend on that
    // order.
    RunCalloutRules(in, state, [&](Clip clip, M mode) { asked.emplace_back(clip, mode); });
    return asked;
}

// For single-frame cases: a new state per call means that no case can affect the next.
Requests Rules(const CalloutInputs& in) {
    CalloutState state;
    return Rules(in, state);
}

// Looks for the clip in whatever mode it was asked for, and ignores the other requests of the
// frame.
bool Asks(const Requests& asked, Clip clip) {
    return std::ranges::any_of(asked, [&](const auto& r) { return r.first == clip; });
}

/// Calm, straight and level, far from every window.
CalloutInputs Calm(float h) {
    // Fields not set here keep their defaults, so a test can add one condition at a time.
    CalloutInputs in;
    in.h = h;
    in.V = 280;
    in.phase = P::OGS;
    in.turnAngle = 0;
    return in;
}

TEST(CalloutRules, TheHundredFeetCallIncludesHundredAndStopsAboveEighty) {
    struct Case {
        float h;
        Requests expected;
    };
    // The two windows treat their upper edge differently: 100 itself is called, while 400 is not
    // and 395 is. At the lower edge 80.5 still counts and 80 no longer does.
    for (const Case& c :
         {Case{100, {{C::AUDIOCLIP_THE_100FT, M::NEXT}}}, Case{80.5f, {{C::AUDIOCLIP_THE_100FT, M::NEXT}}},
          Case{80, {}}, Case{100.5f, {}}, Case{395, {{C::AUDIOCLIP_400, M::NEXT}}}, Case{400, {}}}) {
        EXPECT_EQ(Rules(Calm(c.h)), c.expected) << c.h;
    }
}

TEST(CalloutRules, AVehicleOutOfHandSilencesEveryRule) {
    CalloutInputs busy = Calm(100);
    busy.gearDeployed = true;
    busy.chuteDeployed = true;
    // Without this check the empty results below would prove nothing, as the rules might have had
    // nothing to say anyway.
    ASSERT_FALSE(Rules(busy).empty());
    // The plus sign turns each lambda into a plain function pointer, which gives the list a single
    // type. Each entry spoils one field, with a value that lies outside its limit.
    for (auto spoil : {+[](CalloutInputs& in) { in.roll = 75; }, +[](CalloutInputs& in) { in.roll = -75; },
                       +[](CalloutInputs& in) { in.V = 351; }, +[](CalloutInputs& in) { in.pitch = 18; },
                       +[](CalloutInputs& in) { in.pitch = -46; }, +[](CalloutInputs& in) { in.acceleration = 21; },
                       +[](CalloutInputs& in) { in.verticalVelocity = -151; },
                       +[](CalloutInputs& in) { in.audioMustBeSilent = true; }}) {
        // A new copy for each entry, so that one spoiled field alone has to bring the silence.
        CalloutInputs in = busy;
        spoil(in);
        EXPECT_TRUE(Rules(in).empty());
    }
    CalloutInputs steep = busy;
    steep.roll = 74;
    EXPECT_FALSE(Rules(steep).empty()) << "74 degrees of roll is still in hand";
}

TEST(CalloutRules, ATouchdownOffTheRunwaySilencesTheLandingLinesForTheRestOfTheFlight) {
    CalloutState state;
    CalloutInputs in = Calm(0);
    in.WOW = in.WONG = true;
    in.V = 60;
    // One foot beyond the 150 that still count as runway, with the wheels on the ground.
    in.x = 151;
    EXPECT_TRUE(Rules(in, state).empty());
    EXPECT_TRUE(state.mOffRunwayTouchdown);

    in.x = 100;  // back on the runway, stopped, with the chute out
    in.wheelsStopped = true;
    in.chuteDeployed = true;
    // The same state goes in again, so the earlier touchdown counts although x is now within the
    // runway.
    const Requests asked = Rules(in, state);
    for (Clip clip : {C::AUDIOCLIP_TOUCH, C::AUDIOCLIP_OK_TOUCH, C::AUDIOCLIP_THATS_THE_CHUTE,
                      C::AUDIOCLIP_WHEEL_STOP_HOUSTON, C::AUDIOCLIP_WELCOME_BACK_ECT}) {
        EXPECT_FALSE(Asks(asked, clip)) << static_cast<int>(clip);
    }
    // The line about seeing the chute is not one of the silenced landing lines, so it remains, and
    // alone.
    EXPECT_EQ(asked, (Requests{{C::AUDIOCLIP_THERE_IS_THE_CHUTE, M::NEXT}}));

    // A state without the bad touchdown shows that the position at the edge was not what silenced
    // the lines.
    CalloutState fresh;
    in.x = 150;
    EXPECT_TRUE(Asks(Rules(in, fresh), C::AUDIOCLIP_WELCOME_BACK_ECT)) << "150 ft off the centreline is on it";
    in.z = -7501;
    EXPECT_TRUE(Rules(in, fresh).empty()) << "so is 7500 ft along it, and no further";
}

TEST(CalloutRules, ACrashGivesTheCrashLineAlone) {
    CalloutInputs in = Calm(100);
    in.gearDeployed = true;
    in.crashed = true;
    EXPECT_EQ(Rules(in), (Requests{{C::AUDIOCLIP_3KNACKER, M::NOW}}));
    // A roll of 120 degrees would silence the other rules, so the crash has to be looked at before
    // that gate.
    in.roll = 120;
    EXPECT_EQ(Rules(in), (Requests{{C::AUDIOCLIP_3KNACKER, M::NOW}})) << "before the gate";
}

TEST(CalloutRules, TheCollisionFlagsCountAsACrashBeforeTheFailureIsFiled) {
    using F = Score::FailureType;
    struct Case {
        F failure;
        bool objectCollision, groundCollision;
        bool crash;
    };
    // Either collision flag is enough while the failure still reads NONE, and each of the three
    // failures listed is enough without a flag.
    for (const Case c : {Case{F::NONE, false, false, false}, Case{F::NONE, true, false, true},
                         Case{F::NONE, false, true, true}, Case{F::CRASH, false, false, true},
                         Case{F::COLLISION, false, false, true}, Case{F::STRUCTURE_HIT, false, false, true}}) {
        Score score;
        score.Failure = c.failure;
        score.Data.objectCollision = c.objectCollision;
        score.Data.groundCollision = c.groundCollision;
        EXPECT_EQ(NewAudio::IsCrash(score), c.crash)
            << static_cast<int>(c.failure) << c.objectCollision << c.groundCollision;
    }
}

TEST(CalloutRules, TheChuteSpeedLineComesBelowSixtyTwoKnotsBeforeTheJettison) {
    CalloutInputs in = Calm(0);
    in.WOW = in.WONG = true;
    in.V = 63;
    EXPECT_FALSE(Asks(Rules(in), C::AUDIOCLIP_THATS_THE_CHUTE));
    in.V = 61;
    EXPECT_TRUE(Asks(Rules(in), C::AUDIOCLIP_THATS_THE_CHUTE));
    // With the chute commanded, the standby line joins in, between the touchdown lines and the
    // speed line. Both touchdown lines are asked for with NOW; the rules do not choose between
    // them.
    in.chuteCommanded = true;
    EXPECT_EQ(Rules(in), (Requests{{C::AUDIOCLIP_TOUCH, M::NOW},
                                   {C::AUDIOCLIP_OK_TOUCH, M::NOW},
                                   {C::AUDIOCLIP_STAND_BY_ON_THE_CHUTE, M::NEXT},
                                   {C::AUDIOCLIP_THATS_THE_CHUTE, M::NEXT}}));
}

TEST(CalloutRules, OnAndOnIsCalledAnywhereInTheTurnsWindow) {
    struct Case {
        float turnAngle, radiusError;
        bool offHac;
        bool onAndOn;
    };
    // With a turn setting of 250, an angle of 239 is inside the window and 241 is outside, and 0
    // is outside at the other end. A radius error of 600 either way, or having been off the turn
    // before, makes no difference.
    for (const Case c :
         {Case{220, 0, false, true}, Case{220, 600, false, true}, Case{100, -600, false, true}, Case{5, 0, true, true},
          Case{239, 0, false, true}, Case{241, 0, false, false}, Case{0, 0, false, false}}) {
        CalloutInputs in = Calm(20000);
        in.phase = P::HDG270;
        in.hacTurnAngleSetting = 250;
        in.turnAngle = c.turnAngle;
        in.radiusError = c.radiusError;
        // Both cue flags stay set in every case, so the angle alone decides.
        in.audioOnAndOn = true;
        in.audioOnTheHac = true;
        CalloutState state{.mOffHac = c.offHac};
        EXPECT_EQ(Asks(Rules(in, state), C::AUDIOCLIP_YOURE_ON_AND_ON), c.onAndOn)
            << c.turnAngle << " " << c.radiusError;
    }
}

TEST(CalloutRules, TheTurnIsCalledInAndOutOfTheHac) {
    CalloutState state;
    CalloutInputs in = Calm(20000);
    in.phase = P::HDG270;
    in.hacTurnAngleSetting = 250;
    in.turnAngle = 220;
    // Far enough out for the line about being outside, which also sets the state's mark for the
    // return.
    in.radiusError = 600;
    EXPECT_EQ(Rules(in, state),
              (Requests{{C::AUDIOCLIP_3_2_1_ROLLING_LEFT, M::NEXT}, {C::AUDIOCLIP_LITTLE_OUTSIDE, M::NEXT}}));
    EXPECT_TRUE(state.mOffHac);
    in.radiusError = 0;
    in.audioOnTheHac = true;
    // Back on the circle, the mark from the frame before brings the two lines of the return and is
    // then cleared. The rolling line is asked for again, since the rules repeat a request while
    // its window lasts.
    EXPECT_EQ(Rules(in, state), (Requests{{C::AUDIOCLIP_3_2_1_ROLLING_LEFT, M::NEXT},
                                          {C::AUDIOCLIP_ON_THE_HAC, M::NEXT},
                                          {C::AUDIOCLIP_YOU_GOT_IT, M::IF_IDLE}}));
    EXPECT_FALSE(state.mOffHac);

    in.turnAngle = 180;
    EXPECT_TRUE(Asks(Rules(in, state), C::AUDIOCLIP_ATLANTIS_HOUSTON_ON_AT_180));
    in.phase = P::HDG180;
    in.turnAngle = 90;
    EXPECT_TRUE(Asks(Rules(in, state), C::AUDIOCLIP_ATLANTIS_HOUSTON_YOURE_ON_AT_90));

    in.hacTurnAngleSetting = 0;  // a final approach has no turn
    in.phase = P::ACQ;
    // The time to the turn is still filled in, but with a turn setting of 0 it must prompt
    // nothing.
    in.secsToHac = 21.5f;
    EXPECT_TRUE(Rules(in, state).empty());
}

TEST(CalloutRules, TheFieldInSightIsCalledOnTurningApproachesAndTheGlideslopeOnAFinal) {
    CalloutInputs in = Calm(10450);
    in.approach = CalloutInputs::Approach::OVERHEAD;
    in.fieldInSight = true;
    EXPECT_TRUE(Asks(Rules(in), C::AUDIOCLIP_HOUSTON_RUNWAY_IS_IN_SIGHT));
    // The height and the sighting are unchanged; the approach alone removes the sighting line. The
    // glideslope line stays away too until the field is no longer in sight.
    in.approach = CalloutInputs::Approach::FINAL;
    EXPECT_TRUE(Rules(in).empty());
    in.fieldInSight = false;
    EXPECT_EQ(Rules(in), (Requests{{C::AUDIOCLIP_ON_GLIDESLOPE, M::NEXT}}));
}

TEST(CalloutRules, TheDrawnAltitudeGetsThereWeGoFirst) {
    // The state holds the altitude chosen for the extra line, here 7000.
    CalloutState state{.mThereWeGo = 7000};
    EXPECT_EQ(Rules(Calm(6950), state),
              (Requests{{C::AUDIOCLIP_THERE_WE_GO, M::NEXT}, {C::AUDIOCLIP_7000, M::QUEUE_1}}));
    // At other altitudes the number comes alone and with NEXT. At 7000 it was asked for with
    // QUEUE_1, to follow the extra line.
    EXPECT_EQ(Rules(Calm(7950), state), (Requests{{C::AUDIOCLIP_8000, M::NEXT}}));
    EXPECT_EQ(Rules(Calm(5950), state), (Requests{{C::AUDIOCLIP_6000, M::NEXT}}));
}

}  // namespace
}  // namespace qlor
