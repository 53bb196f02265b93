/*
 * Decides which radio lines a frame of flight calls for and passes them, each with a queue mode,
 * to a callback. A crash asks for one clip and ends the frame; next, a gate silences the rules
 * when the vehicle is outside its limits or on the ground off the runway. What passes runs through
 * the turn, the field sighting, the heights or the touchdown, the rollout, the gear and the chute.
 * Beyond the flags in the state nothing remembers what was asked, so a rule that holds for several
 * frames asks in each, and filtering repeats is left to the callback.
 */
#include "audio/callout_rules.h"

#include <cmath>

namespace qlor {

namespace {

using C = Clip;
using M = RadioQueue::EQueueMode;
using P = TAEM_PHASE;

// Both ends are excluded, so a value exactly on a limit shared by two windows belongs to neither.
// NaN fails both comparisons and gives false.
bool Between(float low, float value, float high) { return low < value && value < high; }

/// Whether the call-outs must keep quiet this frame: the vehicle is out of control, or landed off the runway.
bool Gated(const CalloutInputs& in, CalloutState& state, bool offRunway) {
    // The attitude and speed limits count in the air only; once WOW is set, the position alone
    // decides.
    if (!in.WOW) {
        return in.verticalVelocity < -150 || in.V > 350 || std::abs(in.roll) > 74 || in.pitch < -45 || in.pitch > 17 ||
               in.acceleration > 20 || in.audioMustBeSilent;
    }
    // Nothing in these rules clears the flag. The return value already mutes this frame; the flag
    // matters later, when the vehicle rolls back inside the limits and the gate opens, because the
    // touch and rollout lines then still stay off. Leaving the runway during the rollout sets it
    // too, not just a touchdown beside it.
    if (offRunway) state.mOffRunwayTouchdown = true;
    return offRunway;
}

// Covers the time before the turn, its start and the radius during it. A setting under 15 degrees
// leaves too little turn for these lines and skips them all.
void HacEntry(const CalloutInputs& in, CalloutState& state, const CalloutRequest& request) {
    if (in.hacTurnAngleSetting < 15) return;
    if (in.phase == P::ACQ) {
        // A window one second wide spans many frames, so a frame that falls between two steps of
        // the countdown does not lose the call.
        if (Between(21, in.secsToHac, 22)) {
            request(
                in.hacRight ? C::AUDIOCLIP_20_SEC_TO_RIGHT_HAND_ROLL : C::AUDIOCLIP_20_SEC_TO_LEFT_HAND_ROLL_CORRECTED,
                M::NEXT);
            request(C::AUDIOCLIP_ATLANTIS_HOUSTON_ENERGY_APPROACHING_HAC, M::QUEUE_2);
            request(C::AUDIOCLIP_ALTITUDE_LOOKS_GOOD, M::QUEUE_2);
        } else if (Between(9, in.secsToHac, 10)) {
            request(in.hacRight ? C::AUDIOCLIP_ABOUT_7_SEC_RIGHT_ROLL_EDITED
                                : C::AUDIOCLIP_ABOUT_7_SEC_LEFT_ROLL_EDITED_CORRECTED,
                    M::NEXT);
        }
    } else if (IsOnHac(in.phase)) {
        request(in.hacRight ? C::AUDIOCLIP_3_2_1_ROLLING_RIGHT : C::AUDIOCLIP_3_2_1_ROLLING_LEFT, M::NEXT);
    }
    // With a setting of 180 the radius is judged while the turn to go is between 0 and 170
    // degrees, which leaves out the first 10 degrees of the turn.
    if (!IsOnHac(in.phase) || !Between(0, in.turnAngle, in.hacTurnAngleSetting - 10)) return;
    if (in.radiusError > 500) {
        request(C::AUDIOCLIP_LITTLE_OUTSIDE, M::NEXT);
        // Remembers the deviation, so that the return to the circle can be confirmed later.
        state.mOffHac = true;
    } else if (in.radiusError < -500) {
        request(C::AUDIOCLIP_LITTLE_INSIDE, M::NEXT);
        state.mOffHac = true;
    } else if (state.mOffHac && in.audioOnTheHac) {
        // Needs an earlier deviation, an error back within 500 ft and the HUD's cue. Clearing the
        // flag makes this one confirmation for each deviation; without that it would be asked for
        // as long as the cue stays on.
        request(C::AUDIOCLIP_ON_THE_HAC, M::NEXT);
        request(C::AUDIOCLIP_YOU_GOT_IT, M::IF_IDLE);
        state.mOffHac = false;
    }
    // The early return above applies here as well: the cue is ignored outside the phase and angle
    // limits of the radius check.
    if (in.audioOnAndOn) request(C::AUDIOCLIP_YOURE_ON_AND_ON, M::NEXT);
}

void FieldInSight(const CalloutInputs& in, const CalloutRequest& request) {
    if (in.fieldInSight) {
        if (in.approach != CalloutInputs::Approach::FINAL) {
            request(C::AUDIOCLIP_HOUSTON_RUNWAY_IS_IN_SIGHT, M::QUEUE_4);
            request(C::AUDIOCLIP_ATLANTIS_HOUSTON_COPY_FIELD_IN_SIGHT, M::QUEUE_4);
            // The ratio is the tangent of the elevation angle. At z = -35000 and y = 7200 it is
            // 7200 / 20000 = 0.36, inside the window below. At z = -15000 the division gives
            // infinity or NaN, which the window rejects.
            const float elevation = in.y / std::abs(in.z + 15000);  // seen from 15000 ft before the centre
            if (Between(0.344328f, elevation, 0.383864f) && in.site != CalloutInputs::Site::WSSH && in.h < 10000) {
                request(C::AUDIOCLIP_I_SEE_2_ON_2, M::QUEUE_4);
                request(C::AUDIOCLIP_LOOKS_GOOD, M::QUEUE_4);
            }
        }
        // Independent of the approach type, so a final approach can get the overlay lines although
        // it skips the sighting exchange.
        if (in.overlayVisible && in.autoDeclutterRunway && !in.hudFailed) {
            if (in.h > 10300) {
                request(C::AUDIOCLIP_I_HAVE_PRETTY_DARN_GOOD_OVERLAYS, M::QUEUE_4);
            } else {
                request(C::AUDIOCLIP_I_AM_DITCHING_UP_FOR_NOW, M::QUEUE_4);
                request(C::AUDIOCLIP_I_AM_DITCHING_THEM_AS_WELL, M::QUEUE_4);
            }
        }
    } else if (Between(10400, in.h, 10500) && in.approach == CalloutInputs::Approach::FINAL) {
        // Belongs to the branch without the field in sight: on a final approach that already sees
        // the field, this line is not asked for.
        request(C::AUDIOCLIP_ON_GLIDESLOPE, M::NEXT);
    }
}

/// Returns whether a milestone of the turn was called, which skips the field's lines.
bool HacMilestones(const CalloutInputs& in, const CalloutRequest& request) {
    const float T = in.turnAngle;
    // From 95 degrees down, this returns true in each frame of the phase, which keeps the field's
    // lines out for as long as the phase lasts.
    if (in.phase == P::HDG180) {
        if (T < 95) {
            request(C::AUDIOCLIP_ATLANTIS_HOUSTON_YOURE_ON_AT_90, M::NOW);
            request(C::AUDIOCLIP_COPY_ON_AT_90, M::QUEUE_1);
            return true;
        }
    } else if (in.phase == P::HDG270) {
        // Between 185 and 200 degrees neither test of this phase holds, so the announcement and
        // the exchange at 180 have a quiet gap between them.
        if (Between(200, T, 210)) {
            request(C::AUDIOCLIP_COMING_UP_ON_THE_180, M::IF_IDLE);
            return true;
        }
        if (T < 185) {
            request(C::AUDIOCLIP_ATLANTIS_HOUSTON_ON_AT_180, M::NOW);
            request(C::AUDIOCLIP_COPY_ON_AT_180, M::NEXT);
            return true;
        }
    }
    return false;
}

/// The call-out with an extra "there we go" before it when it is the drawn one.
void ThereWeGo(int altitude, Clip clip, const CalloutState& state, const CalloutRequest& request) {
    // The callers pass 8000, 7000 and 6000, so any other value in the state means that no altitude
    // gets the extra line.
    if (state.mThereWeGo == altitude) {
        request(C::AUDIOCLIP_THERE_WE_GO, M::NEXT);
        request(clip, M::QUEUE_1);
    } else {
        request(clip, M::NEXT);
    }
}

// One chain, so at most one window acts in a frame. The windows lie just below the altitude they
// announce and shrink from 100 ft to 10 ft near the ground: at a sink rate of 50 ft/s the one for
// 700 ft lasts 0.2 s. The direction is not checked, so climbing through a window asks as well.
void AltitudeWindows(const CalloutInputs& in, const CalloutState& state, const CalloutRequest& request) {
    const float h = in.h;
    if (Between(39900, h, 40000))
        request(C::AUDIOCLIP_OK_40000, M::IF_IDLE);
    else if (Between(16100, h, 16200))
        request(C::AUDIOCLIP_OK_COMING_16000_FOR_MLS, M::IF_IDLE);
    else if (Between(13900, h, 14000))
        request(C::AUDIOCLIP_14000, M::IF_IDLE);
    else if (Between(11900, h, 12000))
        request(state.mPassing ? C::AUDIOCLIP_PASSING_12000 : C::AUDIOCLIP_12000, M::IF_IDLE);
    else if (Between(8900, h, 9000))
        request(C::AUDIOCLIP_9000, M::IF_IDLE);
    else if (Between(8400, h, 8500))
        request(C::AUDIOCLIP_OKAY, M::IF_IDLE);
    else if (Between(7900, h, 8000))
        ThereWeGo(8000, C::AUDIOCLIP_8000, state, request);
    else if (Between(6900, h, 7000))
        ThereWeGo(7000, C::AUDIOCLIP_7000, state, request);
    else if (Between(5900, h, 6000))
        ThereWeGo(6000, C::AUDIOCLIP_6000, state, request);
    else if (Between(4900, h, 5000)) {
        // The combined line speaks of working radar, so with a failed HUD the altitude is called
        // on its own after a short acknowledgement.
        if (in.hudFailed) {
            request(C::AUDIOCLIP_OK, M::NEXT);
            request(C::AUDIOCLIP_5000, M::QUEUE_1);
        } else {
            request(C::AUDIOCLIP_OK_5000_YOUR_RADAR_GOOD_MY_RADAR_GOOD, M::NEXT);
        }
    } else if (Between(4100, h, 4200)) {
        if (!in.hudFailed) request(C::AUDIOCLIP_I_AM_GONNA_DECLUTTER_DOWN, M::IF_IDLE);
    } else if (Between(2900, h, 3000))
        request(C::AUDIOCLIP_3000, M::NEXT);
    else if (Between(1900, h, 2000))
        request(C::AUDIOCLIP_2000_PREFLARE, M::NEXT);
    else if (Between(900, h, 1000))
        request(C::AUDIOCLIP_1000, M::NEXT);
    else if (Between(690, h, 700))
        request(C::AUDIOCLIP_700, M::NEXT);
    else if (Between(590, h, 600))
        request(C::AUDIOCLIP_600, M::NEXT);
    else if (Between(490, h, 500))
        request(C::AUDIOCLIP_500, M::NEXT);
    else if (Between(390, h, 400))
        request(C::AUDIOCLIP_400, M::NEXT);
    else if (Between(120, h, 160)) {
        // Asked only within 25 ft of the glideslope's altitude, above or below it.
        if (in.site != CalloutInputs::Site::WSSH && Between(-25, h - in.glideslopeAlt, 25))
            request(C::AUDIOCLIP_COMING_DOWN_ON_BALL_BAR, M::IF_IDLE);
    } else if (80 < h && h <= 100)
        request(C::AUDIOCLIP_THE_100FT, M::NEXT);
    else if (Between(5, h, 80)) {
        if (in.pitch > 5) request(C::AUDIOCLIP_SEE_THE_NOSE_COMING_UP, M::IF_IDLE);
    }
}

// Separate tests, so one frame can ask for several lines: at 7 ft and 205 knots both the
// set-it-down line and SEVEN are requested, in that order.
void NearTheGround(const CalloutInputs& in, const CalloutRequest& request) {
    const float h = in.h, V = in.V;
    if (Between(70, h, 100) && Between(250, V, 260)) request(C::AUDIOCLIP_TWO_FIFTY_FIVE, M::NEXT);
    if (Between(25, h, 35) && Between(225, V, 235)) request(C::AUDIOCLIP_THIRTY_TWO_THIRTY, M::IF_IDLE);
    if (Between(2, h, 25) && Between(200, V, 210)) request(C::AUDIOCLIP_YOU_CAN_START_SET_IT_DOWN, M::IF_IDLE);
    if (Between(5, h, 10) && Between(220, V, 240)) request(C::AUDIOCLIP_NOT_YET, M::IF_IDLE);
    // Has no height limit: it can ask at any point in the air while the automatic brake still has
    // 0.1 or more to travel.
    if (in.smartSpeedbrakeState == 1 && in.speedbrakeAuto &&
        std::abs(in.speedbrakeCommand - in.speedbrakeValue) >= 0.1f)
        request(C::AUDIOCLIP_SPEEDBREAKS_MOVING3, M::QUEUE_1);

    // Each window reaches half a foot to either side of its number, so 3.2 ft calls THREE. A
    // height of exactly 3.5 ft calls nothing.
    static constexpr struct {
        float low, high;
        Clip clip;
    } kCountDown[] = {{6.5f, 7.5f, C::AUDIOCLIP_SEVEN},    {5.5f, 6.5f, C::AUDIOCLIP_SIX},
                      {4.5f, 5.5f, C::AUDIOCLIP_FIVE},     {3.5f, 4.5f, C::AUDIOCLIP_FOUR},
                      {2.5f, 3.5f, C::AUDIOCLIP_THREE},    {1.5f, 2.5f, C::AUDIOCLIP_ADDED_TWO},
                      {0.5f, 1.5f, C::AUDIOCLIP_ADDED_ONE}};
    for (const auto& step : kCountDown) {
        if (Between(step.low, h, step.high)) {
            request(step.clip, M::IF_IDLE);
            break;
        }
    }
}

// Runs in each frame with WONG set. The speed limits are nested, not exclusive: at 60 knots with
// the chute commanded, both chute lines are asked for.
void Rollout(const CalloutInputs& in, const CalloutRequest& request) {
    request(C::AUDIOCLIP_OK_TOUCH, M::NOW);
    if (in.V < 67 && in.chuteCommanded) request(C::AUDIOCLIP_STAND_BY_ON_THE_CHUTE, M::NEXT);
    if (in.V < 62) request(C::AUDIOCLIP_THATS_THE_CHUTE, M::NEXT);
    if (in.wheelsStopped) {
        request(C::AUDIOCLIP_WHEEL_STOP_HOUSTON, M::NEXT);
        // Every site other than KSC gets the Edwards line, WSSH included.
        request(in.site == CalloutInputs::Site::KSC ? C::AUDIOCLIP_WELCOME_BACK_ECT : C::AUDIOCLIP_WELCOME_BACK_EDWARDS,
                M::QUEUE_2);
        request(C::AUDIOCLIP_NO_POST_LANDING_DELTAS, M::QUEUE_3);
    }
}

}  // namespace

void RunCalloutRules(const CalloutInputs& in, CalloutState& state, const CalloutRequest& request) {
    const bool offRunway = std::abs(in.x) > 150 || std::abs(in.z) > 7500;
    // Comes before the gate, since a crashed vehicle is often outside the gate's limits and its
    // line would be lost.
    if (in.crashed) {
        request(C::AUDIOCLIP_3KNACKER, M::NOW);
        return;
    }
    // Has to run before the touch and rollout rules, which read the flag it sets.
    if (Gated(in, state, offRunway)) return;

    HacEntry(in, state, request);
    if (!HacMilestones(in, request)) {
        // From PREFNL on, the turn counts as finished whatever angle guidance still reports.
        // Earlier phases need less than 25 degrees to go.
        const float T = in.phase >= P::PREFNL ? 0 : in.turnAngle;
        if (T < 25) FieldInSight(in, request);
    }

    if (in.WOW) {
        // A sink rate of 12 ft/s or more gets no touch line, and no derotation line either, as
        // that is nested here.
        if (!state.mOffRunwayTouchdown && in.touchdownSinkRate < 12) {
            request(C::AUDIOCLIP_TOUCH, M::NOW);
            if (in.pitch < 4.3f && !in.WONG) request(C::AUDIOCLIP_DEROTATING, M::IF_IDLE);
        }
    } else {
        AltitudeWindows(in, state, request);
        NearTheGround(in, request);
    }
    if (in.WONG && !state.mOffRunwayTouchdown) Rollout(in, request);
    if (!in.WOW) {
        if (in.gearArmed) request(C::AUDIOCLIP_2000_GEAR_ARMED, M::QUEUE_1);
        if (in.gearDeployed) {
            request(C::AUDIOCLIP_GEAR_DOWN, M::NOW);
            request(C::AUDIOCLIP_HERE_COMES_THE_GEAR, M::NEXT);
        }
    }
    // Not tied to the off-runway flag: after a return to the runway the chute is still called
    // while the touch and rollout lines stay off.
    if (in.chuteDeployed) request(C::AUDIOCLIP_THERE_IS_THE_CHUTE, M::NEXT);
    if (in.chuteJettisoned) request(C::AUDIOCLIP_THATS_THE_CHUTE, M::NEXT);
}

}  // namespace qlor
